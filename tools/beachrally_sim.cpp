// EXTENSION: a scripted driver for tests and for studying a situation.
// beachrally-sim: runs the game's own handlers on the headless backend from a script and
// prints the state as JSON lines. Script on stdin, or in the file named by the only
// argument.
#include <cstdio>
#include <iostream>

#include "shell/form1.h"
#include "shell/headless/headless_platform.h"
#include "shell/sdl/picture_decode.h"
#include "shell/script/sim_runner.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: beachrally-sim [script]\n");
        return 2;
    }
    std::FILE* file = stdin;
    if (argc == 2) {
        file = std::fopen(argv[1], "rb");
        if (!file) {
            std::fprintf(stderr, "beachrally-sim: cannot read %s\n", argv[1]);
            return 2;
        }
    }
    br::Pictures pictures;
    std::string error;
    if (!br::decodePictures(pictures, error)) {
        std::fprintf(stderr, "beachrally-sim: %s\n", error.c_str());
        return 1;
    }
    br::HeadlessPlatform platform(0, br::kClientWidth);
    br::Form1 form(platform, pictures);
    form.Form_Load();
    return br::sim::runScript(file, form, platform, std::cout);
}
