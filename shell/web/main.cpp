// beachrally in the browser: the same start-up as the desktop's, on the page's canvas.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/form1.h"
#include "shell/web/embedded_pictures.h"
#include "shell/web/web_platform.h"
#include "tools/sim_state_io.h"

namespace {
br::Form1* theForm = nullptr;  // for the page's questions while the game runs
}

// The game's state as one line of the driver's JSON (without its sound list, which the
// page keeps itself): lets the page, and its tests, set the browser's game beside a
// headless run.
extern "C" EMSCRIPTEN_KEEPALIVE const char* br_state() {
    static std::string line;
    if (!theForm) return "";
    line = br::sim::printState(theForm->M, theForm->scene, theForm->core.interval(0), theForm->core.interval(1),
                               std::vector<std::string>{});
    return line.c_str();
}

int main() {
    std::string error;
    // The scene points into these for the whole run.
    static br::Pictures pictures;
    static br::RunPicture background;
    if (!br::readEmbeddedPictures(pictures, background, error)) {
        std::fprintf(stderr, "beachrally: cannot decode the built-in pictures: %s\n", error.c_str());
        return 1;
    }
    static br::WebPlatform platform;
    static br::Form1 form(platform, pictures);
    form.scene.background = nullptr;
    form.scene.backgroundRuns = &background;
    pictures.spriteSheet = br::Surface();
    theForm = &form;
    form.Form_Load();
    form.core.run();
    return 0;
}
