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
    Surface(const Surface&) = default;
    Surface& operator=(const Surface&) = default;
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    Color at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void set(int x, int y, Color c) {
        stamp_ = 0;
        pixels_[static_cast<size_t>(y) * width_ + x] = c;
    }
    const Color* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    Color* row(int y) {
        stamp_ = 0;
        return pixels_.data() + static_cast<size_t>(y) * width_;
    }
    bool empty() const { return pixels_.empty(); }

    void fill(Color c);
    // Narrowing keeps the left part of the picture; widening adds white.
    void setWidth(int width);

    // A name for the pixels the surface holds now, never 0: a copy keeps it (it holds the
    // same pixels), and any write through set(), row(), fill() or setWidth() means a new one.
    // Lets a redraw that would change nothing be skipped, and a changed surface be noticed
    // without comparing pixels.
    uint64_t stamp() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
    mutable uint64_t stamp_ = 0;  // 0: named at the next stamp()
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
