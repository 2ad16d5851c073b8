// A recording written to a POSIX descriptor: a file, a pipe, a terminal, or the browser's
// store behind a descriptor of its own.
#pragma once

#include <memory>

#include "shell/script/recording_sink.h"

namespace br {

// Owns `fd` from now on. On a descriptor that does not block, a reader that is behind
// takes less than offered; one that went away ends the recording (EPIPE), never the game.
std::unique_ptr<RecordingSink> fdSink(int fd);

}  // namespace br
