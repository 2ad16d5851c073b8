/*
 * Writes recording data to a file descriptor that it owns and closes on destruction. When the
 * descriptor would block, write returns the partial count instead of waiting. waitForReader lets
 * the caller poll until writing can resume.
 */
#include "shell/posix/fd_sink.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace br {
namespace {

class FdSink final : public RecordingSink {
public:
    explicit FdSink(int fd) : fd_(fd) {}
    ~FdSink() override { ::close(fd_); }

    Written write(std::string_view data) override {
        Written out;
        // An EINTR matches none of the branches, so the write is tried again.
        while (out.bytes < data.size()) {
            const ssize_t n = ::write(fd_, data.data() + out.bytes, data.size() - out.bytes);
            if (n > 0) {
                out.bytes += static_cast<size_t>(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                break;  // the reader is behind: the rest waits for the next write
            } else if (n < 0 && errno == EPIPE) {
                // EPIPE means the read end is closed. The write stops and reports the bytes
                // written so far together with the failure.
                out.failure = "nothing reads it any more";
                break;
            } else if (n < 0 && errno != EINTR) {
                out.failure = std::strerror(errno);
                break;
            }
        }
        return out;
    }

    void sync() override { ::fdatasync(fd_); }

    void waitForReader(int ms) override {
        pollfd ready{fd_, POLLOUT, 0};
        ::poll(&ready, 1, ms);
    }

private:
    int fd_;
};

}  // namespace

std::unique_ptr<RecordingSink> fdSink(int fd) { return std::make_unique<FdSink>(fd); }

}  // namespace br
