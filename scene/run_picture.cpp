/*
 * Keeps a picture as runs of one colour along each row, built either from a full-colour surface or
 * from palette indices, and copies it back into a surface clipped to its edges. Both constructors
 * fill runs_ row by row and record in rowStart_ where each row's runs begin, plus one closing
 * entry. drawInto uses that index to reach a row's runs, then binary-searches for the first
 * visible column.
 */
#include "scene/run_picture.h"

#include <algorithm>

namespace br {

// Every pixel either lengthens the previous run or opens a new one, so a row of N pixels with k
// colour changes gives k + 1 runs.
RunPicture::RunPicture(const Surface& pixels) : width_(pixels.width()), height_(pixels.height()) {
    rowStart_.reserve(static_cast<size_t>(height_) + 1);
    for (int y = 0; y < height_; ++y) {
        rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
        const Color* row = pixels.row(y);
        for (int x = 0; x < width_; ++x) {
            // The x > 0 test opens a new run at each row start even when the colour matches the
            // last row's end, so no run ever spans two rows.
            if (x > 0 && row[x] == row[x - 1]) runs_.back().end = x + 1;
            else runs_.push_back(Run{x + 1, row[x]});
        }
    }
    // The closing entry lets row r's runs be read as [rowStart_[r], rowStart_[r + 1]) for the last
    // row too.
    rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
    runs_.shrink_to_fit();
}

RunPicture::RunPicture(int width, int height, const uint8_t* indices, size_t pitch, const Color* palette,
                       int colours)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    rowStart_.reserve(static_cast<size_t>(height_) + 1);
    for (int y = 0; y < height_; ++y) {
        rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
        const uint8_t* row = indices + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < width_;) {
            const uint8_t index = row[x];
            int end = x + 1;
            while (end < width_ && row[end] == index) ++end;
            // An index at or beyond colours gives colour 0 instead of reading past the palette.
            runs_.push_back(Run{end, index < colours ? palette[index] : Color{0}});
            x = end;
        }
    }
    rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
    runs_.shrink_to_fit();
}

void RunPicture::drawInto(Surface& dst, int x, int y) const {
    // Clipped in 64 bits: the picture may be placed far off the surface.
    const long long left = x, top = y;
    // c0..c1 and r0..r1 are the picture's visible columns and rows; for example, x = -5 on a
    // 100-wide surface gives c0 = 5.
    const long long c0 = std::max(0LL, -left), c1 = std::min<long long>(width_, dst.width() - left);
    const long long r0 = std::max(0LL, -top), r1 = std::min<long long>(height_, dst.height() - top);
    if (c0 >= c1 || r0 >= r1) return;
    for (long long r = r0; r < r1; ++r) {
        Color* out = dst.row(static_cast<int>(top + r)) + (left + c0);  // column c0 of the picture
        const Run* run = runs_.data() + rowStart_[static_cast<size_t>(r)];
        const Run* last = runs_.data() + rowStart_[static_cast<size_t>(r) + 1];
        // The first run that reaches into the visible columns.
        run = std::upper_bound(run, last, static_cast<int32_t>(c0),
                               [](int32_t c, const Run& k) { return c < k.end; });
        for (long long c = c0; c < c1; ++run) {
            // Each run is filled only up to c1, so the last visible run is cut at the surface's
            // edge.
            const long long end = std::min<long long>(run->end, c1);
            std::fill(out + (c - c0), out + (end - c0), run->colour);
            c = end;
        }
    }
}

}  // namespace br
