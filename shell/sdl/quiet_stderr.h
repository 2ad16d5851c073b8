// Some libraries under SDL (ALSA above all, and Wayland's client library) print their own
// diagnostics while SDL probes for a device that is not there. The game reports such a
// failure itself, in one line; this keeps their chatter off the terminal meanwhile.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace br {

class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace br
