// EXTENSION: a scripted driver for tests and for studying a situation.
// beachrally-sim: runs the game's own handlers on the headless backend from a script and
// prints the state as JSON lines. Script on stdin, or in the file named by the only
// argument.
#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include "shell/headless/headless_game.h"
#include "shell/script/script_reader.h"
#include "shell/script/sim_runner.h"
#include "tools/tool_arguments.h"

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

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> files;
    if (const int status = br::tools::readArguments(argc, argv, "beachrally-sim", kHelp, files); status >= 0)
        return status;
    if (files.size() > 1) return br::tools::usage("beachrally-sim", "only one script at a time");
    const char* path = files.empty() ? nullptr : files[0];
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
