#include "shell/sdl/pixel_format.h"

#include <cstring>

namespace br {
namespace {

Uint32 channelMax(Uint32 mask, int shift) { return mask >> shift; }

bool eightBitChannels(const SDL_PixelFormat* fmt) {
    return channelMax(fmt->Rmask, fmt->Rshift) == 0xFF && channelMax(fmt->Gmask, fmt->Gshift) == 0xFF &&
           channelMax(fmt->Bmask, fmt->Bshift) == 0xFF;
}

// v (0 to 255) in a channel of any width, rounded: SDL's own mapping assumes at most 8 bits
// a channel and gets deep-colour layouts (10 bits a channel) wrong.
Uint32 scaled(uint8_t v, Uint32 mask, int shift) {
    const Uint32 max = channelMax(mask, shift);
    return ((v * max + 127) / 255) << shift;
}

}  // namespace

void convertRow(const Color* src, int count, const SDL_PixelFormat* fmt, Uint8* dst) {
    const int bpp = fmt->BytesPerPixel;
    const bool eightBits = bpp == 4 && eightBitChannels(fmt);
    if (eightBits && fmt->Rshift == 16 && fmt->Gshift == 8 && fmt->Bshift == 0) {
        // X11's own 32-bit layout, 0x00RRGGBB: red and blue trade places, in a loop the
        // compiler turns into vector code (the first frame converts half a million pixels).
        Uint32* __restrict out = reinterpret_cast<Uint32*>(dst);
        const Color* __restrict in = src;
        const Uint32 opaque = fmt->Amask;
        for (int x = 0; x < count; ++x) {
            const Uint32 c = in[x];
            out[x] = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu) | opaque;
        }
        return;
    }
    if (eightBits) {
        // The usual case, 8 bits a channel in some order: shifts only.
        auto* out = reinterpret_cast<Uint32*>(dst);
        const Uint32 opaque = fmt->Amask;
        const int rs = fmt->Rshift, gs = fmt->Gshift, bs = fmt->Bshift;
        for (int x = 0; x < count; ++x) {
            const Color c = src[x];
            out[x] = (static_cast<Uint32>(red(c)) << rs) | (static_cast<Uint32>(green(c)) << gs) |
                     (static_cast<Uint32>(blue(c)) << bs) | opaque;
        }
        return;
    }
    if (bpp == 4) {
        auto* out = reinterpret_cast<Uint32*>(dst);
        for (int x = 0; x < count; ++x) {
            const Color c = src[x];
            out[x] = scaled(red(c), fmt->Rmask, fmt->Rshift) | scaled(green(c), fmt->Gmask, fmt->Gshift) |
                     scaled(blue(c), fmt->Bmask, fmt->Bshift) | fmt->Amask;
        }
        return;
    }
    for (int x = 0; x < count; ++x) {
        const Uint32 p = SDL_MapRGB(fmt, red(src[x]), green(src[x]), blue(src[x]));
        if (bpp == 2) {
            const Uint16 p16 = static_cast<Uint16>(p);
            std::memcpy(dst + x * 2, &p16, 2);
        } else if (bpp == 3) {
            dst[x * 3 + fmt->Rshift / 8] = red(src[x]);
            dst[x * 3 + fmt->Gshift / 8] = green(src[x]);
            dst[x * 3 + fmt->Bshift / 8] = blue(src[x]);
        } else {
            dst[x] = static_cast<Uint8>(p);
        }
    }
}

}  // namespace br
