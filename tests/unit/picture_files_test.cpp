// Our own reader of the bitmap and icon formats gives what independent readers give, pixel
// for pixel: SDL's for the bitmaps, ImageMagick's for the icons. Every build reads the
// pictures with ours, so this is where the beach is held to the files.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "scene/picture_files.h"
#include "scene/pictures.h"
#include "shell/embedded_assets.h"

namespace br {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes embedded(const char* name) {
    EmbeddedFile f = embeddedAsset(name);
    EXPECT_NE(f.data, nullptr) << name;
    return f.data ? Bytes(f.data, f.data + f.size) : Bytes();
}

void expectSamePixels(const Surface& ours, const Surface& sdl, const std::string& what) {
    ASSERT_EQ(ours.width(), sdl.width()) << what;
    ASSERT_EQ(ours.height(), sdl.height()) << what;
    for (int y = 0; y < sdl.height(); ++y)
        for (int x = 0; x < sdl.width(); ++x)
            ASSERT_EQ(ours.at(x, y), sdl.at(x, y)) << what << " at " << x << "," << y;
}

// SDL's own reading of a bitmap in memory, as 0x00BBGGRR.
Surface sdlBitmap(const Bytes& file) {
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    EXPECT_NE(loaded, nullptr) << SDL_GetError();
    if (!loaded) return {};
    SDL_Surface* abgr = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    Surface out(abgr->w, abgr->h);
    for (int y = 0; y < abgr->h; ++y)
        for (int x = 0; x < abgr->w; ++x) {
            uint32_t p;
            std::memcpy(&p, static_cast<uint8_t*>(abgr->pixels) + y * abgr->pitch + x * 4, 4);
            out.set(x, y, p & 0xFFFFFF);
        }
    SDL_FreeSurface(abgr);
    return out;
}

TEST(PictureFiles, BitmapsMatchSdlPixelForPixel) {
    for (const char* name : {"background.bmp", "sprites.bmp", "net.bmp"}) {
        const Bytes file = embedded(name);
        Surface ours;
        std::string error;
        ASSERT_TRUE(readBitmap(file.data(), file.size(), ours, error)) << name << ": " << error;
        expectSamePixels(ours, sdlBitmap(file), name);
    }
}

// ImageMagick's reading of an icon file: 8-bit RGBA rows, top-down.
Bytes imageMagickRgba(const std::string& path) {
    const std::string command = "convert '" + path + "[0]' -depth 8 rgba:- 2>/dev/null";
    Bytes out;
    std::FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;
    if (!pipe) return out;
    uint8_t buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.insert(out.end(), buffer, buffer + n);
    EXPECT_EQ(pclose(pipe), 0) << command << " (ImageMagick comes with scripts/setup.sh --test)";
    return out;
}

TEST(PictureFiles, IconsMatchImageMagickPixelForPixelWithTheirMasks) {
    constexpr const char* kFiles[kIconCount] = {
        "arrow_down.ico", "arrow_up.ico", "arrow_left.ico",     "arrow_right.ico",
        "red_down.ico",   "red_up.ico",   "serve_computer.ico", "serve_player.ico"};
    for (const char* name : kFiles) {
        const Bytes file = embedded(name);
        Icon ours;
        std::string error;
        ASSERT_TRUE(readIcon(file.data(), file.size(), ours, error)) << name << ": " << error;
        const Bytes rgba = imageMagickRgba(std::string(BEACHRALLY_SOURCE_DIR "/assets/") + name);
        ASSERT_EQ(rgba.size(), static_cast<size_t>(ours.width) * ours.height * 4) << name;
        for (size_t p = 0; p < ours.pixels.size(); ++p) {
            const uint8_t* theirs = &rgba[p * 4];
            ASSERT_EQ(ours.opaque[p] != 0, theirs[3] != 0) << name << " pixel " << p;
            // Only what shows must agree; under the mask the stored colour is nobody's business.
            if (ours.opaque[p]) {
                ASSERT_EQ(ours.pixels[p], bgr(theirs[0], theirs[1], theirs[2])) << name << " pixel " << p;
            }
        }
    }
}

// A small 6 x 4 RLE8 picture that uses every kind of code: runs, a literal stretch with its
// padding byte, a move up from the middle of a row, and pixels never written (index 0).
Bytes rleFixture() {
    const Bytes codes = {
        3, 1, 3, 2,              // bottom row: 1 1 1 2 2 2
        0, 0,                    // end of line
        0, 3, 4, 5, 6, 0,        // literal 4 5 6, padded
        1, 7,                    // then 7
        0, 2, 0, 1,              // move up one row, staying at column 4
        2, 3, 0, 0,              // 3 3, end of line
        1, 4,                    // top row: 4, then the picture ends
        0, 1};
    Bytes f = {'B', 'M'};
    auto put32 = [&f](uint32_t v) { for (int i = 0; i < 4; ++i) f.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto put16 = [&f](uint32_t v) { for (int i = 0; i < 2; ++i) f.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    const uint32_t headers = 14 + 40 + 8 * 4;
    put32(headers + static_cast<uint32_t>(codes.size()));
    put32(0);
    put32(headers);
    put32(40);
    put32(6);
    put32(4);
    put16(1);
    put16(8);
    put32(1);
    put32(static_cast<uint32_t>(codes.size()));
    put32(2835);
    put32(2835);
    put32(8);
    put32(0);
    for (uint32_t i = 0; i < 8; ++i) put32((i * 0x20u) << 16 | (0xFF - i * 0x10u) << 8 | (i * 0x11u));
    f.insert(f.end(), codes.begin(), codes.end());
    return f;
}

TEST(PictureFiles, RunLengthCodesMatchSdl) {
    const Bytes file = rleFixture();
    Surface ours;
    std::string error;
    ASSERT_TRUE(readBitmap(file.data(), file.size(), ours, error)) << error;
    expectSamePixels(ours, sdlBitmap(file), "RLE fixture");
    IndexedPicture indexed;
    ASSERT_TRUE(readBitmap(file.data(), file.size(), indexed, error)) << error;
    const std::vector<uint8_t> expected = {4, 0, 0, 0, 0, 0,   // top row
                                           0, 0, 0, 0, 3, 3,
                                           4, 5, 6, 7, 0, 0,
                                           1, 1, 1, 2, 2, 2};  // bottom row
    EXPECT_EQ(indexed.indices, expected);
}

TEST(PictureFiles, BrokenFilesAreRefusedWithAReason) {
    const Bytes bitmap = embedded("sprites.bmp");
    const Bytes rle = rleFixture();
    const Bytes icon = embedded("arrow_up.ico");
    auto changed = [](Bytes b, size_t at, uint8_t v) { b[at] = v; return b; };
    auto cut = [](const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)); };
    struct Case { const char* what; Bytes file; bool icon; };
    const Case cases[] = {
        {"empty", {}, false},
        {"bitmap header only", cut(bitmap, 54), false},
        {"bitmap pixels cut short", cut(bitmap, bitmap.size() - 1), false},
        {"24-bit bitmap", changed(bitmap, 28, 24), false},
        {"unknown compression", changed(bitmap, 30, 2), false},
        {"zero width", changed(changed(bitmap, 18, 0), 19, 0), false},
        {"run-length end missing", cut(rle, rle.size() - 2), false},
        {"run past the row", changed(rle, 14 + 40 + 32, 9), false},
        {"pixel outside a palette of 8", changed(rle, 14 + 40 + 32 + 7, 200), false},
        {"icon cut short", cut(icon, icon.size() - 1), true},
        {"icon of 32 bits", changed(icon, 22 + 14, 32), true},
        {"not an icon", changed(icon, 2, 2), true},
    };
    for (const Case& c : cases) {
        std::string error;
        bool ok;
        if (c.icon) {
            Icon out;
            ok = readIcon(c.file.data(), c.file.size(), out, error);
        } else {
            Surface out;
            ok = readBitmap(c.file.data(), c.file.size(), out, error);
        }
        EXPECT_FALSE(ok) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace br
