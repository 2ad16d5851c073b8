#include "shell/sdl/presenter.h"

#include <SDL.h>

#include <algorithm>

#include "shell/menu_bar.h"
#include "shell/sdl/pixel_format.h"

namespace br {
namespace {

// Copies a whole surface to (dx, dy) of the window surface, clipped to it.
void blit(const Surface& src, int dx, int dy, SDL_Surface* dst) {
    const int x0 = std::max(dx, 0), x1 = std::min(dx + src.width(), dst->w);
    const int y0 = std::max(dy, 0), y1 = std::min(dy + src.height(), dst->h);
    if (x0 >= x1) return;
    auto* pixels = static_cast<Uint8*>(dst->pixels);
    for (int y = y0; y < y1; ++y)
        convertRow(src.row(y - dy) + (x0 - dx), x1 - x0, dst->format,
                   pixels + static_cast<size_t>(y) * dst->pitch + static_cast<size_t>(x0) * dst->format->BytesPerPixel);
}

// The part of r inside the window surface. X refuses (and SDL then exits) a put of pixels
// beyond the shared image, and the user may make the window as small as they like.
SDL_Rect clipToSurface(SDL_Rect r, const SDL_Surface* surface) {
    const int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, surface->w);
    const int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.h, surface->h);
    if (x1 <= x0 || y1 <= y0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Presenter::Presenter(Compositor& compositor, MenuBar& menu) : compositor_(compositor), menu_(menu) {
    const Rect box = menu_.dropDownRect();
    dropDown_ = Surface(box.w, box.h, kWhite);
}

void Presenter::menuChanged() {
    barStale_ = true;
    const Rect box = menu_.dropDownRect();
    const int top = std::max(box.y - MenuBar::kHeight, 0), bottom = std::min(box.y + box.h - MenuBar::kHeight, kClientHeight);
    const int left = std::max(box.x, 0), right = std::min(box.x + box.w, kClientWidth);
    if (right > left && bottom > top) dirty_.push_back(Rect{left, top, right - left, bottom - top});
}

void Presenter::repaint(SDL_Window* window, const Scene& scene) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    if (surface != surfaceSeen_) surfaceLost_ = true;
    surfaceSeen_ = surface;
    const Rect client{0, 0, kClientWidth, kClientHeight};
    std::vector<SDL_Rect> sent;
    if (surfaceLost_) {
        dirty_.assign(1, client);
        barStale_ = true;
        // Beyond the client area the window is its white background; the frame is never
        // scaled.
        const Uint32 white = SDL_MapRGB(surface->format, 0xFF, 0xFF, 0xFF);
        const int frameBottom = MenuBar::kHeight + kClientHeight;
        SDL_Rect right{kClientWidth, MenuBar::kHeight, std::max(0, surface->w - kClientWidth), kClientHeight};
        SDL_Rect below{0, frameBottom, surface->w, std::max(0, surface->h - frameBottom)};
        if (right.w > 0) SDL_FillRect(surface, &right, white);
        if (below.h > 0) SDL_FillRect(surface, &below, white);
    }
    const bool drawBar = barStale_ || bar_.width() != surface->w;
    if (drawBar) {
        if (bar_.width() != surface->w) bar_ = Surface(surface->w, MenuBar::kHeight, kWhite);
        menu_.drawBar(bar_);
        barStale_ = false;
    }

    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (drawBar) {
        blit(bar_, 0, 0, surface);
        const SDL_Rect strip = clipToSurface(SDL_Rect{0, 0, surface->w, MenuBar::kHeight}, surface);
        if (strip.w > 0) sent.push_back(strip);
    }
    // Composed a band at a time, so even the whole client area needs only a small piece.
    // Only what the window can show is composed and sent: a window made smaller than the
    // client area gets its new size in full when it grows again (a new surface).
    constexpr int kBand = 8;
    const Rect box = menu_.dropDownRect();
    bool underMenu = false;
    for (const Rect& r : dirty_) {
        const SDL_Rect onWindow = clipToSurface(SDL_Rect{r.x, r.y + MenuBar::kHeight, r.w, r.h}, surface);
        if (onWindow.w <= 0) continue;
        const int top = onWindow.y - MenuBar::kHeight, bottom = top + onWindow.h;
        for (int y = top; y < bottom; y += kBand) {
            const Rect band{onWindow.x, y, onWindow.w, std::min(kBand, bottom - y)};
            compositor_.composeArea(scene, band, piece_);
            blit(piece_, band.x, band.y + MenuBar::kHeight, surface);
        }
        sent.push_back(onWindow);
        underMenu = underMenu || (onWindow.x < box.x + box.w && box.x < onWindow.x + onWindow.w &&
                                  onWindow.y < box.y + box.h && box.y < onWindow.y + onWindow.h);
    }
    dirty_.clear();
    if (menu_.isOpen() && underMenu) {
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
