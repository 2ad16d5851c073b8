// The recording --replay plays, read before any window opens.
#pragma once

#include <string>

namespace br::sim {

// The recording at `path` opened the system's way (a pipe only once a program writes to
// it), read and checked line by line into `kept`. False after one line on stderr when the
// file cannot be read or is no script.
bool readReplay(const std::string& path, std::string& kept, const char* program);

}  // namespace br::sim
