#include "shell/sdl/fullscreen.h"

#include <SDL.h>

#include <cstdio>
#include <limits>
#include <optional>

#include "shell/sdl/window_fit.h"
#include "shell/sdl/x11_window.h"

namespace br {
namespace {

// How long a window manager may take to answer before the game concludes it never will.
// Window managers answer within milliseconds (openbox in about ten).
constexpr uint32_t kAnswerWaitMs = 1000;

Rect windowRect(SDL_Window* window) {
    if (const std::optional<Rect> real = x11::clientRect(window)) return *real;
    Rect r;
    SDL_GetWindowPosition(window, &r.x, &r.y);
    SDL_GetWindowSize(window, &r.w, &r.h);
    return r;
}

}  // namespace

void Fullscreen::press(uint32_t now) {
    if (refused_) return;
    wanted_ = !wanted_;
    if (!inFlight_ && wanted_ != asked_) ask(wanted_, now);
}

void Fullscreen::ask(bool on, uint32_t now) {
    asked_ = on;
    inFlight_ = true;
    askedAt_ = now;
    if (!on) {
        if (ownFill_) restoreWindow();
        else SDL_SetWindowFullscreen(window_, 0);
        return;
    }
    before_ = windowRect(window_);
    if (!x11::windowManagerRuns(window_)) {
        fillScreen();
    } else if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        giveUp(SDL_GetError());
    }
}

// The whole display the window is on, under the window's client area: what the window
// manager does for a fullscreen window, and what a window does itself where there is none.
Fullscreen::Cover Fullscreen::screenCover() const {
    const std::optional<Rect> real = x11::clientRect(window_);
    // Other window systems tell SDL what the window became.
    if (!real) {
        const bool flagged = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        return Cover{flagged, flagged};
    }
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(displayOf(window_), &screen) != 0) return Cover{};
    const bool covers = real->x <= screen.x && real->y <= screen.y && real->x + real->w >= screen.x + screen.w &&
                        real->y + real->h >= screen.y + screen.h;
    return Cover{covers, real->w == screen.w && real->h == screen.h};
}

bool Fullscreen::settle(uint32_t now) {
    const bool before = shown_;
    const Cover cover = screenCover();
    // Going fullscreen is done once the screen is covered. Leaving is done once the window
    // is no longer the screen's size: a window manager may move it first, and a window
    // larger than the screen (zoom 4 on a small one) covers it as a window too.
    const bool done = asked_ ? cover.covers : !cover.screenSized;
    if (inFlight_ && done) {
        inFlight_ = false;
    } else if (inFlight_ && now - askedAt_ >= kAnswerWaitMs) {
        inFlight_ = false;
        // A window that was asked to leave and is still the screen's size is simply a
        // large window now; one that never covered the screen stays the window it was.
        if (asked_) giveUp("the window system did not let the window cover the screen");
    }
    if (!inFlight_) {
        shown_ = asked_ && cover.covers;
        if (!refused_ && wanted_ != asked_) ask(wanted_, now);
    }
    return shown_ != before;
}

uint32_t Fullscreen::msUntilVerdict(uint32_t now) const {
    if (!inFlight_) return std::numeric_limits<uint32_t>::max();
    const uint32_t waited = now - askedAt_;
    return waited >= kAnswerWaitMs ? 1 : kAnswerWaitMs - waited;
}

void Fullscreen::fillScreen() {
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(displayOf(window_), &screen) != 0) {
        giveUp(SDL_GetError());
        return;
    }
    ownFill_ = true;
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    SDL_RaiseWindow(window_);
}

void Fullscreen::restoreWindow() {
    ownFill_ = false;
    SDL_SetWindowSize(window_, before_.w, before_.h);
    SDL_SetWindowPosition(window_, before_.x, before_.y);
}

void Fullscreen::giveUp(const char* why) {
    if (ownFill_) {
        restoreWindow();
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        // SDL took the request for granted and holds the screen's size as the window's;
        // asking for the size the window really has puts its record right.
        SDL_SetWindowSize(window_, before_.w, before_.h);
    }
    asked_ = wanted_ = inFlight_ = false;
    // Said once: F11 no longer tries, so the window stays as it is.
    refused_ = true;
    std::fprintf(stderr, "beachrally: no fullscreen: %s; the game stays a window\n", why);
}

}  // namespace br
