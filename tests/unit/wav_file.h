// WAV files written byte by byte, for the sound tests: the header says what a test wants
// it to say, true or not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace br::testing {

inline void putLe16(std::string& s, uint16_t v) { s.append({char(v & 0xFF), char(v >> 8)}); }
inline void putLe32(std::string& s, uint32_t v) {
    putLe16(s, v & 0xFFFF);
    putLe16(s, v >> 16);
}

struct WavFormat {
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;  // 8 or 16
};

// A PCM WAV holding `data` as its samples. `claimed`, when given, is the data size the
// header states instead of the true one.
inline std::string wavFile(const WavFormat& f, const std::string& data, std::optional<uint32_t> claimed = {}) {
    const uint32_t size = claimed.value_or(static_cast<uint32_t>(data.size()));
    const uint16_t frameBytes = static_cast<uint16_t>(f.channels * f.bits / 8);
    std::string s = "RIFF";
    putLe32(s, 36 + size);
    s += "WAVEfmt ";
    putLe32(s, 16);
    putLe16(s, 1);  // PCM
    putLe16(s, f.channels);
    putLe32(s, f.rate);
    putLe32(s, f.rate * frameBytes);  // bytes a second
    putLe16(s, frameBytes);
    putLe16(s, f.bits);
    s += "data";
    putLe32(s, size);
    return s + data;
}

// 16-bit samples as a WAV's data bytes (little-endian).
inline std::string samples16(const std::vector<int16_t>& samples) {
    std::string s;
    for (int16_t v : samples) putLe16(s, static_cast<uint16_t>(v));
    return s;
}

}  // namespace br::testing
