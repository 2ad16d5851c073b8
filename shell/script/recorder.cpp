#include "shell/script/recorder.h"

#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shell/script/sim_script.h"
#include "shell/script/sim_state_io.h"

namespace br {
namespace {

using Kind = sim::Command::Kind;

// A whole write is one system call for the few lines of a pass, so a session killed at
// any moment leaves only whole lines behind.
constexpr size_t kFlushAt = 4096;
// Forcing the file to the disk costs a wait on slow media; once a second is enough for a
// power cut to leave a recording that stops at most a second early.
constexpr int kPassesPerSync = 10;

}  // namespace

Recorder::Recorder(int fd) : fd_(fd) { line(sim::kRecordingHeader); }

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
    command({.kind = Kind::Set, .name = "Image4.Left", .value = value});
    flush();
}

void Recorder::key(bool down, int vk) {
    command({.kind = down ? Kind::KeyDown : Kind::KeyUp, .number = vk});
    flush();
}

void Recorder::menu(MenuCommand menuCommand) {
    switch (menuCommand) {
    case MenuCommand::Start: command({.kind = Kind::MenuStart}); break;
    case MenuCommand::Pause: command({.kind = Kind::MenuPause}); break;
    case MenuCommand::Reset: command({.kind = Kind::MenuReset}); break;
    case MenuCommand::Exit: return;
    }
    flush();
}

void Recorder::step(int clientWidth) {
    widthSeen(clientWidth);
    command({.kind = Kind::Step, .number = 1});
    if (pending_.size() >= kFlushAt) flush();
}

void Recorder::pass(int clientWidth) {
    widthSeen(clientWidth);
    command({.kind = Kind::Anim, .number = 1});
    flush();
    if (++passesSinceSync_ >= kPassesPerSync && !failed_) {
        passesSinceSync_ = 0;
        ::fdatasync(fd_);
    }
}

void Recorder::closing(const MatchState& m, const Scene& s, unsigned timer1, unsigned timer2,
                       const SoundRequests& sounds) {
    if (finished_) return;
    // The millisecond counter the last pass read is the one field no replay can know.
    command({.kind = Kind::Set, .name = "FrameStart", .value = std::to_string(m.FrameStart)});
    command({.kind = Kind::Print});
    line("# " + sim::printState(m, s, timer1, timer2, sounds.listed, sounds.leftOff));
    drain();
    finished_ = true;
    if (!failed_) ::fdatasync(fd_);
}

void Recorder::line(std::string_view text) {
    if (finished_ || failed_) return;
    pending_ += text;
    pending_ += '\n';
}

void Recorder::command(const sim::Command& c) { line(sim::formatLine(c)); }

void Recorder::widthSeen(int w) {
    if (w == width_) return;
    width_ = w;
    command({.kind = Kind::Width, .number = w});
}

void Recorder::flush() {
    size_t done = 0;
    while (done < pending_.size() && !failed_) {
        const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;  // the reader is behind: the rest waits for the next write
        } else if (n < 0 && errno == EPIPE) {
            stop("nothing reads it any more");
        } else if (n < 0 && errno != EINTR) {
            // The game goes on; the recording stops at its last whole write.
            stop(std::strerror(errno));
        }
    }
    pending_.erase(0, done);
    if (pending_.size() > kMostWaiting)
        stop("its reader has left " + std::to_string(pending_.size() >> 10) + " KiB unread");
}

void Recorder::drain() {
    flush();
    // Only a reader that is behind leaves lines waiting; it gets a few seconds to catch up.
    constexpr int kPauseMs = 10;
    for (int waited = 0; !pending_.empty() && !failed_; waited += kPauseMs) {
        if (waited >= kLastLinesWaitMs) {
            stop("its reader did not take the last " + std::to_string(pending_.size()) + " bytes");
            return;
        }
        const timespec pause{0, kPauseMs * 1000000L};
        ::nanosleep(&pause, nullptr);
        flush();
    }
}

void Recorder::stop(const std::string& why) {
    std::fprintf(stderr, "beachrally: the recording stopped: %s; the game goes on without it\n", why.c_str());
    failed_ = true;
    pending_.clear();
    pending_.shrink_to_fit();
}

}  // namespace br
