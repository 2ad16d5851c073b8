// The headless driver's script language: parsing one line into a command. Kept apart from
// the driver so the parser can be tested and fuzzed on its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace br::sim {

struct Command {
    enum class Kind { None, KeyDown, KeyUp, MenuStart, MenuPause, MenuReset, Step, Anim, Set, Width, Print };
    Kind kind = Kind::None;  // None: a blank or comment line
    int64_t number = 0;      // key code, repeat count or width
    std::string name;        // for set
    std::string value;       // for set
};

// Parses one line; nullopt when the line is not part of the language.
std::optional<Command> parseLine(std::string_view line);

}  // namespace br::sim
