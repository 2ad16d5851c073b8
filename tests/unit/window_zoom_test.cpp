// The zoom a whole screen gets: the largest whole one at which 933 x 595 fits, 1 to 4.
#include <gtest/gtest.h>

#include "shell/sdl/presenter.h"

TEST(Presenter, FullscreenTakesTheLargestWholeZoomThatFits) {
    const struct {
        int width, height, zoom;
    } table[] = {
        {2560, 1600, 2}, {1920, 1080, 1}, {3840, 2160, 3}, {7680, 4320, 4}, {15360, 8640, 4},
        {1866, 1190, 2}, {1865, 1190, 1}, {1866, 1189, 1}, {2799, 1785, 3}, {800, 600, 1}, {1, 1, 1},
    };
    for (const auto& row : table)
        EXPECT_EQ(br::Presenter::zoomToFill(row.width, row.height), row.zoom) << row.width << " x " << row.height;
}
