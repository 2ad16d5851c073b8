#include "shell/sdl/pixel_format.h"

#include <cstring>

namespace br {

void convertRow(const Color* src, int count, const SDL_PixelFormat* fmt, Uint8* dst) {
    const int bpp = fmt->BytesPerPixel;
    if (bpp == 4 && fmt->Rloss == 0 && fmt->Gloss == 0 && fmt->Bloss == 0 && fmt->Rshift == 16 &&
        fmt->Gshift == 8 && fmt->Bshift == 0) {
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
    if (bpp == 4 && fmt->Rloss == 0 && fmt->Gloss == 0 && fmt->Bloss == 0) {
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
    for (int x = 0; x < count; ++x) {
        const Uint32 p = SDL_MapRGB(fmt, red(src[x]), green(src[x]), blue(src[x]));
        if (bpp == 2) {
            const Uint16 p16 = static_cast<Uint16>(p);
            std::memcpy(dst + x * 2, &p16, 2);
        } else if (bpp == 4) {
            std::memcpy(dst + x * 4, &p, 4);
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
