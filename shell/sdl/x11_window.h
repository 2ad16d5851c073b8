// What the X server itself says about our window. SDL keeps its own record of the window's
// size, and on X11 that record can hold a size the window never got: it takes a fullscreen
// request for granted when no window manager is there to answer it.
#pragma once

#include <cstdint>
#include <optional>

#include "scene/rect.h"

struct SDL_Window;
struct SDL_SysWMmsg;

namespace br::x11 {

// The client area's place on the whole screen and its size, as the server has them; none
// when the window is not an X11 window (then SDL's record is all there is).
std::optional<Rect> clientRect(SDL_Window* window);

// Whether a window manager that speaks the desktop's shared protocol runs: the one that is
// asked to make a window fullscreen. True when the window is not an X11 window.
bool windowManagerRuns(SDL_Window* window);

// Has SDL pass on every X event as it handles it, for keyPressTime().
void passEventsOn();
// The server's time of a key press passed on, in milliseconds; none for any other event.
std::optional<uint32_t> keyPressTime(const SDL_SysWMmsg& message);

}  // namespace br::x11
