// Showing the client area in a window on a desktop, the same in every such backend: where
// the enlarged picture goes, what surrounds it, and which of its areas wait to be composed
// and sent. A backend only moves the composed pixels to its screen.
//
// EXTENSION: the client area is shown enlarged by a whole zoom: in a window at its top left
// (below the menu bar where the game draws one), the window's white beyond it; fullscreen
// centred on black at the largest zoom the screen holds.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "scene/color.h"
#include "scene/compositor.h"
#include "scene/rect.h"
#include "scene/surface.h"

namespace br {

// Where the enlarged client area is in a window client of width x height.
struct ClientPlacement {
    int zoom = 1;
    int left = 0, top = 0;  // the picture's top-left corner in the window
    int barHeight = 0;      // the strip at the top that the game's own menu bar covers
    bool fullscreen = false;

    Rect picture() const { return Rect{left, top, kClientWidth * zoom, kClientHeight * zoom}; }
    // Around the picture: the window's white (never scaled), or black on a whole screen.
    Color surround() const { return fullscreen ? kBlack : kWhite; }
};

// At windowZoom at the top left below a bar of barHeight, or fullscreen centred (no bar)
// at the largest zoom that fits.
ClientPlacement placeClient(int width, int height, int windowZoom, int barHeight, bool fullscreen);

// The parts of a width x height window client around the picture and below the bar, to be
// filled with the surround: above, left, right, below (some may be empty).
std::array<Rect, 4> aroundPicture(const ClientPlacement& placement, int width, int height);

// The client areas that changed and wait to be shown. They are composed a band of 8 x zoom
// rows at a time, so even the whole client area needs only a small piece of memory.
class ChangedAreas {
public:
    explicit ChangedAreas(Compositor& compositor) : compositor_(compositor) {}

    // What the scene changed since it was last shown, when it has changes (refreshPending).
    void take(Scene& scene);
    // An area of the client, in the game's pixels.
    void add(const Rect& area) { waiting_.push_back(area); }
    void addAll() { waiting_.assign(1, Rect{0, 0, kClientWidth, kClientHeight}); }
    bool due() const { return !waiting_.empty(); }

    // Composes what waits, at the placement's zoom, as far as it lies in `visible` (window
    // pixels), and hands each band to `put` with its place in the window. Returns the
    // window areas composed; nothing waits afterwards.
    using Put = std::function<void(const Surface& band, int x, int y)>;
    std::vector<Rect> compose(const Scene& scene, const ClientPlacement& placement, const Rect& visible,
                              const Put& put);

private:
    Compositor& compositor_;
    std::vector<Rect> waiting_;
    Surface piece_;
};

// Whether what the window lost (exposed or damaged) may be drawn again now from the scene
// last shown: not while that scene has changes not yet presented, which come with the
// present that follows shortly.
inline bool mayRedrawLost(const Scene* lastShown, bool due) { return lastShown && due && !lastShown->refreshPending; }

}  // namespace br
