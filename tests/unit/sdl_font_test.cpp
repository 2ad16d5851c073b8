// Text through fontconfig + SDL2_ttf.
#include "shell/sdl/font.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(TtfText, PointSizesBecomePixelsAt96Dpi) {
    EXPECT_EQ(br::TtfText::pixelSize(9), 12);
    EXPECT_EQ(br::TtfText::pixelSize(20.25), 27);
    EXPECT_EQ(br::TtfText::pixelSize(26.25), 35);
}

TEST(TtfText, RendersCaptionsAsCoverage) {
    br::TtfText text;
    // Skips the test rather than failing it when fontconfig finds no font.
    if (!text.hasFont()) GTEST_SKIP() << "no font installed";
    EXPECT_TRUE(text.render("", 20.25).coverage.empty());
    const br::TextBitmap caption = text.render("コマンド", 9);
    ASSERT_GT(caption.width, 0);
    EXPECT_EQ(caption.coverage.size(), static_cast<size_t>(caption.width) * caption.height);
    // At least one pixel is fully covered at 255.
    EXPECT_EQ(*std::max_element(caption.coverage.begin(), caption.coverage.end()), 255);
    // A larger size draws larger.
    EXPECT_GT(text.render("0", 26.25).height, text.render("0", 20.25).height);
}
