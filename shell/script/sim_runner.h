// Replays a driver script against the game's own handlers on the headless backend.
#pragma once

#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>

#include "shell/form1.h"
#include "shell/headless/headless_platform.h"

namespace br::sim {

// A longer line is refused: no script line needs more, and the driver's memory stays
// bounded whatever it is fed.
constexpr size_t kMaxLineBytes = 4096;

enum class LineRead { Line, End, TooLong };
// Reads one script line into `line`, keeping at most kMaxLineBytes of it; `ended` (when
// given) tells whether the line had its end-of-line character. Scripts are read through
// stdio, not iostreams: the game reads recordings too, and iostreams would bring the C++
// runtime's whole locale machinery into its memory.
LineRead readLine(std::FILE* in, std::string& line, bool* ended = nullptr);
// A bad line as it is shown in a message: short and printable.
std::string quoted(const std::string& line);

struct RunOptions {
    const char* program = "beachrally-sim";  // names the messages
    // EXTENSION: a recording whose game was stopped before it wrote its end state (no
    // `print` after its last command) prints the state at its end, once, and says so on
    // stderr. A plain script prints only where it says `print`.
    bool printUnfinishedRecording = true;
};

// Runs every line; `print` lines write JSON to `out`. Returns 0, or 2 after naming the
// offending line on stderr.
int runScript(std::FILE* in, Form1& form, HeadlessPlatform& platform, std::ostream& out,
              const RunOptions& options = {});

}  // namespace br::sim
