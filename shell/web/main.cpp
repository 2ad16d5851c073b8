// beachrally in the browser: the same start-up as the desktop's, on the page's canvas. The
// session is recorded as `beachrally --record` records it, to a descriptor the page keeps
// (recording_fd.js), for the page's "Save the recording" link.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/form1.h"
#include "shell/script/recorder.h"
#include "shell/embedded_pictures.h"
#include "shell/web/web_platform.h"
#include "shell/script/sim_state_io.h"

namespace {
br::Form1* theForm = nullptr;  // for the page's questions while the game runs
constexpr int kRecordingFd = 3;
}  // namespace

// The game's state as one line of the driver's JSON, with every sound request since the
// start (the first thousand): lets the page, and its tests, set the browser's game beside a
// headless run.
extern "C" EMSCRIPTEN_KEEPALIVE const char* br_state() {
    static std::string line;
    if (!theForm) return "";
    const br::SoundRequests& sounds = theForm->sounds.requests();
    line = br::sim::printState(theForm->M, theForm->scene, theForm->core.interval(br::TimerId::Timer1),
                               theForm->core.interval(br::TimerId::Timer2), sounds.listed, sounds.leftOff);
    return line.c_str();
}

// Ends the recording with the state as it is now; the page then holds the whole file.
// Nothing is recorded after this, as after the desktop's Exit.
extern "C" EMSCRIPTEN_KEEPALIVE void br_finish_recording() {
    if (theForm) theForm->closing();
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
    static br::Recorder recorder(kRecordingFd);
    static br::WebPlatform platform;
    static br::Form1 form(platform, pictures, background);
    theForm = &form;
    form.Form_Load();
    form.observe(&recorder);
    form.core.run();
    form.closing();
    return 0;
}
