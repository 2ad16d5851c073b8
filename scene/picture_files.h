// Reads the two picture formats the game carries, without any library: 8-bit bitmaps
// (plain or run-length coded) and 24-bit icons with their transparency mask. The browser
// build has no SDL to read them, and both builds must see the very same pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/color.h"
#include "scene/surface.h"

namespace br {

// A 256-colour picture as stored: one palette index per pixel, rows top-down.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
    std::vector<Color> palette;  // every index in `indices` is below its size
};

// An 8-bit bitmap file, uncompressed or RLE8. False with the reason in `error` for anything
// else, or for a file that is cut short or points outside itself.
bool readBitmap(const uint8_t* data, size_t size, IndexedPicture& out, std::string& error);

// The same, as colours.
bool readBitmap(const uint8_t* data, size_t size, Surface& out, std::string& error);

// The first image of an icon file: 24-bit colour with its AND mask (a set bit is
// transparent). Transparent pixels keep the colour stored under them.
bool readIcon(const uint8_t* data, size_t size, Icon& out, std::string& error);

}  // namespace br
