// Reading a script line by line under the rules every reader shares (the driver, the
// render tool and the game's --replay), so that a file is refused, or read, the same way
// by all of them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "shell/script/sim_script.h"

namespace br::sim {

// Opens a script file without ever waiting for it: a directory, a file the system will not
// let us read (with its reason) or a pipe no program writes to is refused with one line in
// `error`, and null is returned. A pipe with a writer is then read as it comes.
std::FILE* openScript(const std::string& path, std::string& error);

class ScriptReader {
public:
    // Messages name `program`, the line's number and the line.
    ScriptReader(std::FILE* in, const char* program) : in_(in), program_(program) {}

    enum class Got { Command, End, Bad };
    // The next line as a command (a blank or comment line is Kind::None). Bad: the line
    // was refused and that has been said on stderr; nothing after it is read.
    Got next(Command& command);
    // Says on stderr what is wrong with the line just read.
    void complain(const std::string& why) const;

    int64_t lineNumber() const { return lineNo_; }
    const std::string& line() const { return line_; }
    // The recording version the first line named; 0 when the script is no recording.
    int recordingVersion() const { return version_; }

private:
    std::FILE* in_;
    const char* program_;
    std::string line_;
    int64_t lineNo_ = 0;
    int version_ = 0;
};

}  // namespace br::sim
