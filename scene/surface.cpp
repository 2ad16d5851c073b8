#include "scene/surface.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace br {

Surface::Surface(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

Surface::Surface(Surface&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)),
      stamp_(std::exchange(other.stamp_, 0)) {
    other.pixels_.clear();
}

Surface& Surface::operator=(Surface&& other) noexcept {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::move(other.pixels_);
    stamp_ = std::exchange(other.stamp_, 0);
    other.pixels_.clear();
    return *this;
}

uint64_t Surface::stamp() const {
    // Stamps are handed out once each, process-wide, so two surfaces share one only when
    // one is a copy of the other's pixels.
    static std::atomic<uint64_t> next{0};
    if (stamp_ == 0) stamp_ = next.fetch_add(1, std::memory_order_relaxed) + 1;
    return stamp_;
}

void Surface::fill(Color c) {
    stamp_ = 0;
    std::fill(pixels_.begin(), pixels_.end(), c);
}

void Surface::setWidth(int width) {
    width = std::max(width, 0);
    if (width == width_) return;
    stamp_ = 0;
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
    // Clipped once for the whole icon (in 64 bits, as positions can be far off), so the
    // rows below are plain selects the compiler turns into vector code: the status icon is
    // drawn on every simulation step.
    const long long left = x, top = y;
    const long long i0 = std::max(0LL, -left), i1 = std::min<long long>(icon.width, dst.width() - left);
    const long long j0 = std::max(0LL, -top), j1 = std::min<long long>(icon.height, dst.height() - top);
    if (i0 >= i1 || j0 >= j1) return;
    const long long n = i1 - i0;
    for (long long j = j0; j < j1; ++j) {
        Color* __restrict d = dst.row(static_cast<int>(top + j)) + (left + i0);
        const size_t k = static_cast<size_t>(j * icon.width + i0);
        const Color* __restrict pixels = icon.pixels.data() + k;
        const uint8_t* __restrict opaque = icon.opaque.data() + k;
        for (long long i = 0; i < n; ++i) {
            const Color mask = 0u - static_cast<Color>(opaque[i] != 0);
            d[i] = (d[i] & ~mask) | (pixels[i] & mask);
        }
    }
}

}  // namespace br
