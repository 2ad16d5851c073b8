// Label text is rasterised by the platform's font service into an 8-bit coverage bitmap;
// the compositor tints and blends it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace br {

struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // 0 transparent .. 255 full
};

class TextRasterizer {
public:
    // utf8 text at a point size (converted to pixels at 96 dpi); an empty bitmap when the
    // text cannot be drawn.
    virtual TextBitmap render(std::string_view utf8, double pointSize) = 0;

protected:
    ~TextRasterizer() = default;
};

}  // namespace br
