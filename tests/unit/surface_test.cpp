// Pixel surfaces, block copy with its three operations, icon drawing, picture boxes and
// the designed layout of the scene.
#include <gtest/gtest.h>

#include "match_test_support.h"
#include "scene/scene.h"
#include "scene/surface.h"

namespace br::testing {
namespace {

// A surface whose every pixel is distinct: x + 100 y, tagged so no value is zero.
Surface numbered(int w, int h) {
    // Each pixel holds 0x10000 + x + 100 * y, so (3, 2) reads 0x10000 + 203. The values stay
    // distinct while the width is at most 100, which lets any misplaced pixel show up in a
    // comparison.
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.set(x, y, static_cast<Color>(0x10000 + x + 100 * y));
    return s;
}

// The test expects a constructor colour to cover every pixel, and fill() to replace all of them,
// corners included.
TEST(Surface, StartsFilledAndRefills) {
    Surface s(3, 2, kSand);
    EXPECT_EQ(s.width(), 3);
    EXPECT_EQ(s.height(), 2);
    EXPECT_EQ(s.at(2, 1), kSand);
    s.fill(kRed);
    EXPECT_EQ(s.at(0, 0), kRed);
    EXPECT_EQ(s.at(2, 1), kRed);
    // A surface built without a colour is expected to start white.
    EXPECT_EQ(Surface(4, 4).at(3, 3), kWhite);
}

// Narrowing keeps columns 0 to 3 of every row with their values. Widening again to 5 must not
// bring back the dropped column: the new column starts white.
TEST(Surface, SetWidthKeepsTheLeftPart) {
    Surface s = numbered(6, 3);
    s.setWidth(4);
    ASSERT_EQ(s.width(), 4);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(s.at(x, y), static_cast<Color>(0x10000 + x + 100 * y));
    s.setWidth(5);
    // (3, 2) keeps 0x10000 + 203 through both resizes, so the kept part is never shifted.
    EXPECT_EQ(s.at(3, 2), static_cast<Color>(0x10000 + 3 + 200));
    EXPECT_EQ(s.at(4, 2), kWhite);
}

// Each operation combines a 2 x 2 block from the source's corner into dst at (1, 1) to (2, 2).
// Copy gives 0x0F0F00, Or gives 0x0F0F00 | 0x003330 = 0x0F3F30, and And gives 0x0F0F00 & 0x003330
// = 0x000300.
TEST(Surface, BlockCopyOperations) {
    struct Case {
        RasterOp op;
        Color result;
    };
    const Case cases[] = {{RasterOp::Copy, 0x0F0F00}, {RasterOp::Or, 0x0F3F30}, {RasterOp::And, 0x000300}};
    for (const Case& c : cases) {
        Surface dst(4, 4, 0x003330);
        const Surface src(4, 4, 0x0F0F00);
        blockCopy(dst, 1, 1, 2, 2, src, 0, 0, c.op);
        EXPECT_EQ(dst.at(1, 1), c.result);
        EXPECT_EQ(dst.at(2, 2), c.result);
        // (0, 0) lies above and left of the block and (3, 2) just right of it, so both must keep
        // the destination fill.
        EXPECT_EQ(dst.at(0, 0), 0x003330u);
        EXPECT_EQ(dst.at(3, 2), 0x003330u);
    }
}

TEST(Surface, SpriteCompositionOnSand) {
    // A mask ORed onto sand, then the figure ANDed over it: sand around, colour inside.
    Surface sheet(4, 1, kSand);
    sheet.set(0, 0, kWhite);   // figure background
    sheet.set(1, 0, 0x123456); // figure colour
    sheet.set(2, 0, kBlack);   // mask: outside
    sheet.set(3, 0, kWhite);   // mask: inside
    Surface frame(2, 1, kSand);
    // Pixel 0 ORs with black and stays sand. Pixel 1 ORs with white and turns white, ready to take
    // the figure's colour whole.
    blockCopy(frame, 0, 0, 2, 1, sheet, 2, 0, RasterOp::Or);
    // The figure's white background ANDed with sand leaves sand. White ANDed with 0x123456 leaves
    // 0x123456.
    blockCopy(frame, 0, 0, 2, 1, sheet, 0, 0, RasterOp::And);
    EXPECT_EQ(frame.at(0, 0), kSand);
    EXPECT_EQ(frame.at(1, 0), 0x123456u);
}

// The surface is both source and destination. A shift of -2 moves the block left and +2 moves it
// right, so both directions of overlap are checked against a copy taken beforehand.
TEST(Surface, CopyWithinOneSurfaceReadsTheSourceFirst) {
    for (int shift : {-2, 2}) {
        Surface s = numbered(10, 3);
        const Surface original = s;
        blockCopy(s, 3 + shift, 0, 4, 3, s, 3, 0, RasterOp::Copy);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(s.at(3 + shift + x, y), original.at(3 + x, y));
    }
    // Overlapping vertically, with OR: every source pixel is combined once, unmodified.
    Surface s = numbered(3, 6);
    const Surface original = s;
    // Source rows 0 to 3 land on rows 1 to 4. Row y + 1 must become its old value ORed with the
    // old row y, never with a row the copy has already changed.
    blockCopy(s, 0, 1, 3, 4, s, 0, 0, RasterOp::Or);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(s.at(1, y + 1), original.at(1, y + 1) | original.at(1, y));
}

TEST(Surface, BlockCopyClipsToBothSurfaces) {
    const Surface src = numbered(4, 4);
    Surface dst(4, 4, kBlack);
    // Destination x -1 drops the source's first column, and y 2 leaves room for two rows. So dst
    // (0, 2) takes src (1, 0) and dst (2, 3) takes src (3, 1).
    blockCopy(dst, -1, 2, 4, 4, src, 0, 0, RasterOp::Copy);
    EXPECT_EQ(dst.at(0, 2), src.at(1, 0));
    EXPECT_EQ(dst.at(2, 3), src.at(3, 1));
    // (3, 3) would need source column 4, which does not exist, and row 1 lies above the placed
    // block, so both stay black.
    EXPECT_EQ(dst.at(3, 3), kBlack);
    EXPECT_EQ(dst.at(0, 1), kBlack);

    Surface dst2(4, 4, kBlack);
    // Here the clipping happens on the source side. Source row -1 does not exist, so dst row 0
    // stays black and dst (0, 1) takes src (2, 0). Source x 2 leaves only two columns, so dst
    // column 2 onward stays black.
    blockCopy(dst2, 0, 0, 4, 4, src, 2, -1, RasterOp::Copy);
    EXPECT_EQ(dst2.at(0, 1), src.at(2, 0));
    EXPECT_EQ(dst2.at(1, 3), src.at(3, 2));
    EXPECT_EQ(dst2.at(0, 0), kBlack);
    EXPECT_EQ(dst2.at(2, 1), kBlack);

    Surface dst3(4, 4, kBlack);
    // Offsets far outside the surface and a negative width are both expected to write nothing,
    // leaving every pixel black.
    blockCopy(dst3, 1000000, -1000000, 4, 4, src, 0, 0, RasterOp::Copy);
    blockCopy(dst3, 0, 0, -3, 4, src, 0, 0, RasterOp::Copy);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst3.at(x, y), kBlack);
}

TEST(Surface, DrawIconThroughItsMaskAndClipped) {
    Icon icon;
    icon.width = icon.height = 2;
    icon.pixels = {kRed, kWhite, kWhite, 0x123456};
    // Only pixels marked opaque are drawn. The two 0 entries let kSky show through, even though
    // pixels holds white there.
    icon.opaque = {1, 0, 0, 1};
    Surface dst(3, 3, kSky);
    drawIcon(dst, 1, 1, icon);
    EXPECT_EQ(dst.at(1, 1), kRed);
    EXPECT_EQ(dst.at(2, 1), kSky);
    EXPECT_EQ(dst.at(1, 2), kSky);
    EXPECT_EQ(dst.at(2, 2), 0x123456u);
    drawIcon(dst, 2, 2, icon);  // only its top-left pixel lands inside
    // Only the icon's top-left pixel fits at (2, 2), and its kRed replaces the 0x123456 drawn
    // there before.
    EXPECT_EQ(dst.at(2, 2), kRed);
    // At (-1, -1) only the icon's bottom-right pixel, 0x123456, falls on the surface, at (0, 0).
    drawIcon(dst, -1, -1, icon);
    EXPECT_EQ(dst.at(0, 0), 0x123456u);

    Surface untouched(3, 3, kSky);
    // A default Icon has no pixels, and drawing it is expected to change nothing.
    drawIcon(untouched, 0, 0, Icon{});
    EXPECT_EQ(untouched.at(0, 0), kSky);
}

// setWidth both records Width and crops the surface, keeping (3, 1) at 0x10000 + 103. setBackColor
// records BackColor and repaints every pixel, as (0, 0) and (3, 1) show.
TEST(Surface, PictureBoxBackColorClearsAndWidthCrops) {
    PictureBox box;
    box.surface = numbered(6, 2);
    box.setWidth(4);
    EXPECT_EQ(box.Width, 4);
    EXPECT_EQ(box.surface.width(), 4);
    EXPECT_EQ(box.surface.at(3, 1), static_cast<Color>(0x10000 + 103));
    box.setBackColor(kFigureBox);
    EXPECT_EQ(box.BackColor, kFigureBox);
    EXPECT_EQ(box.surface.at(0, 0), kFigureBox);
    EXPECT_EQ(box.surface.at(3, 1), kFigureBox);
}

TEST(Surface, SceneLayoutAsDesigned) {
    const Pictures pictures = testPictures();
    Scene s;
    layOutScene(s, pictures);

    // Placed holds a reference into s, so the table is only valid while s lives.
    struct Placed {
        const char* name;
        const SceneObject& o;
        float left, top;
        int width, height;
        bool visible;
    };
    // Left and Top are floats, and Label2 and Label1 sit on half pixels (432.5 and 468.5), so the
    // exact equality checks these halves too.
    const Placed placed[] = {
        {"Picture1", s.Picture1, 470, 62, 32, 32, true},
        {"Pic2", s.Pic2, 176, 448, 10, 50, true},
        {"Pic1", s.Pic1, 672, 448, 10, 50, true},
        {"Pic", s.Pic, 352, 208, 184, 100, false},
        {"Image2(1)", s.Image2[1], 587, 38, 32, 32, true},
        {"Image2(0)", s.Image2[0], 328, 38, 32, 32, true},
        {"Image1(6)", s.Image1[6], 301, 248, 32, 32, true},
        {"Label3", s.Label3, 664, 38, 62, 25, true},
        {"Image1(5)", s.Image1[5], 254, 246, 32, 32, false},
        {"Image1(4)", s.Image1[4], 209, 248, 32, 32, false},
        {"Image1(3)", s.Image1[3], 161, 247, 32, 32, false},
        {"Image1(2)", s.Image1[2], 102, 247, 32, 32, false},
        {"Image1(1)", s.Image1[1], 60, 248, 32, 32, false},
        {"Image1(0)", s.Image1[0], 16, 249, 32, 32, false},
        {"Label2", s.Label2, 432.5f, 116, 81, 35, true},
        {"Label1", s.Label1, 468.5f, 38, 16, 33, true},
        {"Label5", s.Label5, 303, 156, 340, 36, true},
        {"Image4", s.Image4, 468, 460, 7, 41, true},
        {"Shape1", s.Shape1, 99, 496, 10, 10, true},
        {"Label17", s.Label17, 550, 38, 26, 25, true},
        {"Label16", s.Label16, 379, 38, 24, 26, true},
    };
    for (const Placed& p : placed) {
        // One loop checks every entry, so the trace names the object in any failure.
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.o.Left, p.left);
        EXPECT_EQ(p.o.Top, p.top);
        EXPECT_EQ(p.o.Width, p.width);
        EXPECT_EQ(p.o.Height, p.height);
        EXPECT_EQ(p.o.Visible, p.visible);
    }

    struct Text {
        const Label& label;
        const char* caption;
        double pointSize;
        Color fore;
    };
    // Only Label3 is red. Label2 and Label5 start with empty captions, and the scores start at
    // "0".
    const Text texts[] = {{s.Label3, "0", 20.25, kRed},   {s.Label2, "", 26.25, kBlack},
                          {s.Label1, "-", 20.25, kBlack}, {s.Label5, "", 26.25, kBlack},
                          {s.Label17, "0", 20.25, kBlack}, {s.Label16, "0", 20.25, kBlack}};
    for (const Text& t : texts) {
        EXPECT_EQ(t.label.Caption, t.caption);
        EXPECT_EQ(t.label.PointSize, t.pointSize);
        EXPECT_EQ(t.label.ForeColor, t.fore);
    }

    // Each box must carry its back colour both as a property and in its pixels. Checking the
    // bottom-right pixel, (31, 31) of 32 x 32 or (9, 49) of 10 x 50, also confirms the surface has
    // the box's size.
    EXPECT_EQ(s.Picture1.BackColor, kSky);
    EXPECT_EQ(s.Picture1.surface.at(31, 31), kSky);
    EXPECT_EQ(s.Pic2.BackColor, kWindowColor);
    EXPECT_EQ(s.Pic2.surface.at(9, 49), kWindowColor);
    EXPECT_EQ(s.Pic1.BackColor, kFigureBox);
    EXPECT_EQ(s.Pic1.surface.at(9, 49), kFigureBox);
    // Pic is hidden, yet its surface already has width 184 and sand at its last pixel, (183, 99).
    EXPECT_EQ(s.Pic.surface.width(), 184);
    EXPECT_EQ(s.Pic.surface.at(183, 99), kSand);

    EXPECT_EQ(s.Shape1.FillColor, kBlack);
    // Images point into the Pictures passed to layOutScene rather than holding their own pictures,
    // so `pictures` has to stay alive while the scene is used.
    EXPECT_EQ(s.Image4.bitmap, &pictures.net);
    EXPECT_EQ(s.Image2[0].icon, &pictures.icons[kIconServeComputer]);
    EXPECT_EQ(s.Image2[1].icon, &pictures.icons[kIconServePlayer]);
    // Image1(6) is the one Image1 without any picture. Image1(0) to Image1(5) take icons 0 to 5 in
    // order.
    EXPECT_EQ(s.Image1[6].icon, nullptr);
    EXPECT_EQ(s.Image1[6].bitmap, nullptr);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.Image1[i].icon, &pictures.icons[i]);
    EXPECT_EQ(s.background, &pictures.background);
}

}  // namespace
}  // namespace br::testing
