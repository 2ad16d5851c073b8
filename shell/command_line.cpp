/*
 * Turns the program's arguments into one action and the record or replay file names, and supplies
 * the help text. Options are read left to right. A bad argument returns Error at once, so "--help
 * --bogus" reports the error. Help and version are only resolved after every argument was
 * accepted. A repeated --record or --replay keeps the last file given.
 */
#include "shell/command_line.h"

#include <string_view>

namespace br {

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine out;
    // fail returns a copy of out with the error set; the caller returns it directly.
    auto fail = [&](std::string why) {
        out.action = CommandLine::Action::Error;
        out.error = std::move(why);
        return out;
    };
    bool help = false, version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            help = true;
            continue;
        }
        if (arg == "-V" || arg == "--version") {
            version = true;
            continue;
        }
        std::string* file = nullptr;
        std::string_view name = arg;
        std::string_view value;
        bool inlineValue = false;
        // Only a long option takes "=": "--record=a.txt" splits into name "--record" and value
        // "a.txt". A short option is compared whole.
        if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        if (name == "--record") file = &out.record;
        else if (name == "--replay") file = &out.replay;
        else if (arg.starts_with("-") && arg != "-") return fail("unrecognized option '" + std::string(arg) + "'");
        else return fail("unexpected argument '" + std::string(arg) + "'");
        if (!inlineValue) {
            // The next argument is taken as the file whatever it looks like, so "--record --help"
            // records to a file named "--help".
            if (i + 1 >= argc) return fail("option '" + std::string(name) + "' requires a file name");
            value = argv[++i];
        }
        // An empty value, as in "--record=", is rejected the same way as a missing one.
        if (value.empty()) return fail("option '" + std::string(name) + "' requires a file name");
        *file = std::string(value);
    }
    // As with most programs, asking for help or the version wins over everything else.
    if (help) out.action = CommandLine::Action::Help;
    else if (version) out.action = CommandLine::Action::Version;
    else if (!out.record.empty() && !out.replay.empty())
        return fail("--record and --replay cannot be used together");
    // Play is left as the action when no help, version or error was set.
    return out;
}

std::string helpText() {
    return "Usage: beachrally [OPTION]...\n"
           "An arcade beach game: hit the ball over the net against the computer.\n"
           "\n"
           "      --record FILE   write the session to FILE while it is played, as a script\n"
           "                      that beachrally-sim replays to the same state\n"
           "      --replay FILE   play a recorded session in the window; Ctrl+A holds it,\n"
           "                      Ctrl+Z goes on, Ctrl+X ends\n"
           "  -h, --help          show this help and exit\n"
           "  -V, --version       show the version and exit\n"
           "\n"
           "Keys: arrows glide and jump, Z and X shoot, Space starts a rally, Down, A, S\n"
           "and D are tricks. Ctrl+Z starts, Ctrl+A pauses, Ctrl+S resets, Ctrl+X quits.\n"
           "Ctrl+plus and Ctrl+minus zoom the window, Ctrl+0 returns to the zoom chosen at\n"
           "start, F11 or Alt+Enter toggles fullscreen.\n"
           "\n"
           "Environment: BEACHRALLY_ZOOM=1 to 4 sets the zoom at start (otherwise the largest\n"
           "that fits the screen).\n";
}

}  // namespace br
