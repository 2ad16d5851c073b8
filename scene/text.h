// Label text is rasterised by the platform's font service into an 8-bit coverage bitmap;
// the compositor tints and blends it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace br {

// Pixels per em for a point size on a 96 dpi screen, to the nearest pixel: the size every
// text service draws at, so the captions are as large with any font service.
inline int textPixelSize(double pointSize) { return static_cast<int>(std::lround(pointSize * 96.0 / 72.0)); }

struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // 0 transparent .. 255 full
};

// One glyph's coverage, placed on a line of text.
struct PlacedGlyph {
    int x = 0;  // left edge, pixels from the pen's start
    int y = 0;  // top edge, pixels below the line's top
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

// A line of text gathered glyph by glyph, the same whatever rasterised them (FreeType,
// GDI): as wide as the pen went and the glyphs reach, as high as the face's whole line, so
// every caption of one size has the same height and sits on one baseline.
class TextLine {
public:
    void add(PlacedGlyph glyph);
    // The pen has moved to x.
    void penAt(int x) { right_ = std::max(right_, x); }
    // The glyphs in one bitmap `height` rows high: where two overlap the stronger coverage
    // wins, and what lies beyond the line is left out. Empty when nothing is to be seen.
    TextBitmap bitmap(int height) const;

private:
    std::vector<PlacedGlyph> glyphs_;
    int left_ = 0, right_ = 0;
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
