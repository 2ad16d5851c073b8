// The embedded pictures decode, and have the sizes, layout and colours that sprite
// composition, the status box and the layering rely on.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "scene/color.h"
#include "tests/unit/decoded_pictures.h"

namespace br {
namespace {

// Counts colours over the half-open rectangle [x0,x1)×[y0,y1). Because the comparison is strict, a
// tie keeps the colour that comes first in map order. The search starts from colour 0; if 0 was
// never counted, operator[] adds it with count 0, and any counted colour beats it.
Color mostCommon(const Surface& s, int x0, int y0, int x1, int y1) {
    std::map<Color, int> counts;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ++counts[s.at(x, y)];
    Color best = 0;
    for (auto [c, n] : counts)
        if (n > counts[best]) best = c;
    return best;
}

// Checks the same half-open rectangle as above. An empty rectangle yields true.
bool plain(const Surface& s, int x0, int y0, int x1, int y1, Color c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (s.at(x, y) != c) return false;
    return true;
}

TEST(PicturesDecode, SizesMatchTheScene) {
    const Pictures& p = decodedPictures();
    EXPECT_EQ(p.background.width(), 933);
    EXPECT_EQ(p.background.height(), 595);
    EXPECT_EQ(p.spriteSheet.width(), 184);
    EXPECT_EQ(p.spriteSheet.height(), 100);
    EXPECT_EQ(p.net.width(), 7);
    EXPECT_EQ(p.net.height(), 41);
    // The net picture must be black in every pixel.
    EXPECT_TRUE(plain(p.net, 0, 0, 7, 41, kBlack));
}

TEST(PicturesDecode, BackgroundColours) {
    const Surface& bg = decodedPictures().background;
    // The status box must vanish into the sky, and the scores sit on plain sky.
    EXPECT_TRUE(plain(bg, 470, 62, 502, 94, kSky));
    // This band holds the scores, so any non-sky pixel in it would show around the digits.
    EXPECT_TRUE(plain(bg, 300, 30, 650, 100, kSky));
    EXPECT_EQ(mostCommon(bg, 0, 0, 933, 280), kSky);
    // Each horizontal band is judged by its most frequent colour, so scattered detail inside a
    // band does not fail the check.
    EXPECT_EQ(mostCommon(bg, 0, 330, 933, 425), Color{0xFF2000});
    EXPECT_EQ(mostCommon(bg, 0, 470, 933, 595), Color{0x40C0FF});
    EXPECT_EQ(bg.at(700, 560), Color{0x40C0FF});
}

// The sheet holds two rows of figures, 50 pixels tall, starting at y 0 and y 50. Each frame is 10
// columns wide, and its mask sits at another column offset; for the frame {40, 80}, image columns
// 40–49 pair with mask columns 80–89. A mask pixel is white exactly where the image is not white,
// and black elsewhere.
TEST(PicturesDecode, SpriteSheetFramesMasksAndSand) {
    const Surface& sheet = decodedPictures().spriteSheet;
    struct Frame { int image, mask; };
    const Frame frames[] = {{0, 20}, {10, 30}, {40, 80}, {50, 90}, {60, 100}, {70, 110}};
    for (int top : {0, 50}) {
        for (const Frame& f : frames) {
            int figurePixels = 0;
            for (int y = top; y < top + 50; ++y)
                for (int x = 0; x < 10; ++x) {
                    bool figure = sheet.at(f.image + x, y) != kWhite;
                    figurePixels += figure;
                    ASSERT_EQ(sheet.at(f.mask + x, y), figure ? kWhite : kBlack)
                        << "mask at " << f.mask + x << "," << y;
                }
            // More than 100 of the frame's 500 pixels must be figure.
            EXPECT_GT(figurePixels, 100) << "frame at " << f.image << "," << top;
            // Fails only when both the frame's top row and its bottom row are all white.
            EXPECT_FALSE(plain(sheet, f.image, top, f.image + 10, top + 1, kWhite) &&
                         plain(sheet, f.image, top + 49, f.image + 10, top + 50, kWhite))
                << "feet missing at " << f.image << "," << top;
        }
        // The idle animation must show.
        EXPECT_FALSE(plain(sheet, 0, top, 10, top + 50, kWhite));
        // The first two frames, at x 0 and x 10, must differ in at least one pixel.
        bool idleFramesDiffer = false;
        for (int y = top; y < top + 50; ++y)
            for (int x = 0; x < 10; ++x) idleFramesDiffer |= sheet.at(x, y) != sheet.at(10 + x, y);
        EXPECT_TRUE(idleFramesDiffer);
    }
    // Columns 120–183 are sand across the full height of the sheet.
    EXPECT_TRUE(plain(sheet, 120, 0, 184, 100, kSand));
    // Row 0 is the player in grey, row 50 the computer in red.
    auto reddish = [&sheet](int top) {
        int n = 0;
        for (int y = top; y < top + 50; ++y)
            for (int x = 0; x < 10; ++x) {
                Color c = sheet.at(x, y);
                // A pixel counts as reddish when its red exceeds both green and blue by more than
                // 80.
                n += red(c) > green(c) + 80 && red(c) > blue(c) + 80;
            }
        return n;
    };
    EXPECT_EQ(reddish(0), 0);
    EXPECT_GT(reddish(50), 60);
}

// Each listed icon must be 32 by 32, with every opaque pixel in its expected colour. Between 150
// and 700 of its 1024 pixels must be opaque, and the top-left corner must be transparent.
TEST(PicturesDecode, IconsAreOneColourWithAMask) {
    const std::pair<IconIndex, Color> expected[] = {
        {kIconArrowDown, 0x800000}, {kIconArrowUp, 0x800000},   {kIconArrowLeft, 0x800000},
        {kIconArrowRight, 0x800000}, {kIconRedDown, 0x000080},  {kIconRedUp, 0x000080},
        {kIconServeComputer, 0x800000}, {kIconServePlayer, 0x800000}};
    for (auto [index, colour] : expected) {
        const Icon& icon = decodedPictures().icons[index];
        ASSERT_EQ(icon.width, 32);
        ASSERT_EQ(icon.height, 32);
        int opaque = 0;
        for (size_t i = 0; i < icon.pixels.size(); ++i)
            if (icon.opaque[i]) {
                ++opaque;
                EXPECT_EQ(icon.pixels[i], colour) << "icon " << index;
            }
        EXPECT_GT(opaque, 150) << "icon " << index;
        EXPECT_LT(opaque, 700) << "icon " << index;
        EXPECT_FALSE(icon.opaque[0]) << "icon " << index << " corner must be transparent";
    }
    // The arrows point where their names say: the tip row or column is the narrow end.
    auto opaqueAt = [](IconIndex i, int x, int y) { return decodedPictures().icons[i].opaque[y * 32 + x] != 0; };
    // The samples lie on the centre line, three pixels in from each edge; an arrow's tip end must
    // be opaque there and its other end clear.
    EXPECT_TRUE(opaqueAt(kIconArrowDown, 15, 29) && !opaqueAt(kIconArrowDown, 15, 2));
    EXPECT_TRUE(opaqueAt(kIconArrowUp, 15, 2) && !opaqueAt(kIconArrowUp, 15, 29));
    EXPECT_TRUE(opaqueAt(kIconArrowLeft, 2, 15) && !opaqueAt(kIconArrowLeft, 29, 15));
    EXPECT_TRUE(opaqueAt(kIconArrowRight, 29, 15) && !opaqueAt(kIconArrowRight, 2, 15));
}

}  // namespace
}  // namespace br
