#include "shell/recorder.h"

#include <fcntl.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shell/script/sim_state_io.h"

namespace br {
namespace {

// A whole write is one system call for the few lines of a pass, so a session killed at
// any moment leaves only whole lines behind.
constexpr size_t kFlushAt = 4096;
// Forcing the file to the disk costs a wait on slow media; once a second is enough for a
// power cut to leave a recording that stops at most a second early.
constexpr int kPassesPerSync = 10;

#ifdef _WIN32
// Windows' C library: no close-on-exec flag (a handle not inherited is the same), and
// _commit is its fdatasync. Binary, or every line would end in CR LF.
constexpr int kOpenFlags = O_WRONLY | O_CREAT | O_TRUNC | O_BINARY | O_NOINHERIT;
int syncToDisk(int fd) { return ::_commit(fd); }
#else
constexpr int kOpenFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
int syncToDisk(int fd) { return ::fdatasync(fd); }
#endif

}  // namespace

std::unique_ptr<Recorder> Recorder::open(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), kOpenFlags, 0644);
    if (fd < 0) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<Recorder>(fd);
}

Recorder::Recorder(int fd) : fd_(fd) {
    line("# beachrally recording: replay with beachrally-sim or beachrally --replay");
}

Recorder::~Recorder() {
    flush();
    ::close(fd_);
}

void Recorder::loaded(const Scene& scene, int loadWidth) {
    // The driver cannot run the load handler again at another width; it is told the
    // width and the one thing the load derived from it.
    if (loadWidth == kDriverWidth) return;
    widthSeen(loadWidth);
    char value[40];
    std::snprintf(value, sizeof value, "%.9g", static_cast<double>(scene.Image4.Left));
    line(std::string("set Image4.Left ") + value);
    flush();
}

void Recorder::key(bool down, int vk) {
    line((down ? "key down " : "key up ") + std::to_string(vk));
    flush();
}

void Recorder::menu(MenuCommand command) {
    switch (command) {
    case MenuCommand::Start: line("menu start"); break;
    case MenuCommand::Pause: line("menu pause"); break;
    case MenuCommand::Reset: line("menu reset"); break;
    case MenuCommand::Exit: return;
    }
    flush();
}

void Recorder::step(int clientWidth) {
    widthSeen(clientWidth);
    line("step");
    if (pending_.size() >= kFlushAt) flush();
}

void Recorder::pass(int clientWidth) {
    widthSeen(clientWidth);
    line("anim");
    flush();
    if (++passesSinceSync_ >= kPassesPerSync && !failed_) {
        passesSinceSync_ = 0;
        syncToDisk(fd_);
    }
}

void Recorder::sound(std::string_view mode, std::string_view file) {
    if (!finished_) sounds_.add(mode, file);
}

std::string Recorder::stateLine(const MatchState& m, const Scene& s, unsigned timer1,
                                unsigned timer2) const {
    return sim::printState(m, s, timer1, timer2, sounds_.listed, sounds_.leftOff);
}

void Recorder::finish(const MatchState& m, const Scene& s, unsigned timer1, unsigned timer2) {
    if (finished_) return;
    // The millisecond counter the last pass read is the one field no replay can know.
    line("set FrameStart " + std::to_string(m.FrameStart));
    line("print");
    line("# " + stateLine(m, s, timer1, timer2));
    flush();
    finished_ = true;
    if (!failed_) syncToDisk(fd_);
}

void Recorder::line(std::string_view text) {
    if (finished_ || failed_) return;
    pending_ += text;
    pending_ += '\n';
}

void Recorder::widthSeen(int w) {
    if (w == width_) return;
    width_ = w;
    line("width " + std::to_string(w));
}

void Recorder::flush() {
    size_t done = 0;
    while (done < pending_.size() && !failed_) {
        const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            // The game goes on; the recording stops at its last whole write.
            std::fprintf(stderr, "beachrally: the recording stopped: %s\n", std::strerror(errno));
            failed_ = true;
        }
    }
    pending_.clear();
}

}  // namespace br
