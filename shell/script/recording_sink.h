// Where a recording's bytes go, written the way the system at hand writes: a file or a
// pipe on POSIX systems (and the page's store in the browser), a file on Windows. The
// recorder decides what to write and when; a sink only moves bytes and never waits unasked.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace br {

class RecordingSink {
public:
    virtual ~RecordingSink() = default;

    struct Written {
        size_t bytes = 0;     // taken from the front of what was offered
        std::string failure;  // when set, nothing more can be written: why, in a few words
    };
    // Takes what it can of `data` now. A reader that is behind takes less, or nothing.
    virtual Written write(std::string_view data) = 0;
    // Puts what was taken on the disk, where there is one.
    virtual void sync() = 0;
    // Waits at most `ms` for a reader that is behind to take more.
    virtual void waitForReader(int ms) = 0;
};

}  // namespace br
