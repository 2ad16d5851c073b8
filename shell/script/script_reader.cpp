#include "shell/script/script_reader.h"

#include <cerrno>
#include <cstring>

#include "shell/script/sim_runner.h"

namespace br::sim {


ScriptReader::Got ScriptReader::next(Command& command) {
    bool ended = false;
    const LineRead got = readLine(in_, line_, &ended);
    if (in_ && std::ferror(in_)) {
        // A directory given as standard input, a failing disk: not the end of a script.
        std::fprintf(stderr, "%s: cannot read the script after line %lld: %s\n", program_,
                     static_cast<long long>(lineNo_), std::strerror(errno));
        return Got::Bad;
    }
    if (got == LineRead::End) return Got::End;
    ++lineNo_;
    if (got == LineRead::TooLong) {
        complain("line longer than " + std::to_string(kMaxLineBytes) + " bytes");
        return Got::Bad;
    }
    if (lineNo_ == 1) {
        version_ = sim::recordingVersion(line_);
        if (version_ > kRecordingVersion) {
            complain("a recording of a newer version than this program reads (1 to " +
                     std::to_string(kRecordingVersion) + ")");
            return Got::Bad;
        }
    }
    std::string why;
    const auto parsed = parseLine(line_, &why);
    if (!ended) {
        // The game writes whole lines; a last line without its end of line is a write that
        // never finished (a full disk, a power cut), and may still parse: "key down 3" of
        // "key down 37". It is left out, in every reader alike.
        if (!parsed || parsed->kind != Command::Kind::None)
            std::fprintf(stderr, "%s: line %lld: no end of line, so cut short; left out: %s\n", program_,
                         static_cast<long long>(lineNo_), sim::quoted(line_).c_str());
        return Got::End;
    }
    if (!parsed) {
        complain(why);
        return Got::Bad;
    }
    command = *parsed;
    return Got::Command;
}

void ScriptReader::complain(const std::string& why) const {
    std::fprintf(stderr, "%s: line %lld: %s: %s\n", program_, static_cast<long long>(lineNo_), why.c_str(),
                 sim::quoted(line_).c_str());
}

}  // namespace br::sim
