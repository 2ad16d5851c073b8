// EXTENSION: options to record and replay a session; --help and --version.
// The game's command line: with no options it simply starts; the options record a session
// to a file or play one back.
#pragma once

#include <string>

namespace br {

struct CommandLine {
    enum class Action { Play, Help, Version, Error };
    Action action = Action::Play;
    std::string record;  // --record FILE
    std::string replay;  // --replay FILE
    std::string error;   // with Action::Error: what was wrong, one line
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// The text --help prints.
std::string helpText();

}  // namespace br
