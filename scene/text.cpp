/*
 * Gathers the placed glyphs of one line of text and merges them into a single coverage bitmap. The
 * left and right edges widen with each added glyph and pen move.
 */
#include "scene/text.h"

namespace br {

void TextLine::add(PlacedGlyph glyph) {
    // left_ starts at 0 and only falls, so a glyph at x = -1 that is 5 wide gives left_ = -1 and
    // right_ = 4: a 5-column bitmap.
    left_ = std::min(left_, glyph.x);
    right_ = std::max(right_, glyph.x + glyph.width);
    glyphs_.push_back(std::move(glyph));
}

TextBitmap TextLine::bitmap(int height) const {
    TextBitmap bitmap;
    // With no glyphs and the pen never moved, right_ equals left_, so the result is empty.
    if (right_ <= left_ || height <= 0) return bitmap;
    bitmap.width = right_ - left_;
    bitmap.height = height;
    bitmap.coverage.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
    for (const PlacedGlyph& glyph : glyphs_)
        for (int y = 0; y < glyph.height; ++y) {
            const int row = glyph.y + y;
            if (row < 0 || row >= bitmap.height) continue;  // beyond the face's own line
            // Columns need no check, because left_ and right_ were widened to hold every glyph.
            for (int x = 0; x < glyph.width; ++x) {
                uint8_t& out = bitmap.coverage[static_cast<size_t>(row) * bitmap.width + (glyph.x - left_ + x)];
                out = std::max(out, glyph.coverage[static_cast<size_t>(y) * glyph.width + x]);
            }
        }
    return bitmap;
}

}  // namespace br
