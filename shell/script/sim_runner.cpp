#include "shell/script/sim_runner.h"

#include <cstdio>
#include <string>

#include "shell/script/apply_command.h"
#include "shell/script/script_reader.h"
#include "shell/script/sim_script.h"
#include "shell/script/sim_state_io.h"

namespace br::sim {
namespace {

// At most this much of a bad line is echoed, printable, so a megabyte of binary never
// reaches the terminal.
constexpr size_t kQuoted = 80;

}  // namespace

std::string quoted(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size() && i < kQuoted; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char esc[5];
            std::snprintf(esc, sizeof esc, "\\x%02X", c);
            out += esc;
        }
    }
    if (line.size() > kQuoted) out += "...";
    return out;
}

namespace {

bool isComment(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    return first != std::string::npos && line[first] == '#';
}

}  // namespace

// Like std::getline, but stops holding bytes past kMaxLineBytes: an endless line (a script
// read from /dev/zero) costs no more memory than a long one. A comment may be longer (a
// recording ends with its state, a thousand sounds long): its rest is skipped unread.
LineRead readLine(std::FILE* in, std::string& line, bool* ended) {
    line.clear();
    if (ended) *ended = false;
    if (!in) return LineRead::End;
    for (;;) {
        const int c = std::getc(in);
        if (c == EOF) return line.empty() ? LineRead::End : LineRead::Line;
        if (c == '\n') {
            if (ended) *ended = true;
            return LineRead::Line;
        }
        if (line.size() == kMaxLineBytes) {
            if (!isComment(line)) return LineRead::TooLong;
            continue;
        }
        line += static_cast<char>(c);
    }
}

int runScript(std::FILE* in, Form1& form, HeadlessPlatform& platform, std::ostream& out,
              const RunOptions& options) {
    using Kind = Command::Kind;
    ScriptReader reader(in, options.program);
    auto print = [&] {
        SoundRequests& sounds = form.sounds.requests();
        out << printState(form.M, form.scene, form.core.interval(TimerId::Timer1),
                          form.core.interval(TimerId::Timer2), sounds.listed, sounds.leftOff)
            << '\n';
        sounds.clear();
    };
    bool printedLast = false;  // the last command was a print
    Command cmd;
    for (;;) {
        const ScriptReader::Got got = reader.next(cmd);
        if (got == ScriptReader::Got::End) break;
        if (got == ScriptReader::Got::Bad) return 2;
        if (cmd.kind != Kind::None) printedLast = cmd.kind == Kind::Print;
        std::string why;
        switch (cmd.kind) {
        case Kind::Print: print(); break;
        case Kind::Width: platform.setClientWidth(static_cast<int>(cmd.number)); break;
        case Kind::Step:
        case Kind::Anim:
            for (int64_t i = 0; i < cmd.number; ++i) applyCommand(cmd, form, why);
            break;
        default:
            if (!applyCommand(cmd, form, why)) {
                reader.complain(why);
                return 2;
            }
            break;
        }
    }
    if (options.printUnfinishedRecording && reader.recordingVersion() > 0 && !printedLast) {
        std::fprintf(stderr,
                     "%s: the recording ends without its end state (the game was stopped before it "
                     "could write it); printing the state after its last line\n",
                     options.program);
        print();
    }
    out.flush();
    return 0;
}

}  // namespace br::sim
