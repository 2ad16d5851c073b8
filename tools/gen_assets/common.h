// What every part of the generator shares: colours, our own noise source and little-endian
// byte writing. No libraries: every file is written byte by byte, the same on every run.
#pragma once

#include <cstdint>
#include <cstddef>
#include <vector>

namespace br::gen {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    uint32_t key() const { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b; }
};

// The sand the figures' frames stand on in the sprite sheet, and the white that is the
// frames' background (no colour of a figure may be pure white).
constexpr Rgb kSandSheet{0xFF, 0xBF, 0x3F};
constexpr Rgb kWhiteRgb{0xFF, 0xFF, 0xFF};

// Our own noise source: the same numbers on every machine and every run.
struct Lcg {
    uint32_t state;
    uint32_t next() { return state = state * 1664525u + 1013904223u; }
    double unit() { return (next() >> 8) / double(1u << 24); }          // [0, 1)
    int below(int n) { return static_cast<int>(unit() * n); }
};

using Bytes = std::vector<uint8_t>;

constexpr double kPi = 3.14159265358979323846;

inline void put16(Bytes& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
inline void put32(Bytes& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace br::gen
