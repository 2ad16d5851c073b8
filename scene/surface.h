// Persistent pixel surfaces and the two drawing services the game uses on them: block
// copy with copy / OR / AND, and icon drawing through a transparency mask.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scene/color.h"

namespace br {

enum class RasterOp : uint32_t {
    Copy = 0xCC0020,  // SRCCOPY
    Or = 0xEE0086,    // SRCPAINT
    And = 0x8800C6,   // SRCAND
};

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Color fill = kWhite);

    int width() const { return width_; }
    int height() const { return height_; }
    Color at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void set(int x, int y, Color c) { pixels_[static_cast<size_t>(y) * width_ + x] = c; }
    const Color* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    Color* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    bool empty() const { return pixels_.empty(); }

    void fill(Color c);
    // Narrowing keeps the left part of the picture; widening adds white.
    void setWidth(int width);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};

// A 32 x 32 icon: colour pixels and a mask, true where the icon is opaque.
struct Icon {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;
    std::vector<uint8_t> opaque;
    bool empty() const { return pixels.empty(); }
};

// Copies a w x h block from (sx, sy) of src to (dx, dy) of dst; src and dst may be the
// same surface. Parts outside either surface are clipped away.
void blockCopy(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
               RasterOp op);

// Draws icon's opaque pixels with their top-left corner at (x, y); an empty icon draws
// nothing.
void drawIcon(Surface& dst, int x, int y, const Icon& icon);

}  // namespace br
