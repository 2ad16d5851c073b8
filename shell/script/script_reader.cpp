#include "shell/script/script_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "shell/script/sim_runner.h"

namespace br::sim {

#ifdef _WIN32
// Windows has no pipes among its files to wait for, and a name that is UTF-8 (the game turns
// its command line into UTF-8) must be opened by its wide form.
std::FILE* openScript(const std::string& path, std::string& error) {
    const std::filesystem::path name(std::u8string(path.begin(), path.end()));
    std::FILE* in = ::_wfopen(name.c_str(), L"rb");
    if (!in) error = "cannot read " + path + ": " + std::strerror(errno);
    return in;
}
#else
std::FILE* openScript(const std::string& path, std::string& error) {
    // Without O_NONBLOCK, opening a pipe that no program has open for writing would wait
    // for one, before the window even opens, for as long as nobody comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    auto refuse = [&](int why) -> std::FILE* {
        error = "cannot read " + path + ": " + std::strerror(why);
        return nullptr;
    };
    if (fd < 0) return refuse(errno);
    struct stat about {};
    if (::fstat(fd, &about) != 0 || S_ISDIR(about.st_mode)) {
        const int why = S_ISDIR(about.st_mode) ? EISDIR : errno;
        ::close(fd);
        return refuse(why);
    }
    int first = EOF;
    if (S_ISFIFO(about.st_mode)) {
        // An empty pipe answers "end of file" when no program has it open for writing, and
        // "try again" when one has and has not written yet.
        unsigned char c = 0;
        ssize_t n;
        while ((n = ::read(fd, &c, 1)) < 0 && errno == EINTR) {
        }
        if (n == 0) {
            ::close(fd);
            error = "cannot read " + path + ": no program is writing to this pipe (start the writer first)";
            return nullptr;
        }
        if (n < 0 && errno != EAGAIN) {
            const int why = errno;
            ::close(fd);
            return refuse(why);
        }
        if (n == 1) first = c;
    }
    // From here on a read waits for what a writer still sends.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* in = ::fdopen(fd, "rb");
    if (!in) {
        const int why = errno;
        ::close(fd);
        return refuse(why);
    }
    if (first != EOF) std::ungetc(first, in);
    return in;
}
#endif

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
