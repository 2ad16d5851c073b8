// The script language the driver replays and the game records, both ways: a line parsed
// into a command, and a command formatted as its line. Kept apart from the driver so it can
// be tested and fuzzed on its own.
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

// The most a `step` or `anim` line may ask for: about half an hour of the driver's time.
// A larger count is an error, never a silent cap.
constexpr int64_t kMostRepeats = 1'000'000'000;

// Parses one line; nullopt when the line is not part of the language, with the reason in
// `why` when given ("not a script line", or what is wrong with a count).
std::optional<Command> parseLine(std::string_view line, std::string* why = nullptr);

// The command's line, in the form the game records it ("step", not "step 1"): parseLine
// gives the command back. A blank or comment command (Kind::None) is an empty line.
std::string formatLine(const Command& command);

// EXTENSION: the first line of a recording names its version. Version 1 (the game's first
// recordings) said no number; every version stays readable.
constexpr int kRecordingVersion = 2;
// The first line the game writes in a recording (it names kRecordingVersion).
constexpr std::string_view kRecordingHeader =
    "# beachrally recording 2: replay with beachrally-sim or beachrally --replay";
// The version a first line names: 0 when it is no recording's first line, 1 for a
// recording from before versions were numbered.
int recordingVersion(std::string_view firstLine);

}  // namespace br::sim
