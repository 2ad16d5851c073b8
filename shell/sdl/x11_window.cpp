#include "shell/sdl/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace br::x11 {
namespace {

struct Handle {
    Display* display = nullptr;
    Window window = 0;
};

std::optional<Handle> handleOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return Handle{info.info.x11.display, info.info.x11.window};
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// The window named by a 32-bit property of `owner`, or 0. The owner may be a window that is
// already gone (a window manager that died leaves its id behind): the server's complaint is
// caught here, where Xlib's own handler would end the game.
Window windowIn(Display* display, Window owner, Atom property) {
    XSync(display, False);
    auto* previous = XSetErrorHandler(ignoreErrors);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, owner, property, 0, 1, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32 && count == 1)
        named = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    XSync(display, False);
    XSetErrorHandler(previous);
    return named;
}

}  // namespace

std::optional<Rect> clientRect(SDL_Window* window) {
    const std::optional<Handle> x = handleOf(window);
    if (!x) return std::nullopt;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x->display, x->window, &attributes)) return std::nullopt;
    // Under a window manager our window sits inside its frame: the place on the screen is
    // found through the root window, not from the parent's corner.
    int left = 0, top = 0;
    Window child = 0;
    if (!XTranslateCoordinates(x->display, x->window, attributes.root, 0, 0, &left, &top, &child))
        return std::nullopt;
    return Rect{left, top, attributes.width, attributes.height};
}

bool windowManagerRuns(SDL_Window* window) {
    const std::optional<Handle> x = handleOf(window);
    if (!x) return true;
    const Atom check = XInternAtom(x->display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    const Window root = DefaultRootWindow(x->display);
    const Window named = windowIn(x->display, root, check);
    // A live manager's check window names itself too.
    return named != 0 && windowIn(x->display, named, check) == named;
}

void passEventsOn() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

std::optional<uint32_t> keyPressTime(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != KeyPress) return std::nullopt;
    return static_cast<uint32_t>(message.msg.x11.event.xkey.time);
}

}  // namespace br::x11
