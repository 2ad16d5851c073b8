// Puts the client area and the menu bar into the window. The window surface is the only
// whole frame: a repaint composes just the client areas that changed, a band at a time,
// and sends just those to the display server.
//
// EXTENSION: the client area is shown enlarged by a whole zoom: in a window the menu bar (drawn at
// the same zoom) sits above it and the window's white background is beyond it; fullscreen
// it is centred on black at the largest zoom the screen holds, without the menu bar.
#pragma once

#include <vector>

#include "scene/compositor.h"
#include "scene/rect.h"
#include "scene/surface.h"

struct SDL_Window;

namespace br {

class MenuBar;

class Presenter {
public:
    static constexpr int kLargestZoom = 4;

    // menu must be made at `zoom`.
    Presenter(Compositor& compositor, MenuBar& menu, int zoom, bool fullscreen);

    // Client areas whose pixels changed, in the game's pixels.
    void changed(const std::vector<Rect>& areas) { dirty_.insert(dirty_.end(), areas.begin(), areas.end()); }
    // The menu opened, closed or moved its highlight: the strip is drawn again, and the
    // client area under the drop-down composed again (the drop-down then drawn over it when
    // open, the client area shown once more when closed).
    void menuChanged();
    // The window has a new size: everything is drawn and sent again.
    void resized() { surfaceLost_ = true; }
    // The server lost the window's pixels: everything is sent again.
    void exposed() { exposed_ = true; }

    // Whether anything waits to be drawn or sent.
    bool due() const { return surfaceLost_ || exposed_ || barStale_ || !dirty_.empty(); }
    void repaint(SDL_Window* window, const Scene& scene);

    // The largest zoom at which the client area fits a width x height screen, at least 1.
    static int zoomToFill(int width, int height);

private:
    void layOut(int surfaceWidth, int surfaceHeight);

    Compositor& compositor_;
    MenuBar& menu_;
    const int windowZoom_;
    const bool fullscreen_;
    // Where the client area is now: its zoom and its top-left corner in the window.
    int zoom_ = 1;
    int left_ = 0;
    int top_ = 0;
    std::vector<Rect> dirty_;    // client areas to compose and send at the next repaint
    Surface piece_;              // one area (or band of a large one), composed
    Surface bar_;                // the menu strip, as wide as the window
    Surface dropDown_;           // the open drop-down
    const void* surfaceSeen_ = nullptr;
    bool surfaceLost_ = true;    // the window surface holds nothing of ours (new or resized)
    bool exposed_ = false;
    bool barStale_ = true;
};

}  // namespace br
