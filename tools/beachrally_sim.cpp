// beachrally-sim: runs the game's own handlers on the headless backend from a script and
// prints the state as JSON lines. Script on stdin, or in the file named by the only
// argument.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "shell/form1.h"
#include "shell/headless/headless_platform.h"
#include "shell/sdl/picture_decode.h"
#include "tools/sim_script.h"
#include "tools/sim_state_io.h"

namespace {

int fail(int lineNo, const std::string& line, const char* why) {
    std::fprintf(stderr, "beachrally-sim: line %d: %s: %s\n", lineNo, why, line.c_str());
    return 2;
}

int run(std::istream& in) {
    br::Pictures pictures;
    std::string error;
    if (!br::decodePictures(pictures, error)) {
        std::fprintf(stderr, "beachrally-sim: %s\n", error.c_str());
        return 1;
    }
    br::HeadlessPlatform platform(0, br::kClientWidth);
    br::Form1 form(platform, pictures);
    form.Form_Load();

    using Kind = br::sim::Command::Kind;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const auto cmd = br::sim::parseLine(line);
        if (!cmd) return fail(lineNo, line, "not a script line");
        switch (cmd->kind) {
        case Kind::None: break;
        case Kind::KeyDown: form.keyDown(static_cast<int>(cmd->number)); break;
        case Kind::KeyUp: form.keyUp(static_cast<int>(cmd->number)); break;
        case Kind::MenuStart: form.MenuC1_Click(); break;
        case Kind::MenuPause: form.MenuC3_Click(); break;
        case Kind::MenuReset: form.MenuC4_Click(); break;
        case Kind::Step:
            for (int64_t i = 0; i < cmd->number; ++i) form.timerTick(0);
            break;
        case Kind::Anim:
            for (int64_t i = 0; i < cmd->number; ++i) form.animateFigures();
            break;
        case Kind::Set:
            if (!br::sim::setValue(form.M, form.scene, cmd->name, cmd->value))
                return fail(lineNo, line, "unknown name or bad value");
            break;
        case Kind::Width: platform.setClientWidth(static_cast<int>(cmd->number)); break;
        case Kind::Print:
            std::cout << br::sim::printState(form.M, form.scene, form.core.interval(0),
                                             form.core.interval(1), platform.soundRequests())
                      << '\n';
            platform.soundRequests().clear();
            break;
        }
    }
    std::cout.flush();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: beachrally-sim [script]\n");
        return 2;
    }
    if (argc == 2) {
        std::ifstream file(argv[1]);
        if (!file) {
            std::fprintf(stderr, "beachrally-sim: cannot read %s\n", argv[1]);
            return 2;
        }
        return run(file);
    }
    return run(std::cin);
}
