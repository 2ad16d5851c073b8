// A picture kept as runs of one colour along each row. The beach background (933 x 595, a
// few dozen colours in long stretches) takes some tens of kilobytes this way instead of the
// two megabytes of its pixels, and the game keeps it for its whole run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scene/surface.h"

namespace br {

class RunPicture {
public:
    RunPicture() = default;
    explicit RunPicture(const Surface& pixels);
    // From a picture of palette indices, `pitch` bytes a row; every index must be below
    // `colours`. Runs are found among the indices, so each pixel costs one comparison.
    RunPicture(int width, int height, const uint8_t* indices, size_t pitch, const Color* palette, int colours);

    int width() const { return width_; }
    int height() const { return height_; }

    // Copies the picture with its top-left corner at (x, y) of dst, clipped to dst: the same
    // pixels a copy of the original surface puts there.
    void drawInto(Surface& dst, int x, int y) const;

private:
    struct Run {
        int32_t end;  // one past the run's last column
        Color colour;
    };
    int width_ = 0;
    int height_ = 0;
    std::vector<Run> runs_;
    std::vector<uint32_t> rowStart_;  // first run of each row, and one past the last row's
};

}  // namespace br
