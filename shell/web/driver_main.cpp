// beachrally-sim compiled to WebAssembly and run by node: the headless driver with the
// browser build's compiler and maths library. Its output for a script must be the desktop
// driver's, byte for byte; the browser tests hold it to that over long random sessions.
#include <cstdio>
#include <iostream>

#include "shell/form1.h"
#include "shell/headless/headless_platform.h"
#include "shell/web/embedded_pictures.h"
#include "shell/script/sim_runner.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: node beachrally-sim.js SCRIPT\n");
        return 2;
    }
    std::FILE* script = std::fopen(argv[1], "rb");
    if (!script) {
        std::fprintf(stderr, "beachrally-sim: cannot read %s\n", argv[1]);
        return 2;
    }
    static br::Pictures pictures;
    static br::RunPicture background;
    std::string error;
    if (!br::readEmbeddedPictures(pictures, background, error)) {
        std::fprintf(stderr, "beachrally-sim: %s\n", error.c_str());
        return 1;
    }
    br::HeadlessPlatform platform(0, br::kClientWidth);
    br::Form1 form(platform, pictures);
    form.Form_Load();
    return br::sim::runScript(script, form, platform, std::cout);
}
