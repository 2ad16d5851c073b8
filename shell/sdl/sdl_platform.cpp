#include "shell/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "scene/scene.h"
#include "shell/desktop/game_main.h"
#include "shell/desktop/window_zoom.h"
#include "shell/sdl/menu_bar.h"
#include "shell/sdl/controller.h"
#include "shell/freetype/font.h"
#include "shell/sdl/fullscreen.h"
#include "shell/sdl/keymap.h"
#include "shell/sdl/presenter.h"
#include "shell/sdl/quiet_stderr.h"
#include "shell/sdl/sdl_audio.h"
#include "shell/sdl/window_fit.h"
#include "shell/sdl/x11_window.h"

namespace br {
namespace {

// The sounds are installed beside the executable: <prefix>/bin/beachrally and
// <prefix>/share/beachrally/*.wav, the same in the build tree.
std::string dataDirectory() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string dir = std::string(base) + "../" + BEACHRALLY_DATA_SUBDIR;
    SDL_free(base);
    return dir;
}

bool isInvisibleDriver(const char* driver) {
    if (!driver) return true;
    if (SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0) return false;
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    return !chosen || SDL_strcasecmp(chosen, driver) != 0;
}

// The zoom key of a key held with Ctrl, if it is one.
std::optional<WindowKey> zoomKey(SDL_Keycode key) {
    if (key == SDLK_PLUS || key == SDLK_EQUALS || key == SDLK_KP_PLUS) return WindowKey::ZoomIn;
    if (key == SDLK_MINUS || key == SDLK_KP_MINUS) return WindowKey::ZoomOut;
    if (key == SDLK_0 || key == SDLK_KP_0) return WindowKey::ZoomAtStart;
    return std::nullopt;
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::create(std::string& error) {
    // The frame is made by our compositor and copied into the window surface; keeping
    // OpenGL out of the process saves most of the memory and start-up time.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0", SDL_HINT_OVERRIDE);
    int status = 0;
    {
        QuietStderr quiet;
        status = SDL_Init(SDL_INIT_VIDEO);
    }
    if (status != 0) {
        error = std::string("no display to open the window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    // With no X server or Wayland compositor to reach, SDL settles for a window that is
    // drawn nowhere; a game nobody can see must not keep running. Only an explicit choice of
    // such a driver (as the tests make) is honoured.
    if (isInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        error = "no display to open the window on (is DISPLAY set?)";
        SDL_Quit();
        return nullptr;
    }
    // Resizable so the user can widen the window; the client area stays 933 x 595 (times
    // the zoom) at the top left. SDL cannot drop the maximise and minimise buttons of a
    // resizable window.
    const int zoom = startZoom(largestZoomOnDisplay(0));
    int x = 0, y = 0;
    startPosition(zoom, x, y);
    SDL_Window* window = SDL_CreateWindow("Form1", x, y, windowWidth(zoom), windowHeight(zoom),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window) {
        error = std::string("cannot open the window (") + SDL_GetError() + ")";
        SDL_Quit();
        return nullptr;
    }
    // Letters with Ctrl or Alt are keys and shortcuts here, never typed text.
    SDL_StopTextInput();
    x11::passEventsOn();
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(window, FontText::choose(), zoom));
}

SdlPlatform::SdlPlatform(SDL_Window* window, const FontChoice& font, int zoom)
    : window_(window),
      text_(std::make_unique<FontText>(font)),
      compositor_(std::make_unique<Compositor>(text_.get())),
      audio_(std::make_unique<SdlAudio>(dataDirectory())),
      controllers_(std::make_unique<Controllers>()),
      fullscreen_(std::make_unique<Fullscreen>(window)),
      zoom_(zoom),
      startZoom_(zoom) {
    noticeWindow();
    layOut();
}

// The menu bar and the presenting made anew for the zoom and the fullscreen state; the
// next repaint draws everything.
void SdlPlatform::layOut() {
    presenter_.reset();
    menu_ = std::make_unique<MenuBar>(text_.get(), zoom_);
    presenter_ = std::make_unique<Presenter>(*compositor_, *menu_, zoom_, fullscreen_->shown());
}

// Something happened to the window, or a fullscreen change waits for its answer:
// fullscreen is decided by what the window is, and the width read again from the display
// server. While a change of fullscreen is in flight the window passes through whatever
// sizes its manager takes on the way, too briefly to be seen; the rules go on reading the
// width from before until the window has become what was asked (or stayed as it was).
void SdlPlatform::noticeWindow() {
    if (fullscreen_->settle(SDL_GetTicks())) layOut();
    if (fullscreen_->inFlight()) return;
    if (const std::optional<Rect> real = x11::clientRect(window_)) width_ = real->w;
    else SDL_GetWindowSize(window_, &width_, nullptr);
}

// The window made its designed size at `zoom`, also after the user resized it by hand.
void SdlPlatform::setZoom(int zoom) {
    if (zoom != zoom_) {
        zoom_ = zoom;
        layOut();
    }
    // A window manager keeps a maximised window's size whatever it is asked.
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(window_);
    // Asked for the size it already has, SDL would wait in vain for the window to change.
    Rect now;
    if (const std::optional<Rect> real = x11::clientRect(window_)) now = *real;
    else SDL_GetWindowSize(window_, &now.w, &now.h);
    if (now.w != windowWidth(zoom_) || now.h != windowHeight(zoom_))
        SDL_SetWindowSize(window_, windowWidth(zoom_), windowHeight(zoom_));
    noticeWindow();
}

// The zoom belongs to the window: fullscreen picks its own, and the keys wait for a change
// of fullscreen to be over.
void SdlPlatform::pressZoom(WindowKey key) {
    if (!fullscreen_->windowed()) return;
    if (const std::optional<int> zoom = zoomAfter(key, zoom_, startZoom_, largestZoomOnDisplay(displayOf(window_))))
        setZoom(*zoom);
}

void SdlPlatform::pressFullscreen(const SDL_KeyboardEvent& key) {
    // A held key repeats, and one press is one change. But on X11 SDL also reports as a
    // repeat a press that comes within two milliseconds of the key's release (a tool typing
    // F11 twice does that). The server's clock tells them apart whatever the game was busy
    // with: no keyboard starts repeating that soon after a press.
    constexpr uint32_t kMergedPressMs = 20;
    const bool merged = keyPressTimed_ && keyPressTime_ - fullscreenPressTime_ < kMergedPressMs;
    if (key.repeat && !merged) return;
    fullscreenPressTime_ = keyPressTime_;
    fullscreen_->press(SDL_GetTicks());
    noticeWindow();
}

// EXTENSION: the zoom and fullscreen keys. They belong to the window: they act here and
// never reach the game's key handlers. True when the key was one of them.
bool SdlPlatform::windowKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    const Uint16 mod = key.keysym.mod;
    const bool ctrl = (mod & KMOD_CTRL) && !(mod & KMOD_ALT);
    const bool fullscreenKey = (sym == SDLK_F11 && !(mod & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT))) ||
                               ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT) && !(mod & KMOD_CTRL));
    const std::optional<WindowKey> zoom = ctrl ? zoomKey(sym) : std::nullopt;
    if (!fullscreenKey && !zoom) return false;
    if (key.type != SDL_KEYDOWN) return true;
    if (fullscreenKey) pressFullscreen(key);
    else pressZoom(*zoom);
    return true;
}

SdlPlatform::~SdlPlatform() {
    controllers_.reset();
    audio_.reset();
    presenter_.reset();
    menu_.reset();
    compositor_.reset();
    text_.reset();
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

uint32_t SdlPlatform::ticks() { return SDL_GetTicks(); }

// The width is the one the window really has on screen: SDL's own record can hold a size
// the window was asked for and never got.
int SdlPlatform::clientWidth() const { return gameClientWidth(width_, zoom_, fullscreen_->shown()); }

// No handler can ask for a sound before the window is up, which is when the device opens.
AudioOutput& SdlPlatform::audio() { return *audio_; }

void SdlPlatform::startAudio() { audio_->openDevice(); }

void SdlPlatform::endNow() { endProcessNow(); }

void SdlPlatform::afterMenu(bool changed) {
    if (changed) presenter_->menuChanged();
}

void SdlPlatform::handle(const SDL_Event& e, EventQueue& queue) {
    switch (e.type) {
    case SDL_QUIT:
        close_.push(queue);
        break;
    case SDL_WINDOWEVENT:
        noticeWindow();
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: close_.push(queue); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: presenter_->resized(); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: presenter_->exposed(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: afterMenu(menu_->dismiss().changed); break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (windowKey(e.key)) {
            afterMenu(menu_->dismiss().changed);
            break;
        }
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && menu_->isOpen()) {
            afterMenu(menu_->escape().changed);  // the Esc only closes the menu
            break;
        }
        const std::optional<Event> event = translateKey(e.key);
        if (!event) break;
        // A shortcut does what choosing the item does, and so closes the drop-down too.
        if (event->kind == Event::Kind::Menu) afterMenu(menu_->dismiss().changed);
        queue.push_back(*event);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Fullscreen there is no menu bar to click.
        if (e.button.button != SDL_BUTTON_LEFT || fullscreen_->shown()) break;
        const MenuBar::Outcome out = e.type == SDL_MOUSEBUTTONDOWN ? menu_->mouseDown(e.button.x, e.button.y)
                                                                   : menu_->mouseUp(e.button.x, e.button.y);
        afterMenu(out.changed);
        if (out.command) queue.push_back(Event{Event::Kind::Menu, static_cast<int>(*out.command)});
        break;
    }
    case SDL_MOUSEMOTION:
        if (fullscreen_->shown()) break;
        afterMenu(menu_->mouseMove(e.motion.x, e.motion.y).changed);
        break;
    case SDL_SYSWMEVENT:
        // Passed on just before the key event SDL makes of it.
        if (const std::optional<uint32_t> time = x11::keyPressTime(*e.syswm.msg)) {
            keyPressTime_ = *time;
            keyPressTimed_ = true;
        }
        break;
    default:
        controllers_->handle(e, queue);
        break;
    }
}

void SdlPlatform::collectEvents(EventQueue& queue) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, queue);
    if (fullscreen_->inFlight()) noticeWindow();
    // What the window lost is drawn again at once from the scene as last presented.
    if (mayRedrawLost(scene_, presenter_->due())) presenter_->repaint(window_, *scene_);
}

void SdlPlatform::waitForEvents(EventQueue& queue, uint32_t timeoutMs) {
    constexpr uint32_t kForever = std::numeric_limits<uint32_t>::max();
    constexpr uint32_t kLongestWait = 1000;
    const uint32_t start = SDL_GetTicks();
    for (;;) {
        const uint32_t waited = SDL_GetTicks() - start;
        if (timeoutMs != kForever && waited >= timeoutMs) break;
        // A fullscreen change in flight is looked at again when its answer is due, even
        // if nothing else happens.
        if (fullscreen_->inFlight()) noticeWindow();
        const uint32_t left = std::min({timeoutMs == kForever ? kLongestWait : timeoutMs - waited, kLongestWait,
                                        fullscreen_->msUntilVerdict(SDL_GetTicks())});
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(left))) {
            handle(e, queue);
            break;
        }
    }
    collectEvents(queue);
}

void SdlPlatform::present(Scene& scene) {
    scene_ = &scene;
    presenter_->changes().take(scene);
    const bool first = !shown_;
    if (first) {
        SDL_ShowWindow(window_);
        shown_ = true;
        presenter_->resized();
    }
    if (presenter_->due()) presenter_->repaint(window_, scene);
    if (first) {
        // Neither is needed for the first frame, and both take a while to start.
        controllers_->start();
        startAudio();
    }
}

}  // namespace br
