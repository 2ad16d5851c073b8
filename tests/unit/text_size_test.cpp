// The size every text service draws a point size at (FreeType's, GDI's).
#include "scene/text.h"

#include <gtest/gtest.h>

TEST(FontText, PointSizesBecomePixelsAt96Dpi) {
    EXPECT_EQ(br::textPixelSize(9), 12);
    EXPECT_EQ(br::textPixelSize(20.25), 27);
    EXPECT_EQ(br::textPixelSize(26.25), 35);
}
