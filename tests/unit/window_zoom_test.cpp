// The window's zoom, decided once for every desktop window: the zoom a whole screen gets,
// the largest whose window fits, what BEACHRALLY_ZOOM names, the zoom keys and the width the
// rules read.
#include "shell/desktop/window_zoom.h"

#include <gtest/gtest.h>

TEST(Presenter, FullscreenTakesTheLargestWholeZoomThatFits) {
    const struct {
        int width, height, zoom;
    } table[] = {
        {2560, 1600, 2}, {1920, 1080, 1}, {3840, 2160, 3}, {7680, 4320, 4}, {15360, 8640, 4},
        {1866, 1190, 2}, {1865, 1190, 1}, {1866, 1189, 1}, {2799, 1785, 3}, {800, 600, 1}, {1, 1, 1},
    };
    for (const auto& row : table)
        EXPECT_EQ(br::zoomToFill(row.width, row.height), row.zoom) << row.width << " x " << row.height;
}

TEST(WindowZoom, TheLargestWindowThatFitsCountsItsFrameAndItsMenuBar) {
    // The SDL window's allowance (a frame of 16 x 48, its own bar of 20 rows a zoom), and a
    // Windows frame with a menu bar that keeps its height.
    const br::WindowOverhead drawnBar{16, 48, 20}, nativeBar{16, 59, 0};
    const struct {
        int width, height;
        br::WindowOverhead overhead;
        int zoom;
    } table[] = {
        {1920, 1080, drawnBar, 1}, {1882, 1278, drawnBar, 2}, {1881, 1278, drawnBar, 1},
        {1882, 1277, drawnBar, 1}, {2815, 1893, drawnBar, 3}, {3748, 2508, drawnBar, 4},
        {99999, 99999, drawnBar, 4}, {1882, 1249, nativeBar, 2}, {1882, 1248, nativeBar, 1},
        {2815, 1844, nativeBar, 3}, {100, 100, nativeBar, 1},
    };
    for (const auto& row : table)
        EXPECT_EQ(br::largestZoomThatFits(row.width, row.height, row.overhead), row.zoom)
            << row.width << " x " << row.height;
    EXPECT_EQ(br::outerWidth(2, drawnBar), 1882);
    EXPECT_EQ(br::outerHeight(2, drawnBar), 1278);
}

TEST(WindowZoom, OnlyADigitFromOneToFourNamesAZoom) {
    const struct {
        const char* text;
        int zoom;
    } table[] = {{"1", 1}, {"2", 2}, {"4", 4}, {"0", 0}, {"5", 0}, {"12", 0}, {"2x", 0}, {"x", 0}, {" 2", 0},
                 {"", 0}, {nullptr, 0}};
    for (const auto& row : table) EXPECT_EQ(br::zoomNamed(row.text), row.zoom) << (row.text ? row.text : "null");
}

TEST(WindowZoom, TheZoomKeysStayWithinWhatFits) {
    using K = br::WindowKey;
    // after 0: the key has nothing to do.
    const struct {
        K key;
        int zoom, atStart, fitting, after;
    } table[] = {
        {K::ZoomIn, 1, 1, 3, 2},  {K::ZoomIn, 3, 1, 3, 0},     {K::ZoomIn, 4, 4, 1, 0},
        {K::ZoomIn, 4, 1, 9, 0},  {K::ZoomIn, 1, 2, 1, 0},     {K::ZoomOut, 3, 3, 3, 2},
        {K::ZoomOut, 1, 1, 4, 0}, {K::ZoomAtStart, 1, 3, 1, 3}, {K::ZoomAtStart, 2, 2, 4, 2},
        {K::Fullscreen, 2, 1, 4, 0},
    };
    for (const auto& row : table)
        EXPECT_EQ(br::zoomAfter(row.key, row.zoom, row.atStart, row.fitting).value_or(0), row.after)
            << int(row.key) << " at " << row.zoom;
}

TEST(WindowZoom, TheRulesReadTheWidthInTheGamesPixels) {
    EXPECT_EQ(br::gameClientWidth(933, 1, false), 933);
    EXPECT_EQ(br::gameClientWidth(1866, 2, false), 933);
    EXPECT_EQ(br::gameClientWidth(1200, 2, false), 600);
    EXPECT_EQ(br::gameClientWidth(1201, 2, false), 600);
    EXPECT_EQ(br::gameClientWidth(500, 3, false), 166);
    EXPECT_EQ(br::gameClientWidth(3840, 3, true), 933);
    EXPECT_EQ(br::gameClientWidth(1280, 1, true), 933);
}
