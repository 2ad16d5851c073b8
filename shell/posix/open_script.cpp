// EXTENSION: opening a script by name on a POSIX system, where a name may be a pipe.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shell/script/script_reader.h"

namespace br::sim {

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

}  // namespace br::sim
