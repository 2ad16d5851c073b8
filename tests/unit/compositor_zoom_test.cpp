// The client area enlarged by whole pixels: every picture pixel a zoom x zoom block, text
// drawn anew at the larger size, and the areas redrawn after a change still covering
// everything that changed.
#include <gtest/gtest.h>

#include <random>

#include "decoded_pictures.h"
#include "match/keys.h"
#include "scene/compositor.h"
#include "scene/run_picture.h"
#include "shell/form1.h"
#include "shell/headless/headless_platform.h"

namespace br {
namespace {

// Text whose size follows the point size, so a label at zoom 2 is twice as large.
class SizedText final : public TextRasterizer {
public:
    TextBitmap render(std::string_view utf8, double pointSize) override {
        TextBitmap b;
        b.width = static_cast<int>(utf8.size() * pointSize / 3);
        b.height = static_cast<int>(pointSize);
        b.coverage.resize(static_cast<size_t>(b.width) * b.height);
        for (size_t i = 0; i < b.coverage.size(); ++i) b.coverage[i] = static_cast<uint8_t>(i * 41 % 256);
        return b;
    }
};

struct Zoom : ::testing::TestWithParam<int> {
    HeadlessPlatform platform;
    Form1 form{platform, decodedPictures()};
    RunPicture runs{decodedPictures().background};

    void SetUp() override {
        form.Form_Load();
        form.scene.background = nullptr;
        form.scene.backgroundRuns = &runs;
        // A served ball in flight, the figures in their frames, a call and a score shown.
        form.MenuC1_Click();
        form.keyDown(vk::Space);
        for (int i = 0; i < 14; ++i) {
            form.animateFigures();
            form.timerTick(TimerId::Timer1);
        }
        form.scene.Label5.Caption = "IN";
        form.scene.Label16.Caption = "3";
    }
};

TEST_P(Zoom, WithoutTextEveryPixelIsTheDesignedOneEnlarged) {
    const int z = GetParam();
    Compositor plain(nullptr), zoomed(nullptr);
    zoomed.setZoom(z);
    Surface small(kClientWidth, kClientHeight), large(kClientWidth * z, kClientHeight * z);
    plain.compose(form.scene, small);
    zoomed.compose(form.scene, large);
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            ASSERT_EQ(large.at(x, y), small.at(x / z, y / z)) << "zoom " << z << " at " << x << "," << y;
}

TEST_P(Zoom, AreasAtOddPlacesMatchTheWholeFrame) {
    const int z = GetParam();
    SizedText text;
    Compositor zoomed(&text);
    zoomed.setZoom(z);
    Surface whole(kClientWidth * z, kClientHeight * z), piece;
    zoomed.compose(form.scene, whole);
    // Pieces that start and end inside enlarged pixels, over the labels, the net, the ball
    // and the figures.
    const Rect areas[] = {{1, 1, 5, 3}, {z * 300 + 1, z * 30 + 1, z * 150 + 3, z * 50 + 1},
                          {z * 440, z * 100, z * 60 + 1, z * 420 - 1}, {z * 170 + 3, z * 440, z * 520, z * 70}};
    for (const Rect& a : areas) {
        zoomed.composeArea(form.scene, a, piece);
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x)
                ASSERT_EQ(piece.at(x, y), whole.at(a.x + x, a.y + y)) << "area at " << a.x << "," << a.y;
    }
}

// Labels are drawn at zoom times their point size, centred in their enlarged boxes.
TEST_P(Zoom, TextIsDrawnAtTheLargerSizeNotEnlarged) {
    const int z = GetParam();
    SizedText text;
    Compositor zoomed(&text);
    zoomed.setZoom(z);
    Surface large(kClientWidth * z, kClientHeight * z);
    zoomed.compose(form.scene, large);
    const Label& call = form.scene.Label5;
    const TextBitmap bitmap = text.render(call.Caption, call.PointSize * z);
    const int x0 = static_cast<int>(call.Left) * z + (call.Width * z - bitmap.width) / 2;
    const int y0 = static_cast<int>(call.Top) * z + (call.Height * z - bitmap.height) / 2;
    // Where the coverage is full the caption's colour shows, whatever lies under it.
    int full = 0;
    for (int j = 0; j < bitmap.height; ++j)
        for (int i = 0; i < bitmap.width; ++i)
            if (bitmap.coverage[static_cast<size_t>(j) * bitmap.width + i] == 255) {
                EXPECT_EQ(large.at(x0 + i, y0 + j), call.ForeColor) << i << "," << j;
                ++full;
            }
    EXPECT_GT(full, 0);
}

// A match played with the window kept up to date area by area at this zoom ends with the
// frame composed whole: the changed areas, in the game's pixels, cover the larger text too.
TEST_P(Zoom, AreaByAreaEqualsWholeThroughAPlayedMatch) {
    const int z = GetParam();
    SizedText text;
    Compositor whole(&text), parts(&text);
    whole.setZoom(z);
    parts.setZoom(z);
    Surface kept(kClientWidth * z, kClientHeight * z), expected(kClientWidth * z, kClientHeight * z), piece;
    std::mt19937 random(11);
    const int keys[] = {vk::Left, vk::Right, vk::Up, vk::Down, vk::Z, vk::X, vk::Space, vk::A, vk::D, vk::S};
    for (int pass = 0; pass <= 200; ++pass) {
        if (random() % 4 == 0) form.keyDown(keys[random() % std::size(keys)]);
        if (pass % 40 == 0) form.scene.Label5.Caption = pass % 80 ? "OUT" : "YOU  WIN  !!";
        form.animateFigures();
        form.timerTick(TimerId::Timer1);
        for (const Rect& r : parts.changedAreas(form.scene)) {
            const Rect large{r.x * z, r.y * z, r.w * z, r.h * z};
            parts.composeArea(form.scene, large, piece);
            blockCopy(kept, large.x, large.y, large.w, large.h, piece, 0, 0, RasterOp::Copy);
        }
        if (pass % 20 != 0) continue;
        whole.compose(form.scene, expected);
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                ASSERT_EQ(kept.at(x, y), expected.at(x, y)) << "pass " << pass << " at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(OneToFour, Zoom, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace br
