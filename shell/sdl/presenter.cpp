#include "shell/sdl/presenter.h"

#include <SDL.h>

#include <algorithm>

#include "shell/sdl/menu_bar.h"
#include "shell/sdl/pixel_format.h"

namespace br {
namespace {

// The part of r inside the window surface. X refuses (and SDL then exits) a put of pixels
// beyond the shared image, and the user may make the window as small as they like.
Rect clipToSurface(const Rect& r, const SDL_Surface* surface) {
    return intersection(r, Rect{0, 0, surface->w, surface->h});
}

SDL_Rect sdlRect(const Rect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

// Copies a whole surface to (dx, dy) of the window surface, clipped to it.
void blit(const Surface& src, int dx, int dy, SDL_Surface* dst) {
    const Rect on = clipToSurface(Rect{dx, dy, src.width(), src.height()}, dst);
    if (on.empty()) return;
    auto* pixels = static_cast<Uint8*>(dst->pixels);
    for (int y = on.y; y < on.y + on.h; ++y)
        convertRow(src.row(y - dy) + (on.x - dx), on.w, dst->format,
                   pixels + static_cast<size_t>(y) * dst->pitch + static_cast<size_t>(on.x) * dst->format->BytesPerPixel);
}

}  // namespace

Presenter::Presenter(Compositor& compositor, MenuBar& menu, int zoom, bool fullscreen)
    : compositor_(compositor), menu_(menu), windowZoom_(zoom), fullscreen_(fullscreen), changes_(compositor) {
    const Rect box = menu_.dropDownRect();
    dropDown_ = Surface(box.w, box.h, kWhite);
}

void Presenter::menuChanged() {
    barStale_ = true;
    if (fullscreen_) return;
    // The client pixels the drop-down covers, whole pixels of the game.
    const Rect box = menu_.dropDownRect();
    const int z = windowZoom_, barHeight = menu_.height();
    const int top = std::max((box.y - barHeight) / z, 0);
    const int bottom = std::min((box.y + box.h - barHeight + z - 1) / z, kClientHeight);
    const int left = std::max(box.x / z, 0), right = std::min((box.x + box.w + z - 1) / z, kClientWidth);
    if (right > left && bottom > top) changes_.add(Rect{left, top, right - left, bottom - top});
}

void Presenter::repaint(SDL_Window* window, const Scene& scene) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    if (surface != surfaceSeen_) surfaceLost_ = true;
    surfaceSeen_ = surface;
    if (surfaceLost_) {
        placement_ = placeClient(surface->w, surface->h, windowZoom_, fullscreen_ ? 0 : menu_.height(), fullscreen_);
        compositor_.setZoom(placement_.zoom);
    }
    const bool withBar = !fullscreen_;
    std::vector<SDL_Rect> sent;
    if (surfaceLost_) {
        changes_.addAll();
        barStale_ = true;
        const Color around = placement_.surround();
        const Uint32 pixel = SDL_MapRGB(surface->format, around & 0xFF, (around >> 8) & 0xFF, (around >> 16) & 0xFF);
        for (const Rect& side : aroundPicture(placement_, surface->w, surface->h)) {
            const SDL_Rect r = sdlRect(clipToSurface(side, surface));
            if (r.w > 0 && r.h > 0) SDL_FillRect(surface, &r, pixel);
        }
    }
    const bool drawBar = withBar && (barStale_ || bar_.width() != surface->w);
    if (drawBar) {
        if (bar_.width() != surface->w || bar_.height() != menu_.height())
            bar_ = Surface(surface->w, menu_.height(), kWhite);
        menu_.drawBar(bar_);
    }
    barStale_ = false;

    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (drawBar) {
        blit(bar_, 0, 0, surface);
        const Rect strip = clipToSurface(Rect{0, 0, surface->w, menu_.height()}, surface);
        if (!strip.empty()) sent.push_back(sdlRect(strip));
    }
    // Only what the window can show is composed and sent: a window made smaller than the
    // client area gets its new size in full when it grows again (a new surface).
    const Rect box = menu_.dropDownRect();
    bool underMenu = false;
    for (const Rect& onWindow : changes_.compose(scene, placement_, Rect{0, 0, surface->w, surface->h},
                                                 [surface](const Surface& band, int x, int y) { blit(band, x, y, surface); })) {
        sent.push_back(sdlRect(onWindow));
        underMenu = underMenu || !intersection(onWindow, box).empty();
    }
    if (withBar && menu_.isOpen() && underMenu) {
        menu_.drawDropDown(dropDown_);
        blit(dropDown_, box.x, box.y, surface);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (surfaceLost_ || exposed_) SDL_UpdateWindowSurface(window);
    else if (!sent.empty()) SDL_UpdateWindowSurfaceRects(window, sent.data(), static_cast<int>(sent.size()));
    surfaceLost_ = false;
    exposed_ = false;
}

}  // namespace br
