#include "shell/sdl/window_fit.h"

#include <SDL.h>

#include "scene/scene.h"
#include "shell/desktop/window_zoom.h"
#include "shell/sdl/menu_bar.h"

namespace br {
namespace {

// Room left around the window for the window manager's frame (title bar and borders), whose
// real size is known only once the window is up; our menu bar grows with the zoom.
constexpr WindowOverhead kOverhead{16, 48, MenuBar::kHeight};

bool usableBounds(int display, SDL_Rect& usable) { return SDL_GetDisplayUsableBounds(display, &usable) == 0; }

}  // namespace

int windowWidth(int zoom) { return kClientWidth * zoom; }
int windowHeight(int zoom) { return (kClientHeight + MenuBar::kHeight) * zoom; }

int largestZoomOnDisplay(int display) {
    SDL_Rect usable{};
    if (!usableBounds(display, usable)) return 1;
    return largestZoomThatFits(usable.w, usable.h, kOverhead);
}

void startPosition(int zoom, int& x, int& y) {
    x = y = SDL_WINDOWPOS_UNDEFINED;
    SDL_Rect usable{};
    if (!usableBounds(0, usable)) return;
    // Centred, a window wider or taller than the screen would start above or left of it,
    // with the menu out of reach.
    if (outerWidth(zoom, kOverhead) > usable.w) x = usable.x;
    if (outerHeight(zoom, kOverhead) > usable.h) y = usable.y;
}

int displayOf(SDL_Window* window) {
    const int display = SDL_GetWindowDisplayIndex(window);
    return display < 0 ? 0 : display;
}

}  // namespace br
