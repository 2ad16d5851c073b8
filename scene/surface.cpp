#include "scene/surface.h"

#include <algorithm>

namespace br {

Surface::Surface(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

void Surface::fill(Color c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Surface::setWidth(int width) {
    width = std::max(width, 0);
    if (width == width_) return;
    std::vector<Color> resized(static_cast<size_t>(width) * height_, kWhite);
    const int keep = std::min(width, width_);
    for (int y = 0; y < height_; ++y)
        std::copy_n(row(y), keep, resized.begin() + static_cast<std::ptrdiff_t>(y) * width);
    pixels_ = std::move(resized);
    width_ = width;
}

namespace {

// Narrows [start, start + length) of one axis so that it lies inside both surfaces; the
// source and destination offsets move together. Done in 64 bits: positions far off the
// window must not overflow.
bool clipAxis(long long& src, long long& dst, long long& length, int srcSize, int dstSize) {
    if (src < 0) { dst -= src; length += src; src = 0; }
    if (dst < 0) { src -= dst; length += dst; dst = 0; }
    length = std::min({length, srcSize - src, dstSize - dst});
    return length > 0;
}

void applyRow(Color* d, const Color* s, long long n, RasterOp op) {
    switch (op) {
    case RasterOp::Copy: std::copy_n(s, n, d); break;
    case RasterOp::Or:
        for (long long i = 0; i < n; ++i) d[i] |= s[i];
        break;
    case RasterOp::And:
        for (long long i = 0; i < n; ++i) d[i] &= s[i];
        break;
    }
}

}  // namespace

void blockCopy(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
               RasterOp op) {
    long long srcX = sx, srcY = sy, dstX = dx, dstY = dy, width = w, height = h;
    if (!clipAxis(srcX, dstX, width, src.width(), dst.width())) return;
    if (!clipAxis(srcY, dstY, height, src.height(), dst.height())) return;

    if (&src == &dst) {
        // Within one surface the blocks may overlap: take the whole source block first, as
        // the window system does, so no source pixel is read after it has been written.
        std::vector<Color> block(static_cast<size_t>(width * height));
        for (long long j = 0; j < height; ++j)
            std::copy_n(src.row(static_cast<int>(srcY + j)) + srcX, width,
                        block.begin() + static_cast<std::ptrdiff_t>(j * width));
        for (long long j = 0; j < height; ++j)
            applyRow(dst.row(static_cast<int>(dstY + j)) + dstX, block.data() + j * width, width, op);
        return;
    }
    for (long long j = 0; j < height; ++j)
        applyRow(dst.row(static_cast<int>(dstY + j)) + dstX, src.row(static_cast<int>(srcY + j)) + srcX,
                 width, op);
}

void drawIcon(Surface& dst, int x, int y, const Icon& icon) {
    if (icon.empty()) return;
    for (int j = 0; j < icon.height; ++j) {
        const long long ty = static_cast<long long>(y) + j;
        if (ty < 0 || ty >= dst.height()) continue;
        for (int i = 0; i < icon.width; ++i) {
            const long long tx = static_cast<long long>(x) + i;
            if (tx < 0 || tx >= dst.width()) continue;
            const size_t k = static_cast<size_t>(j) * icon.width + i;
            if (icon.opaque[k]) dst.set(static_cast<int>(tx), static_cast<int>(ty), icon.pixels[k]);
        }
    }
}

}  // namespace br
