// Colours are kept the way the game writes them, 0x00BBGGRR, everywhere in the scene and
// in the composed frame; only the SDL backend converts at presentation.
#pragma once

#include <cstdint>

namespace br {

using Color = uint32_t;

constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kRed = 0x0000FF;
constexpr Color kSky = 0xFFFF80;      // Picture1's back colour, same as the sky
constexpr Color kSand = 0x3FBFFF;     // free columns of the sprite sheet
constexpr Color kFigureBox = 0x80FFFF;  // Pic1's back colour
constexpr Color kWindowColor = 0xFFFFFF;  // the system window colour behind Pic2

constexpr uint8_t red(Color c) { return c & 0xFF; }
constexpr uint8_t green(Color c) { return (c >> 8) & 0xFF; }
constexpr uint8_t blue(Color c) { return (c >> 16) & 0xFF; }
constexpr Color bgr(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}

}  // namespace br
