// EXTENSION: the window's size and place on the screen. The window is 933 x (595 + the menu
// bar) times a whole zoom; it never grows beyond the usable part of the screen through the
// zoom keys (shell/desktop/window_zoom decides), and a screen smaller than the window still
// shows its top-left corner (and so the menu).
#pragma once

struct SDL_Window;

namespace br {

int windowWidth(int zoom);
int windowHeight(int zoom);

// The largest zoom whose window, with room for a window manager's frame, fits the usable
// part of display `display` (without panels and docks); at least 1.
int largestZoomOnDisplay(int display);

// Where a new window of `zoom` goes: SDL's choice (centred) along a side the screen holds,
// the usable area's edge along a side it does not.
void startPosition(int zoom, int& x, int& y);

// The display the window is on (the first when SDL cannot tell).
int displayOf(SDL_Window* window);

}  // namespace br
