// The pictures are read through their palettes; every pixel must be what SDL's own
// conversion to 32 bits makes of it, whether kept as pixels or as runs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "shell/embedded_assets.h"
#include "shell/embedded_pictures.h"

namespace br {
namespace {

// Each of the three embedded BMPs is loaded again with SDL and converted to a packed 32-bit
// format, and every decoded pixel is compared with SDL's result, so the test passes only where the
// decoder and SDL agree on every pixel of every picture.
TEST(PicturePalette, EveryPixelAsSdlsConversionGivesIt) {
    Pictures p;
    std::string error;
    ASSERT_TRUE(readEmbeddedPictures(p, error)) << error;
    for (auto [name, decoded] : {std::pair<const char*, const Surface*>{"background.bmp", &p.background},
                                 {"sprites.bmp", &p.spriteSheet}, {"net.bmp", &p.net}}) {
        const EmbeddedFile f = embeddedAsset(name);
        // Passing 1 as the second argument lets SDL close the memory stream after loading. The
        // asset size is narrowed to int, as the stream call takes it.
        SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(f.data, static_cast<int>(f.size)), 1);
        ASSERT_NE(loaded, nullptr) << name;
        // EXPECT rather than ASSERT: a picture stored in another format is reported but still
        // compared pixel by pixel.
        EXPECT_EQ(loaded->format->format, SDL_PIXELFORMAT_INDEX8) << name << " is read through its palette";
        SDL_Surface* abgr = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_EQ(decoded->width(), abgr->w);
        ASSERT_EQ(decoded->height(), abgr->h);
        for (int y = 0; y < abgr->h; ++y)
            for (int x = 0; x < abgr->w; ++x) {
                // The pitch counts bytes per row and may exceed width times four, so the row start
                // is found in bytes before the row is indexed as 32-bit pixels.
                const Uint32 want = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(abgr->pixels) + y * abgr->pitch)[x];
                // Masking keeps the low three bytes and drops SDL's alpha byte, so 0xFF123456 from
                // SDL is compared as 0x123456.
                ASSERT_EQ(decoded->at(x, y), want & 0xFFFFFF) << name << " " << x << "," << y;
            }
        SDL_FreeSurface(abgr);
    }
}

// The overload that takes a RunPicture leaves the plain background empty and yields it as runs
// instead; drawing those runs must rebuild the plain decode, and the other pictures must come out
// unchanged.
TEST(PicturePalette, TheBackgroundDecodedAsRunsIsTheSamePicture) {
    Pictures plain, others;
    RunPicture runs;
    std::string error;
    ASSERT_TRUE(readEmbeddedPictures(plain, error)) << error;
    ASSERT_TRUE(readEmbeddedPictures(others, runs, error)) << error;
    EXPECT_TRUE(others.background.empty());
    ASSERT_EQ(runs.width(), plain.background.width());
    ASSERT_EQ(runs.height(), plain.background.height());
    // Pixels the runs leave undrawn stay black, so a gap passes only where the plain background is
    // itself black there.
    Surface drawn(runs.width(), runs.height(), kBlack);
    runs.drawInto(drawn, 0, 0);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) ASSERT_EQ(drawn.at(x, y), plain.background.at(x, y)) << x << "," << y;
    for (int y = 0; y < plain.spriteSheet.height(); ++y)
        for (int x = 0; x < plain.spriteSheet.width(); ++x) ASSERT_EQ(others.spriteSheet.at(x, y), plain.spriteSheet.at(x, y));
    for (int i = 0; i < kIconCount; ++i) EXPECT_EQ(others.icons[i].pixels, plain.icons[i].pixels);
}

}  // namespace
}  // namespace br
