// The value rules the game is written in: every formula is evaluated in double and stored
// to the destination's type, int16 results round to nearest with halves to even, and a
// value that would leave the int16 range saturates instead of wrapping.
#pragma once

#include <cmath>
#include <cstdint>

namespace br {

// Widen a float32 field or position for a formula; short, as every formula is full of it.
inline double d(float v) { return static_cast<double>(v); }

// Store a double-precision result into a float32 field or position.
inline float toFloat32(double v) { return static_cast<float>(v); }

// Int16 fields saturate: a jump clock left running for an hour or a shot struck at an
// absurd glide speed pins at the edge of the range rather than flipping sign.
inline int16_t saturate16(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 32767.0) return 32767;
    if (v <= -32768.0) return -32768;
    return static_cast<int16_t>(v);
}

// Nearest, halves to even (2.5 -> 2, 3.5 -> 4), then saturate.
inline int16_t round16(double v) {
    if (std::isnan(v)) return 0;
    return saturate16(std::nearbyint(v));
}

// Int16 sums and products are done in 16 bits; out of range saturates.
inline int16_t add16(int16_t a, int b) { return saturate16(static_cast<double>(a) + b); }
inline int16_t mul16(int16_t a, int16_t b) {
    return saturate16(static_cast<double>(a) * static_cast<double>(b));
}

}  // namespace br
