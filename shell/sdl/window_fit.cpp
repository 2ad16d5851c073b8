#include "shell/sdl/window_fit.h"

#include <SDL.h>

#include <cstdio>

#include "scene/scene.h"
#include "shell/sdl/menu_bar.h"
#include "shell/sdl/presenter.h"

namespace br {
namespace {

// Room left around the window for the window manager's frame (title bar and borders); the
// frame's real size is known only once the window is up.
constexpr int kFrameAllowanceX = 16;
constexpr int kFrameAllowanceY = 48;

bool usableBounds(int display, SDL_Rect& usable) { return SDL_GetDisplayUsableBounds(display, &usable) == 0; }

}  // namespace

int windowWidth(int zoom) { return kClientWidth * zoom; }
int windowHeight(int zoom) { return (kClientHeight + MenuBar::kHeight) * zoom; }

int largestFittingZoom(int display) {
    SDL_Rect usable{};
    if (!usableBounds(display, usable)) return 1;
    for (int zoom = Presenter::kLargestZoom; zoom > 1; --zoom)
        if (windowWidth(zoom) + kFrameAllowanceX <= usable.w && windowHeight(zoom) + kFrameAllowanceY <= usable.h)
            return zoom;
    return 1;
}

int startZoom() {
    if (const char* asked = SDL_getenv("BEACHRALLY_ZOOM"); asked && *asked) {
        if (asked[0] >= '1' && asked[0] <= '0' + Presenter::kLargestZoom && asked[1] == '\0')
            return asked[0] - '0';
        std::fprintf(stderr,
                     "beachrally: BEACHRALLY_ZOOM=%s is not a zoom from 1 to %d; choosing one that fits the "
                     "screen\n",
                     asked, Presenter::kLargestZoom);
    }
    return largestFittingZoom(0);
}

void startPosition(int zoom, int& x, int& y) {
    x = y = SDL_WINDOWPOS_UNDEFINED;
    SDL_Rect usable{};
    if (!usableBounds(0, usable)) return;
    // Centred, a window wider or taller than the screen would start above or left of it,
    // with the menu out of reach.
    if (windowWidth(zoom) + kFrameAllowanceX > usable.w) x = usable.x;
    if (windowHeight(zoom) + kFrameAllowanceY > usable.h) y = usable.y;
}

int displayOf(SDL_Window* window) {
    const int display = SDL_GetWindowDisplayIndex(window);
    return display < 0 ? 0 : display;
}

}  // namespace br
