// Showing the client area in a desktop window, decided once for SDL and Windows: where the
// enlarged picture goes, what surrounds it, and the changed areas composed in bands that
// put together are exactly the compositor's picture.
#include "shell/desktop/client_area.h"

#include <gtest/gtest.h>

#include "decoded_pictures.h"
#include "match/keys.h"
#include "shell/form1.h"
#include "shell/headless/headless_platform.h"

namespace br {
namespace {

// The rows agree with a 933 x 595 picture: a window keeps the asked zoom and puts the picture at
// the left edge, directly under the bar, while a screen picks its own zoom, drops the bar and
// centres the picture with halves rounded down. For 2000 x 1300 that gives zoom 2, (2000 − 1866) /
// 2 = 67 and (1300 − 1190) / 2 = 55. For 800 x 600 the left offset stays 0 rather than going
// negative.
TEST(ClientArea, AWindowShowsThePictureBelowItsBarAndAScreenCentredOnBlack) {
    const struct {
        int width, height, zoom, bar;
        bool fullscreen;
        ClientPlacement want;
    } table[] = {
        {1000, 700, 1, 20, false, {1, 0, 20, 20, false}},
        {933, 595, 3, 0, false, {3, 0, 0, 0, false}},
        {1920, 1080, 2, 40, true, {1, 493, 242, 0, true}},
        {2000, 1300, 1, 20, true, {2, 67, 55, 0, true}},
        {800, 600, 1, 20, true, {1, 0, 2, 0, true}},
    };
    for (const auto& row : table) {
        const ClientPlacement p = placeClient(row.width, row.height, row.zoom, row.bar, row.fullscreen);
        EXPECT_EQ(p.zoom, row.want.zoom) << row.width << " x " << row.height;
        EXPECT_EQ(p.left, row.want.left) << row.width << " x " << row.height;
        EXPECT_EQ(p.top, row.want.top) << row.width << " x " << row.height;
        EXPECT_EQ(p.barHeight, row.want.barHeight) << row.width << " x " << row.height;
        // The surround is black on a screen and white in a window.
        EXPECT_EQ(p.surround(), row.fullscreen ? kBlack : kWhite);
    }
}

// Each window pixel is counted once for every side rectangle that holds it. Every pixel below the
// bar and outside the picture must be counted exactly once, and pixels of the bar or the picture
// never, so the sides neither overlap nor leave gaps.
TEST(ClientArea, TheSurroundCoversTheWindowOutsideThePictureAndTheBarOnce) {
    for (const auto& [width, height, zoom, bar, fullscreen] :
         {std::tuple{1000, 700, 1, 20, false}, std::tuple{2000, 1300, 1, 0, true}, std::tuple{1900, 1300, 2, 40, false},
          std::tuple{1920, 1080, 1, 0, true}}) {
        const ClientPlacement p = placeClient(width, height, zoom, bar, fullscreen);
        const auto sides = aroundPicture(p, width, height);
        Surface covered(width, height, 0);
        for (const Rect& side : sides)
            for (int y = side.y; y < side.y + side.h; ++y)
                for (int x = side.x; x < side.x + side.w; ++x) covered.set(x, y, covered.at(x, y) + 1);
        const Rect picture = p.picture();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool outside = y >= p.barHeight && !picture.contains(x, y);
                ASSERT_EQ(covered.at(x, y), outside ? 1u : 0u) << x << ", " << y << " of " << width << " x " << height;
            }
    }
}

// The match is started and the figures and timer are run for nine passes, so the scene has moving
// parts to compose.
struct Bands : ::testing::Test {
    HeadlessPlatform platform;
    Form1 form{platform, decodedPictures()};
    // With no text rasterizer, captions are not drawn, which keeps the comparison to pixels alone.
    Compositor compositor{nullptr};

    void SetUp() override {
        form.Form_Load();
        form.MenuC1_Click();
        form.keyDown(vk::Space);
        for (int i = 0; i < 9; ++i) {
            form.animateFigures();
            form.timerTick(TimerId::Timer1);
        }
    }
};

TEST_F(Bands, ComposedBandByBandTheyAreThePictureTheCompositorMakes) {
    for (const int zoom : {1, 2, 3}) {
        // Each zoom starts from nothing seen, so the whole picture is due again.
        compositor.forgetSeen();
        ChangedAreas changes(compositor);
        const ClientPlacement p = placeClient(kClientWidth * zoom + 50, kClientHeight * zoom + 60, zoom, 20, false);
        compositor.setZoom(zoom);
        form.scene.refreshPending = true;
        // Taking the changes must clear the pending refresh flag.
        changes.take(form.scene);
        EXPECT_FALSE(form.scene.refreshPending);
        ASSERT_TRUE(changes.due());
        // The window starts black, so any pixel a band misses shows up in the comparison below.
        Surface window(kClientWidth * zoom + 50, kClientHeight * zoom + 60, kBlack);
        int bands = 0;
        const std::vector<Rect> composed =
            changes.compose(form.scene, p, Rect{0, 0, window.width(), window.height()}, [&](const Surface& band, int x, int y) {
                // Bands are at most 8 × zoom rows high.
                EXPECT_LE(band.height(), 8 * zoom);
                ++bands;
                for (int j = 0; j < band.height(); ++j)
                    for (int i = 0; i < band.width(); ++i) window.set(x + i, y + j, band.at(i, j));
            });
        EXPECT_FALSE(changes.due());
        const std::vector<Rect> all{p.picture()};
        EXPECT_EQ(composed, all);
        // Ceiling division: a 100-row picture at zoom 2 needs (200 + 15) / 16 = 13 bands.
        EXPECT_EQ(bands, (kClientHeight * zoom + 8 * zoom - 1) / (8 * zoom));
        Surface whole(kClientWidth * zoom, kClientHeight * zoom);
        compositor.composeArea(form.scene, Rect{0, 0, whole.width(), whole.height()}, whole);
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                ASSERT_EQ(window.at(p.left + x, p.top + y), whole.at(x, y)) << "zoom " << zoom << " at " << x << ", " << y;
    }
}

// With zoom 2 and a 40-row bar, the first change becomes {200, 240, 600, 400} in the window and is
// clipped at 700 x 500 to {200, 240, 500, 260}. The second lands at x 1000, past the window, and
// is dropped.
TEST_F(Bands, OnlyWhatTheWindowShowsIsComposed) {
    ChangedAreas changes(compositor);
    compositor.setZoom(2);
    const ClientPlacement p = placeClient(700, 500, 2, 40, false);
    changes.add(Rect{100, 100, 300, 200});  // reaches past the window's right edge at zoom 2
    changes.add(Rect{500, 400, 10, 10});    // wholly beyond it
    const std::vector<Rect> composed =
        changes.compose(form.scene, p, Rect{0, 0, 700, 500}, [&](const Surface& band, int x, int y) {
            EXPECT_LE(x + band.width(), 700);
            EXPECT_LE(y + band.height(), 500);
        });
    const std::vector<Rect> shown{Rect{200, 240, 500, 260}};
    EXPECT_EQ(composed, shown);
    EXPECT_FALSE(changes.due());
}

// A lost window may be redrawn only with a scene, no refresh pending and a true second argument.
TEST(ClientArea, WhatTheWindowLostWaitsForAPendingPresent) {
    Scene scene;
    EXPECT_FALSE(mayRedrawLost(nullptr, true));
    scene.refreshPending = true;
    EXPECT_FALSE(mayRedrawLost(&scene, true));
    scene.refreshPending = false;
    EXPECT_TRUE(mayRedrawLost(&scene, true));
    EXPECT_FALSE(mayRedrawLost(&scene, false));
}

}  // namespace
}  // namespace br
