#include "shell/sound/wav_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace br {
namespace {

uint32_t le32(const unsigned char* p) {
    return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
unsigned le16(const unsigned char* p) { return p[0] | (unsigned{p[1]} << 8); }

}  // namespace

// The chunks are walked the way SDL's loader walks them, so that what it would refuse late
// (or only after allocating what the header claims, up to 4 GiB) is refused here first,
// with the reason.
std::string wavProblem(const unsigned char* data, size_t size, WavParts* parts) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return "not a WAV file";
    WavParts found;
    bool haveFormat = false;
    size_t at = 12;
    while (at < size) {
        if (at + 8 > size) return "truncated: a chunk header is cut off";
        const uint32_t length = le32(data + at + 4);
        const size_t there = size - (at + 8);
        if (std::memcmp(data + at, "fmt ", 4) == 0 && !haveFormat) {
            if (there < 16) return "truncated: the format chunk is cut off";
            if (length < 16) return "damaged: a format chunk of " + std::to_string(length) + " bytes";
            // Every sound is converted to the device's rate: a file claiming 1 Hz would become
            // gigabytes, or seconds of stalled play, before anything refused it.
            const unsigned channels = le16(data + at + 10);
            const uint32_t rate = le32(data + at + 12);
            if (rate < 1000 || rate > 384000)
                return "sample rate " + std::to_string(rate) + " Hz out of range (1000 to 384000 Hz)";
            if (channels < 1 || channels > 8)
                return std::to_string(channels) + " channels out of range (1 to 8)";
            found.formatAt = at + 8;
            found.formatBytes = std::min<size_t>(length, there);
            haveFormat = true;
        } else if (std::memcmp(data + at, "data", 4) == 0 && haveFormat) {
            if (length > there)
                return "truncated: the sound data claims " + std::to_string(length) + " bytes, the file holds " +
                       std::to_string(there);
            if (length == 0) return "no sound data: the data chunk is empty";
            found.dataAt = at + 8;
            found.dataBytes = length;
            if (parts) *parts = found;
            return {};
        }
        at += 8 + static_cast<size_t>(length) + (length & 1);
    }
    if (at > size + 1) return "truncated: a chunk claims more bytes than the file holds";
    return haveFormat ? "no sound data: no data chunk after the format" : "no format chunk";
}

}  // namespace br
