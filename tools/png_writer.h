// PNG files written without a library, the same bytes on every run: the generator's
// launcher icons and beachrally-render's pictures of the client area.
#pragma once

#include <cstdint>
#include <vector>

namespace br::tools {

struct Rgba8 {
    uint8_t r, g, b, a;
};

// An 8-bit RGBA PNG of width x height pixels given row by row, top-down.
std::vector<uint8_t> encodePng(const std::vector<Rgba8>& pixels, int width, int height);

// An 8-bit RGB PNG: three bytes a pixel, row by row, top-down.
std::vector<uint8_t> encodePngRgb(const std::vector<uint8_t>& rgb, int width, int height);

}  // namespace br::tools
