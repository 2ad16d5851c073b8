// EXTENSION: where a desktop recording goes: a file of its own, a pipe or a terminal.
// Apart from recorder.cpp because only the desktop opens files by name; the browser hands
// the recorder a descriptor of the page's.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "shell/script/recorder.h"

namespace br {

std::unique_ptr<Recorder> Recorder::open(const std::string& path, std::string& error) {
    auto refuse = [&](const std::string& why) {
        error = "cannot write the recording " + path + ": " + why;
        return nullptr;
    };
    // A pipe's reader may go away at any moment. The write then fails with EPIPE, the
    // recording ends with one line and the game plays on, instead of being killed.
    std::signal(SIGPIPE, SIG_IGN);
    // O_NONBLOCK: opening a pipe nobody reads fails at once (ENXIO) instead of waiting,
    // before any window, for a reader that may never come; and later a slow reader never
    // holds the game up (the recorder keeps what it has not taken). No O_TRUNC: a file
    // another game is recording to must be left whole; it is emptied once it is locked.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int why = errno;
        struct stat about {};
        if (why == ENXIO && ::stat(path.c_str(), &about) == 0 && S_ISFIFO(about.st_mode))
            return refuse("no program is reading this pipe (start the reader first)");
        return refuse(std::strerror(why));
    }
    struct stat about {};
    if (::fstat(fd, &about) != 0) {
        const int why = errno;
        ::close(fd);
        return refuse(std::strerror(why));
    }
    // Only a file holds what a second writer would spoil; a pipe or a terminal takes lines
    // as they come.
    if (S_ISREG(about.st_mode)) {
        // The lock is the open file's: it goes with the descriptor, when the game ends
        // however it ends. A file system without locks still records, unguarded.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            return refuse("another game is recording to it");
        }
        if (::ftruncate(fd, 0) != 0) {
            const int why = errno;
            ::close(fd);
            return refuse(std::strerror(why));
        }
    }
    return std::make_unique<Recorder>(fd);
}

}  // namespace br
