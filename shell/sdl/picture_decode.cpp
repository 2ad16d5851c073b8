/*
 * Turns the BMP and ICO files embedded in the program into the game's Surface, RunPicture and Icon
 * values. loadEmbedded wraps a file's bytes in an SDL_RWops and hands them to one of the two
 * loaders. Paletted bitmaps take a fast path that reads each index through the palette. Anything
 * else goes through decode, which converts it to ABGR8888 before its pixels are copied out. Both
 * decodePictures overloads decode the background first and then the sprites, the net and the icons
 * in that order, stopping at the first failure with `error` naming that picture.
 */
#include "shell/sdl/picture_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "shell/embedded_assets.h"

namespace br {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SurfaceFree>;

using Loader = SDL_Surface* (*)(SDL_RWops*);

// Both loaders take ownership of rw. SDL_LoadBMP_RW closes it because its second argument is 1,
// while IMG_LoadICO_RW leaves it open, so loadIco closes it itself.
SDL_Surface* loadBmp(SDL_RWops* rw) { return SDL_LoadBMP_RW(rw, 1); }
SDL_Surface* loadIco(SDL_RWops* rw) {
    SDL_Surface* s = IMG_LoadICO_RW(rw);
    SDL_RWclose(rw);
    return s;
}

// One embedded file as SDL reads it, in the file's own format; null when it is not built
// in or cannot be read.
SdlSurface loadEmbedded(const char* name, Loader load) {
    EmbeddedFile file = embeddedAsset(name);
    if (!file.data) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(file.data, static_cast<int>(file.size));
    return SdlSurface(rw ? load(rw) : nullptr);
}

// Decodes one embedded file into 32-bit pixels laid out so that a Uint32 reads
// 0xAABBGGRR, which is the game's colour order with alpha on top.
SdlSurface decode(const char* name, Loader load, std::string& error) {
    // Checking for the file first lets a missing file be reported apart from one that SDL cannot
    // read.
    if (!embeddedAsset(name).data) {
        error = std::string(name) + ": not built into the program";
        return nullptr;
    }
    SdlSurface loaded = loadEmbedded(name, load);
    if (!loaded) {
        error = std::string(name) + ": " + SDL_GetError();
        return nullptr;
    }
    SdlSurface abgr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    if (!abgr) error = std::string(name) + ": " + SDL_GetError();
    return abgr;
}

Uint32 pixelAt(const SDL_Surface* s, int x, int y) {
    // Rows start every `pitch` bytes, which can exceed w * 4, so a row's address comes from pitch
    // and not from the width.
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    return reinterpret_cast<const Uint32*>(row)[x];
}

// A picture with a palette (ours all have one) is looked up in it directly: the colours
// SDL's conversion gives, without a second, 32-bit copy of the picture on the way.
bool fromPalette(const SDL_Surface* s, Surface& out) {
    const SDL_Palette* palette = s->format->palette;
    if (s->format->format != SDL_PIXELFORMAT_INDEX8 || !palette) return false;
    Surface pixels(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        const Uint8* src = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        Color* dst = pixels.row(y);
        for (int x = 0; x < s->w; ++x) {
            // Returning here leaves `out` untouched, because it is only assigned at the end; the
            // caller then decodes the whole picture again through SDL.
            if (src[x] >= palette->ncolors) return false;  // left to SDL's own conversion
            const SDL_Color c = palette->colors[src[x]];
            dst[x] = bgr(c.r, c.g, c.b);
        }
    }
    out = std::move(pixels);
    return true;
}

bool decodeBitmap(const char* name, Surface& out, std::string& error) {
    SdlSurface loaded = loadEmbedded(name, loadBmp);
    // A surface that must be locked is not read directly, so only an unlocked paletted bitmap
    // takes the fast path. On the fallback the file is loaded a second time, inside decode.
    if (loaded && !SDL_MUSTLOCK(loaded.get()) && fromPalette(loaded.get(), out)) return true;
    SdlSurface s = decode(name, loadBmp, error);
    if (!s) return false;
    SDL_LockSurface(s.get());
    out = Surface(s->w, s->h);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) out.set(x, y, pixelAt(s.get(), x, y) & 0xFFFFFF);
    SDL_UnlockSurface(s.get());
    return true;
}

// The background as runs, read through its palette when it has one (as ours does).
bool decodeRuns(const char* name, RunPicture& out, std::string& error) {
    SdlSurface s = loadEmbedded(name, loadBmp);
    const SDL_Palette* palette = s ? s->format->palette : nullptr;
    if (s && !SDL_MUSTLOCK(s.get()) && s->format->format == SDL_PIXELFORMAT_INDEX8 && palette) {
        bool inRange = true;
        for (int y = 0; y < s->h && inRange; ++y) {
            const Uint8* row = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
            // One index beyond the palette in any row sends the whole picture to decodeBitmap
            // below.
            inRange = *std::max_element(row, row + s->w) < palette->ncolors;
        }
        if (inRange && s->w > 0) {
            // The palette is turned into game colours once, so the runs can be built from raw
            // indexes by table lookup.
            std::vector<Color> colours(static_cast<size_t>(palette->ncolors));
            for (int i = 0; i < palette->ncolors; ++i)
                colours[static_cast<size_t>(i)] = bgr(palette->colors[i].r, palette->colors[i].g, palette->colors[i].b);
            out = RunPicture(s->w, s->h, static_cast<const uint8_t*>(s->pixels), static_cast<size_t>(s->pitch),
                             colours.data(), palette->ncolors);
            return true;
        }
    }
    Surface pixels;
    // Without the palette path the picture is decoded to full pixels first, and the runs are made
    // from those.
    if (!decodeBitmap(name, pixels, error)) return false;
    out = RunPicture(pixels);
    return true;
}

bool decodeIcon(const char* name, Icon& out, std::string& error) {
    SdlSurface s = decode(name, loadIco, error);
    if (!s) return false;
    SDL_LockSurface(s.get());
    out.width = s->w;
    out.height = s->h;
    out.pixels.assign(static_cast<size_t>(s->w) * s->h, 0);
    out.opaque.assign(out.pixels.size(), 0);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = pixelAt(s.get(), x, y);
            size_t i = static_cast<size_t>(y) * s->w + x;
            out.pixels[i] = p & 0xFFFFFF;
            // Any nonzero alpha counts as opaque, so a half-transparent pixel with alpha 0x80 is
            // drawn like a solid one.
            out.opaque[i] = (p >> 24) != 0;
        }
    SDL_UnlockSurface(s.get());
    return true;
}

}  // namespace

namespace {

// Each file's position here is the index of its icon in out.icons.
constexpr const char* kIconFiles[kIconCount] = {
    "arrow_down.ico", "arrow_up.ico", "arrow_left.ico",     "arrow_right.ico",
    "red_down.ico",   "red_up.ico",   "serve_computer.ico", "serve_player.ico"};

// On failure, the pictures decoded before the failing one stay in `out`.
bool decodeTheRest(Pictures& out, std::string& error) {
    if (!decodeBitmap("sprites.bmp", out.spriteSheet, error)) return false;
    if (!decodeBitmap("net.bmp", out.net, error)) return false;
    for (int i = 0; i < kIconCount; ++i)
        if (!decodeIcon(kIconFiles[i], out.icons[i], error)) return false;
    return true;
}

}  // namespace

bool decodePictures(Pictures& out, std::string& error) {
    return decodeBitmap("background.bmp", out.background, error) && decodeTheRest(out, error);
}

bool decodePictures(Pictures& out, RunPicture& background, std::string& error) {
    return decodeRuns("background.bmp", background, error) && decodeTheRest(out, error);
}

}  // namespace br
