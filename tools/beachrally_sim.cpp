// EXTENSION: a scripted driver for tests and for studying a situation.
// beachrally-sim: runs the game's own handlers on the headless backend from a script and
// prints the state as JSON lines. Script on stdin, or in the file named by the only
// argument.
#include <cstdio>
#include <iostream>
#include <string_view>

#include "shell/headless/headless_game.h"
#include "shell/script/script_reader.h"
#include "shell/script/sim_runner.h"

namespace {

constexpr const char* kHelp =
    "Usage: beachrally-sim [SCRIPT]\n"
    "Runs the game's own handlers without a window, line by line from SCRIPT (or from\n"
    "standard input when none is given or it is -), and prints the game's state as one\n"
    "JSON object for each 'print' line. A session the game recorded (--record) is such\n"
    "a script; when the game was stopped before writing its end state, the state after\n"
    "the recording's last line is printed.\n"
    "\n"
    "  -h, --help      show this help and exit\n"
    "  -V, --version   show the version and exit\n"
    "\n"
    "A line it cannot run, a step or anim count above 1000000000, or a file it cannot\n"
    "read ends it with a message and status 2. A last line without its end of line is\n"
    "left out, with a note.\n";

int usage(const char* why) {
    std::fprintf(stderr, "beachrally-sim: %s\nTry 'beachrally-sim --help' for more information.\n", why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const char* path = nullptr;
    bool endOfOptions = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!endOfOptions && (arg == "-h" || arg == "--help")) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (!endOfOptions && (arg == "-V" || arg == "--version")) {
            std::puts("beachrally-sim " BEACHRALLY_VERSION);
            return 0;
        }
        if (!endOfOptions && arg == "--") {
            endOfOptions = true;
            continue;
        }
        if (!endOfOptions && arg.size() > 1 && arg[0] == '-') {
            const std::string why = "unrecognized option '" + std::string(arg) + "'";
            return usage(why.c_str());
        }
        if (path) return usage("only one script at a time");
        path = argv[i];
    }
    std::FILE* file = stdin;
    if (path && std::string_view(path) != "-") {
        std::string error;
        file = br::sim::openScript(path, error);
        if (!file) {
            std::fprintf(stderr, "beachrally-sim: %s\n", error.c_str());
            return 2;
        }
    }
    auto game = br::HeadlessGame::start("beachrally-sim");
    if (!game) return 1;
    return br::sim::runScript(file, game->form, game->platform, std::cout);
}
