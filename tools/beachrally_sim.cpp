// EXTENSION: a scripted driver for tests and for studying a situation.
// beachrally-sim: runs the game's own handlers on the headless backend from a script and
// prints the state as JSON lines. Script on stdin, or in the file named by the only
// argument.
#include <cstdio>
#include <iostream>

#include "shell/headless/headless_game.h"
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
    auto game = br::HeadlessGame::start("beachrally-sim");
    if (!game) return 1;
    return br::sim::runScript(file, game->form, game->platform, std::cout);
}
