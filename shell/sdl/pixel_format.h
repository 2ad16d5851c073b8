// The game's 0x00BBGGRR pixels in whatever layout the window surface has.
#pragma once

#include <SDL_pixels.h>

#include "scene/color.h"

namespace br {

// Writes count pixels of src into dst, one row of a surface in format fmt (8, 16, 24 or
// 32 bits a pixel, any channel order).
void convertRow(const Color* src, int count, const SDL_PixelFormat* fmt, Uint8* dst);

}  // namespace br
