// EXTENSION: fullscreen, decided by what the window became rather than by what was asked.
// Under a window manager the window is asked to go fullscreen the desktop's way and the
// manager answers a moment later; with none (a bare X server) nobody would answer, so the
// window fills the screen itself, moved to its corner and made its size. Only once the
// window truly covers the screen is it laid out as fullscreen (and do the rules read the
// designed width); where it never does, it stays a window and says so once.
#pragma once

#include <cstdint>

#include "scene/rect.h"

struct SDL_Window;

namespace br {

class Fullscreen {
public:
    explicit Fullscreen(SDL_Window* window) : window_(window) {}

    // F11 or Alt+Enter: the wish turns over. It is acted on now, or once a change still in
    // flight has been answered, so quick presses are all counted.
    void press(uint32_t now);
    // After anything happened to the window, and while a change is in flight: compares what
    // was asked with what the window is. True when shown() changed.
    bool settle(uint32_t now);

    // The window covers the screen as asked: the picture centred on black, no menu bar.
    bool shown() const { return shown_; }
    // An ordinary window with nothing asked or in flight, where the zoom keys act.
    bool windowed() const { return !asked_ && !inFlight_ && !shown_; }
    // A change was asked and the window has not yet become it.
    bool inFlight() const { return inFlight_; }
    // How long the event wait may last before settle() must look again.
    uint32_t msUntilVerdict(uint32_t now) const;

private:
    struct Cover {
        bool covers = false;   // the client area covers the whole screen
        bool screenSized = false;  // the client area is just the screen's size
    };
    void ask(bool on, uint32_t now);
    Cover screenCover() const;
    void fillScreen();
    void restoreWindow();
    void giveUp(const char* why);

    SDL_Window* window_;
    bool wanted_ = false;     // the player's wish, turned over by every press
    bool asked_ = false;      // what the window was last asked to be
    bool ownFill_ = false;    // asked by moving and sizing the window ourselves
    bool inFlight_ = false;   // asked, and not yet become
    bool shown_ = false;
    bool refused_ = false;    // the window system could not do it: F11 no longer tries
    uint32_t askedAt_ = 0;
    Rect before_;             // the window's place and size before it was asked to fill the screen
};

}  // namespace br
