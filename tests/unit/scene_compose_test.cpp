// Sprite composition and the compositor, pixel by pixel.
#include <gtest/gtest.h>

#include <string>

#include "scene/compose_sprites.h"
#include "scene/compositor.h"
#include "scene/scene.h"
#include "tests/unit/decoded_pictures.h"

namespace br {
namespace {

// composeSpriteFrames is checked against a copy of the sheet taken before it ran. Each 10-pixel
// destination column must hold the image pixel wherever the mask pixel is white, and sand
// everywhere else.
TEST(ComposeSprites, SixFramesOnSandWithTheFigureInsideItsMask) {
    Surface sheet = decodedPictures().spriteSheet;
    // Width 180 leaves room for the six 10-pixel composed frames at columns 120 to 179, to the
    // right of the 120 columns of stored images and masks.
    sheet.setWidth(180);
    // The expected pixels and the untouched left part are both read from this copy of the sheet as
    // it was before composing.
    const Surface stored = sheet;
    composeSpriteFrames(sheet);
    struct Frame { int image, mask, dest; };
    // Each row gives the image column, mask column and destination column. For example, the second
    // frame reads its image at 10 and its mask at 30, and is written at 130. Only the first two
    // frames keep their masks 20 columns after the image; the others keep them 40 after.
    const Frame frames[] = {{0, 20, 120}, {10, 30, 130}, {40, 80, 140},
                            {50, 90, 150}, {60, 100, 160}, {70, 110, 170}};
    int figurePixels = 0;
    for (int y = 0; y < 100; ++y) {
        for (const Frame& f : frames) {
            for (int x = 0; x < 10; ++x) {
                const bool inside = stored.at(f.mask + x, y) == kWhite;
                const Color want = inside ? stored.at(f.image + x, y) : kSand;
                ASSERT_EQ(sheet.at(f.dest + x, y), want) << "x " << f.dest + x << " y " << y;
                // Counts every white mask pixel over all six frames and all 100 rows.
                figurePixels += inside;
            }
        }
        // The stored frames and masks are left as they were.
        for (int x = 0; x < 120; ++x) ASSERT_EQ(sheet.at(x, y), stored.at(x, y));
    }
    // 6 frames × 2 × 100 rows is 1200, so the masks must average more than two white pixels per
    // frame row.
    EXPECT_GT(figurePixels, 6 * 2 * 100);  // every frame holds a real figure
}

struct SceneFrame : ::testing::Test {
    Scene scene;
    Surface frame{kClientWidth, kClientHeight};
    Compositor compositor{nullptr};
    void SetUp() override {
        layOutScene(scene, decodedPictures());
        // The fractional left edge is what the next test expects to appear as the black band from
        // x 466 to 472.
        scene.Image4.Left = 466.5f;
    }
    void compose() { compositor.compose(scene, frame); }
};

TEST_F(SceneFrame, TheLoadSceneHasItsNetBallAndFigureBoxesWhereTheyBelong) {
    compose();
    // The band must cover columns 466 to 472 for rows 460 to 500, and the checks at 465 and 473
    // show it goes no wider on either side.
    for (int y = 460; y < 501; ++y)
        for (int x = 466; x < 473; ++x) ASSERT_EQ(frame.at(x, y), kBlack) << x << "," << y;
    EXPECT_NE(frame.at(465, 480), kBlack);
    EXPECT_NE(frame.at(473, 480), kBlack);
    EXPECT_EQ(frame.at(104, 501), kBlack);  // the ball's centre at 99, 496
    EXPECT_NE(frame.at(99, 496), kBlack);   // its corner is outside the circle
    // Two 10 × 50 boxes on rows 448 to 497: the one at x 672 is filled with kFigureBox, the one at
    // x 176 with kWindowColor.
    for (int y = 448; y < 498; ++y)
        for (int x = 0; x < 10; ++x) {
            ASSERT_EQ(frame.at(672 + x, y), kFigureBox);
            ASSERT_EQ(frame.at(176 + x, y), kWindowColor);
        }
    EXPECT_EQ(frame.at(20, 20), decodedPictures().background.at(20, 20));
    // Serve icons at their boxes: some opaque pixel of each is drawn in navy.
    for (int i = 0; i < 2; ++i) {
        const Image& icon = scene.Image2[i];
        int navy = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) navy += frame.at(int(icon.Left) + x, int(icon.Top) + y) == 0x800000;
        EXPECT_GT(navy, 20) << i;
    }
}

// Moves the red Shape1 first over the black band, where it must show, and then over the figure box
// at 672, 460, where the box must still win.
TEST_F(SceneFrame, TheBallPassesInFrontOfTheNetAndBehindTheFigures) {
    scene.Shape1.FillColor = kRed;
    scene.Shape1.Left = 465;
    scene.Shape1.Top = 470;
    compose();
    EXPECT_EQ(frame.at(470, 475), kRed);

    scene.Shape1.Left = 672;
    scene.Shape1.Top = 460;
    compose();
    for (int y = 460; y < 470; ++y)
        for (int x = 672; x < 682; ++x) ASSERT_EQ(frame.at(x, y), kFigureBox);
    // The pixel just left of the box shows the background.
    EXPECT_EQ(frame.at(671, 465), decodedPictures().background.at(671, 465));
}

}  // namespace
}  // namespace br
