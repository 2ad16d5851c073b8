// What the game accepts as a WAV file, checked the same way by every output that plays
// files (SDL2's loader, Windows' wave player), so a file is refused, with the same reason,
// in every build, and before anything allocates what its header claims.
#pragma once

#include <cstddef>
#include <string>

namespace br {

// Where a WAV file's parts are: its format chunk and its samples.
struct WavParts {
    size_t formatAt = 0, formatBytes = 0;  // the format chunk's contents, as far as the file holds them
    size_t dataAt = 0, dataBytes = 0;      // the samples
};

// What is wrong with these bytes as a WAV file for the game ("truncated: ...", "not a WAV
// file", "sample rate 1 Hz out of range ..."), or "" when they are one; then `parts`, when
// given, says where its format and samples are.
std::string wavProblem(const unsigned char* data, size_t size, WavParts* parts = nullptr);

}  // namespace br
