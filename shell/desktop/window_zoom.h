// EXTENSION: the window's zoom, decided the same way by every window on a desktop. The
// client area is shown 1 to kLargestZoom times enlarged: at start the zoom BEACHRALLY_ZOOM
// names, otherwise the largest whose window fits the usable part of the screen; the zoom
// keys go up while the window still fits, down to 1 and back to the start's zoom.
// Fullscreen takes the largest zoom the screen holds. The rules never see the zoom: they
// read the client width in the game's own pixels.
#pragma once

#include <optional>

namespace br {

inline constexpr int kLargestZoom = 4;

// What a window needs beyond its client area at a zoom: its frame (or room for one) and
// a menu bar, which grows with the zoom where the game draws it itself.
struct WindowOverhead {
    int width = 0;
    int height = 0;
    int heightPerZoom = 0;
};

// The window's outer size at `zoom`.
int outerWidth(int zoom, const WindowOverhead& overhead);
int outerHeight(int zoom, const WindowOverhead& overhead);

// The largest zoom whose window fits a usable area of width x height; at least 1.
int largestZoomThatFits(int usableWidth, int usableHeight, const WindowOverhead& overhead);

// The zoom `text` names ("1" to "4"), or 0 when it names none.
int zoomNamed(const char* text);
// The zoom at start: BEACHRALLY_ZOOM's when it names one (when it is set to anything else,
// that is said on stderr), otherwise `largestFitting`.
int startZoom(int largestFitting);

// The window's own keys: Ctrl+plus, Ctrl+minus, Ctrl+0, and F11 or Alt+Enter.
enum class WindowKey { ZoomIn, ZoomOut, ZoomAtStart, Fullscreen };

// The zoom a zoom key asks the window to take: one up while the window still fits (never
// past kLargestZoom), one down to 1, or the zoom at start, which also gives a window resized
// by hand its designed size again. Nothing when the key has nothing to do.
std::optional<int> zoomAfter(WindowKey key, int zoom, int atStart, int largestFitting);

// The largest zoom at which the client area fits a width x height screen, at least 1.
int zoomToFill(int width, int height);

// The client width the rules read, in the game's pixels: a window of any width reads as it
// would at zoom 1, the whole screen as the designed width.
int gameClientWidth(int windowClientWidth, int zoom, bool fullscreen);

}  // namespace br
