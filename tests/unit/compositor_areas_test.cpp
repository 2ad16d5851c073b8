// Redrawing only what changed: a frame kept up to date area by area must equal the frame
// composed whole, pass after pass of a played match, and an ordinary pass must redraw only
// a small part of the window.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "match/keys.h"
#include "scene/compositor.h"
#include "scene/run_picture.h"
#include "shell/form1.h"
#include "shell/headless/headless_platform.h"
#include "tests/unit/decoded_pictures.h"

namespace br {
namespace {

// Text of a size that follows the caption, with uneven coverage, so changed captions move
// and resize their boxes as real text does.
class BlockText final : public TextRasterizer {
public:
    TextBitmap render(std::string_view utf8, double pointSize) override {
        TextBitmap b;
        b.width = static_cast<int>(utf8.size()) * 7;
        b.height = static_cast<int>(pointSize);
        b.coverage.resize(static_cast<size_t>(b.width) * b.height);
        for (size_t i = 0; i < b.coverage.size(); ++i)
            b.coverage[i] = static_cast<uint8_t>((i * 37 + static_cast<unsigned char>(utf8[i % utf8.size()])) % 256);
        return b;
    }
};

long long pixels(const std::vector<Rect>& rects) {
    long long n = 0;
    for (const Rect& r : rects) n += static_cast<long long>(r.w) * r.h;
    return n;
}

struct Areas : ::testing::Test {
    HeadlessPlatform platform;
    Form1 form{platform, decodedPictures()};
    BlockText text;
    Compositor whole{&text};
    Compositor parts{&text};
    Surface expected{kClientWidth, kClientHeight};
    Surface kept{kClientWidth, kClientHeight};
    Surface piece;

    // Brings `kept` up to date through the changed areas only; returns them.
    std::vector<Rect> update() {
        const std::vector<Rect> rects = parts.changedAreas(form.scene);
        for (const Rect& r : rects) {
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= kClientWidth && r.y + r.h <= kClientHeight);
            parts.composeArea(form.scene, r, piece);
            blockCopy(kept, r.x, r.y, r.w, r.h, piece, 0, 0, RasterOp::Copy);
        }
        return rects;
    }
    void expectSameFrame(int pass) {
        whole.compose(form.scene, expected);
        for (int y = 0; y < kClientHeight; ++y)
            for (int x = 0; x < kClientWidth; ++x)
                ASSERT_EQ(kept.at(x, y), expected.at(x, y)) << "pass " << pass << " x " << x << " y " << y;
    }
};

TEST_F(Areas, FirstEverythingThenNothingUntilSomethingChanges) {
    form.Form_Load();
    EXPECT_EQ(update(), (std::vector<Rect>{{0, 0, kClientWidth, kClientHeight}}));
    expectSameFrame(0);
    EXPECT_TRUE(update().empty());
    form.scene.Shape1.Left += 30;
    const std::vector<Rect> moved = update();
    EXPECT_GT(pixels(moved), 0);
    EXPECT_LE(pixels(moved), 2 * 10 * 10 + 2048);
    expectSameFrame(1);
    parts.forgetSeen();
    EXPECT_EQ(pixels(update()), static_cast<long long>(kClientWidth) * kClientHeight);
}

TEST_F(Areas, AreaByAreaEqualsWholeThroughAPlayedMatch) {
    form.Form_Load();
    form.MenuC1_Click();
    update();
    std::mt19937 random(7);
    const int keys[] = {vk::Left, vk::Right, vk::Up, vk::Down, vk::Z, vk::X, vk::Space, vk::A, vk::D, vk::S};
    long long redrawn = 0;
    constexpr int kPasses = 600;
    for (int pass = 1; pass <= kPasses; ++pass) {
        if (random() % 4 == 0) {
            const int key = keys[random() % std::size(keys)];
            if (random() % 3 == 0) form.keyUp(key);
            else form.keyDown(key);
        }
        if (pass % 150 == 0) form.MenuC4_Click();
        form.animateFigures();
        form.timerTick(TimerId::Timer1);
        redrawn += pixels(update());
        if (pass % 10 == 0) expectSameFrame(pass);
        if (HasFatalFailure()) return;
    }
    // A pass moves the ball, the figures and now and then a label or icon: a few
    // thousand pixels, not the half a million of the whole frame.
    EXPECT_LT(redrawn / kPasses, 20000);
}

// The status icon is skipped when it is already there, and drawn again whenever anything
// touched the surface in between or another icon (or none) is asked for.
TEST(ShowIcon, EndsWithTheSamePixelsAsClearingAndDrawing) {
    auto expected = [](const Icon* icon) {
        Surface s(32, 32, kSky);
        if (icon) drawIcon(s, 0, 0, *icon);
        return s;
    };
    auto same = [](const Surface& a, const Surface& b) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (a.at(x, y) != b.at(x, y)) return false;
        return true;
    };
    const Icon* a = &decodedPictures().icons[kIconArrowUp];
    const Icon* b = &decodedPictures().icons[kIconRedDown];
    PictureBox box;
    box.surface = Surface(32, 32, kWhite);
    box.showIcon(kSky, a);
    EXPECT_TRUE(same(box.surface, expected(a)));
    const uint64_t stamp = box.surface.stamp();
    box.showIcon(kSky, a);
    EXPECT_EQ(box.surface.stamp(), stamp) << "nothing redrawn";
    box.surface.set(3, 4, kBlack);
    box.showIcon(kSky, a);
    EXPECT_TRUE(same(box.surface, expected(a)));
    box.BackColor = kWhite;
    box.showIcon(kSky, b);
    EXPECT_EQ(box.BackColor, kSky);
    EXPECT_TRUE(same(box.surface, expected(b)));
    blockCopy(box.surface, 0, 0, 5, 5, expected(a), 10, 10, RasterOp::And);
    box.showIcon(kSky, b);
    EXPECT_TRUE(same(box.surface, expected(b)));
    box.showIcon(kSky, nullptr);
    EXPECT_TRUE(same(box.surface, expected(nullptr)));
    box.surface = expected(a);  // a copy carries its pixels' stamp, not the one drawn here
    box.showIcon(kSky, nullptr);
    EXPECT_TRUE(same(box.surface, expected(nullptr)));
}

// The background as the window keeps it, in runs of one colour: every pixel as the
// picture has it, wherever it is placed and however it is clipped.
TEST(RunPicture, DrawsExactlyThePicturesPixels) {
    const Surface& picture = decodedPictures().background;
    const RunPicture runs(picture);
    ASSERT_EQ(runs.width(), picture.width());
    ASSERT_EQ(runs.height(), picture.height());
    Surface tile(40, 30), want(40, 30);
    for (auto [x, y] : {std::pair{0, 0}, {-17, -3}, {-900, -580}, {20, 25}, {-500, 10}, {41, 0}, {-2000000, 5}}) {
        tile.fill(kBlack);
        want.fill(kBlack);
        runs.drawInto(tile, x, y);
        blockCopy(want, x, y, picture.width(), picture.height(), picture, 0, 0, RasterOp::Copy);
        for (int j = 0; j < 30; ++j)
            for (int i = 0; i < 40; ++i) ASSERT_EQ(tile.at(i, j), want.at(i, j)) << x << "," << y << ": " << i << "," << j;
    }
    Surface whole(kClientWidth, kClientHeight);
    runs.drawInto(whole, 0, 0);
    for (int j = 0; j < kClientHeight; ++j)
        for (int i = 0; i < kClientWidth; ++i) ASSERT_EQ(whole.at(i, j), picture.at(i, j)) << i << "," << j;
}

TEST_F(Areas, TheBackgroundInRunsComposesTheSameFrame) {
    form.Form_Load();
    const RunPicture runs(decodedPictures().background);
    Surface fromRuns(kClientWidth, kClientHeight);
    whole.compose(form.scene, expected);
    form.scene.background = nullptr;
    form.scene.backgroundRuns = &runs;
    whole.compose(form.scene, fromRuns);
    for (int y = 0; y < kClientHeight; ++y)
        for (int x = 0; x < kClientWidth; ++x) ASSERT_EQ(fromRuns.at(x, y), expected.at(x, y)) << x << "," << y;
    EXPECT_TRUE(update().size() == 1);
    expectSameFrame(0);
}

}  // namespace
}  // namespace br
