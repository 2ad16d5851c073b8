// Puts the client area and the menu bar into the window. The window surface is the only
// whole frame: a repaint composes just the client areas that changed (shell/desktop/
// client_area decides where and what) and sends just those to the display server. In a
// window the menu bar, drawn at the window's zoom, sits above the client area; fullscreen
// there is none.
#pragma once

#include <vector>

#include "scene/compositor.h"
#include "scene/rect.h"
#include "scene/surface.h"
#include "shell/desktop/client_area.h"

struct SDL_Window;

namespace br {

class MenuBar;

class Presenter {
public:
    // menu must be made at `zoom`.
    Presenter(Compositor& compositor, MenuBar& menu, int zoom, bool fullscreen);

    // What the scene changed, to be shown at the next repaint.
    ChangedAreas& changes() { return changes_; }
    // The menu opened, closed or moved its highlight: the strip is drawn again, and the
    // client area under the drop-down composed again (the drop-down then drawn over it when
    // open, the client area shown once more when closed).
    void menuChanged();
    // The window has a new size: everything is drawn and sent again.
    void resized() { surfaceLost_ = true; }
    // The server lost the window's pixels: everything is sent again.
    void exposed() { exposed_ = true; }

    // Whether anything waits to be drawn or sent.
    bool due() const { return surfaceLost_ || exposed_ || barStale_ || changes_.due(); }
    void repaint(SDL_Window* window, const Scene& scene);

private:
    Compositor& compositor_;
    MenuBar& menu_;
    const int windowZoom_;
    const bool fullscreen_;
    ClientPlacement placement_;  // where the client area is now
    ChangedAreas changes_;       // client areas to compose and send at the next repaint
    Surface bar_;                // the menu strip, as wide as the window
    Surface dropDown_;           // the open drop-down
    const void* surfaceSeen_ = nullptr;
    bool surfaceLost_ = true;    // the window surface holds nothing of ours (new or resized)
    bool exposed_ = false;
    bool barStale_ = true;
};

}  // namespace br
