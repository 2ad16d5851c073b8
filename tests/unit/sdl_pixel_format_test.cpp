// The game's 0x00BBGGRR pixels written into window surfaces of every layout X11 hands out:
// red must stay red and blue blue, whatever the order and depth.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <vector>

#include "shell/sdl/pixel_format.h"

namespace {

struct Rgb {
    Uint8 r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Reads pixel x of a converted row back through SDL's own description of the format.
Rgb readBack(const std::vector<Uint8>& row, int x, const SDL_PixelFormat* fmt) {
    const int bpp = fmt->BytesPerPixel;
    Uint32 value = 0;
    for (int i = 0; i < bpp; ++i) value |= static_cast<Uint32>(row[static_cast<size_t>(x) * bpp + i]) << (8 * i);
    Rgb c{};
    SDL_GetRGB(value, fmt, &c.r, &c.g, &c.b);
    return c;
}

// What an exact colour becomes in a format with fewer bits a channel.
Rgb expected(br::Color c, const SDL_PixelFormat* fmt) {
    Rgb out{};
    SDL_GetRGB(SDL_MapRGB(fmt, br::red(c), br::green(c), br::blue(c)), fmt, &out.r, &out.g, &out.b);
    return out;
}

}  // namespace

TEST(PixelFormat, EveryDepthKeepsRedAndBlueApart) {
    // Pure red, green and blue, white, black, and colours whose channels all differ.
    const std::array<br::Color, 8> colours = {br::bgr(0xFF, 0, 0), br::bgr(0, 0xFF, 0), br::bgr(0, 0, 0xFF),
                                              br::kWhite, br::kBlack, br::bgr(0x80, 0xFF, 0xFF),
                                              br::bgr(0x40, 0xC0, 0xFF), br::bgr(0x12, 0x34, 0xF6)};
    const Uint32 formats[] = {SDL_PIXELFORMAT_RGB565,   SDL_PIXELFORMAT_BGR565,   SDL_PIXELFORMAT_RGB555,
                              SDL_PIXELFORMAT_RGB24,    SDL_PIXELFORMAT_BGR24,    SDL_PIXELFORMAT_RGB888,
                              SDL_PIXELFORMAT_BGR888,   SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA8888,
                              SDL_PIXELFORMAT_ABGR8888};
    for (Uint32 f : formats) {
        SDL_PixelFormat* fmt = SDL_AllocFormat(f);
        ASSERT_NE(fmt, nullptr) << SDL_GetPixelFormatName(f);
        std::vector<Uint8> row(colours.size() * fmt->BytesPerPixel + 1, 0xAA);
        br::convertRow(colours.data(), static_cast<int>(colours.size()), fmt, row.data());
        for (size_t x = 0; x < colours.size(); ++x) {
            const Rgb want = expected(colours[x], fmt);
            const Rgb got = readBack(row, static_cast<int>(x), fmt);
            EXPECT_EQ(got, want) << SDL_GetPixelFormatName(f) << " pixel " << x << ": got " << int(got.r) << ","
                                 << int(got.g) << "," << int(got.b);
        }
        // Pure red reads back as red at full strength with no blue, and the other way round.
        EXPECT_EQ(readBack(row, 0, fmt).r, 0xFF) << SDL_GetPixelFormatName(f);
        EXPECT_EQ(readBack(row, 0, fmt).b, 0) << SDL_GetPixelFormatName(f);
        EXPECT_EQ(readBack(row, 2, fmt).b, 0xFF) << SDL_GetPixelFormatName(f);
        EXPECT_EQ(readBack(row, 2, fmt).r, 0) << SDL_GetPixelFormatName(f);
        // Nothing is written past the row.
        EXPECT_EQ(row.back(), 0xAA) << SDL_GetPixelFormatName(f);
        // An alpha channel, where there is one, is opaque.
        if (fmt->Amask) {
            Uint32 value = 0;
            for (int i = 0; i < fmt->BytesPerPixel; ++i) value |= static_cast<Uint32>(row[i]) << (8 * i);
            EXPECT_EQ(value & fmt->Amask, fmt->Amask) << SDL_GetPixelFormatName(f);
        }
        SDL_FreeFormat(fmt);
    }
}

// Ten bits a channel (X's deep colour): each channel scaled to its width, red and blue in
// their own places.
TEST(PixelFormat, DeepColourScalesEachChannel) {
    SDL_PixelFormat* fmt = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB2101010);
    ASSERT_NE(fmt, nullptr);
    const br::Color colours[] = {br::bgr(0xFF, 0, 0), br::bgr(0, 0x80, 0), br::bgr(0, 0, 0xFF), br::bgr(1, 2, 3)};
    Uint32 row[4] = {};
    br::convertRow(colours, 4, fmt, reinterpret_cast<Uint8*>(row));
    auto field = [](Uint32 p, int shift) { return (p >> shift) & 0x3FF; };
    const struct {
        Uint32 r, g, b;
    } want[] = {{1023, 0, 0}, {0, (0x80 * 1023 + 127) / 255, 0}, {0, 0, 1023}, {4, 8, 12}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(field(row[i], 20), want[i].r) << i;
        EXPECT_EQ(field(row[i], 10), want[i].g) << i;
        EXPECT_EQ(field(row[i], 0), want[i].b) << i;
        EXPECT_EQ(row[i] >> 30, 3u) << "opaque " << i;
    }
    SDL_FreeFormat(fmt);
}
