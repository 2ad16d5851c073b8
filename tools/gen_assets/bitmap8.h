// 256-colour bitmaps: a picture drawn in full colour, stored through a palette of its
// most frequent colours, plain or run-length coded.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/gen_assets/common.h"

namespace br::gen {

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Picture(int w, int h, Rgb fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    Rgb& at(int x, int y) { return pixels[size_t(y) * width + x]; }
};

Bytes encodeBitmap8(const Picture& pic, bool rle);

}  // namespace br::gen
