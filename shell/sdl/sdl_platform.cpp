#include "shell/sdl/sdl_platform.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "scene/scene.h"
#include "shell/sdl/controller.h"
#include "shell/sdl/font.h"
#include "shell/sdl/keymap.h"
#include "shell/sdl/menu_bar.h"
#include "shell/sdl/quiet_stderr.h"
#include "shell/sdl/sdl_audio.h"
#include "shell/sound_cues.h"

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

// Writes one row of 0x00BBGGRR pixels in the window surface's own format.
void convertRow(const Color* src, int count, const SDL_PixelFormat* fmt, Uint8* dst) {
    const int bpp = fmt->BytesPerPixel;
    if (bpp == 4 && fmt->Rloss == 0 && fmt->Gloss == 0 && fmt->Bloss == 0 && fmt->Rshift == 16 &&
        fmt->Gshift == 8 && fmt->Bshift == 0) {
        // X11's own 32-bit layout, 0x00RRGGBB: red and blue trade places, in a loop the
        // compiler turns into vector code (the first frame converts half a million pixels).
        Uint32* __restrict out = reinterpret_cast<Uint32*>(dst);
        const Color* __restrict in = src;
        const Uint32 opaque = fmt->Amask;
        for (int x = 0; x < count; ++x) {
            const Uint32 c = in[x];
            out[x] = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu) | opaque;
        }
        return;
    }
    if (bpp == 4 && fmt->Rloss == 0 && fmt->Gloss == 0 && fmt->Bloss == 0) {
        // The usual case, 8 bits a channel in some order: shifts only.
        auto* out = reinterpret_cast<Uint32*>(dst);
        const Uint32 opaque = fmt->Amask;
        const int rs = fmt->Rshift, gs = fmt->Gshift, bs = fmt->Bshift;
        for (int x = 0; x < count; ++x) {
            const Color c = src[x];
            out[x] = (static_cast<Uint32>(red(c)) << rs) | (static_cast<Uint32>(green(c)) << gs) |
                     (static_cast<Uint32>(blue(c)) << bs) | opaque;
        }
        return;
    }
    for (int x = 0; x < count; ++x) {
        const Uint32 p = SDL_MapRGB(fmt, red(src[x]), green(src[x]), blue(src[x]));
        if (bpp == 2) {
            const Uint16 p16 = static_cast<Uint16>(p);
            std::memcpy(dst + x * 2, &p16, 2);
        } else if (bpp == 4) {
            std::memcpy(dst + x * 4, &p, 4);
        } else if (bpp == 3) {
            dst[x * 3 + fmt->Rshift / 8] = red(src[x]);
            dst[x * 3 + fmt->Gshift / 8] = green(src[x]);
            dst[x * 3 + fmt->Bshift / 8] = blue(src[x]);
        } else {
            dst[x] = static_cast<Uint8>(p);
        }
    }
}

// Copies a whole surface to (dx, dy) of the window surface, clipped to it.
void blit(const Surface& src, int dx, int dy, SDL_Surface* dst) {
    const int x0 = std::max(dx, 0), x1 = std::min(dx + src.width(), dst->w);
    const int y0 = std::max(dy, 0), y1 = std::min(dy + src.height(), dst->h);
    if (x0 >= x1) return;
    auto* pixels = static_cast<Uint8*>(dst->pixels);
    for (int y = y0; y < y1; ++y)
        convertRow(src.row(y - dy) + (x0 - dx), x1 - x0, dst->format,
                   pixels + static_cast<size_t>(y) * dst->pitch + static_cast<size_t>(x0) * dst->format->BytesPerPixel);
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
    // Resizable so the user can widen the window; the client area stays 933 x 595 at the
    // top left. SDL cannot drop the maximise and minimise buttons of a resizable window.
    SDL_Window* window = SDL_CreateWindow("Form1", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          kClientWidth, kClientHeight + MenuBar::kHeight,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window) {
        error = std::string("cannot open the window (") + SDL_GetError() + ")";
        SDL_Quit();
        return nullptr;
    }
    // Letters with Ctrl or Alt are keys and shortcuts here, never typed text.
    SDL_StopTextInput();
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(window, FontText::choose()));
}

SdlPlatform::SdlPlatform(SDL_Window* window, const FontChoice& font)
    : window_(window),
      text_(std::make_unique<FontText>(font)),
      compositor_(std::make_unique<Compositor>(text_.get())),
      menu_(std::make_unique<MenuBar>(text_.get())),
      controllers_(std::make_unique<Controllers>()) {
    const MenuRect box = menu_->dropDownRect();
    dropDown_ = Surface(box.w, box.h, kWhite);
}

SdlPlatform::~SdlPlatform() {
    controllers_.reset();
    cues_.reset();
    audio_.reset();
    menu_.reset();
    compositor_.reset();
    text_.reset();
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

uint32_t SdlPlatform::ticks() { return SDL_GetTicks(); }

int SdlPlatform::clientWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

// No handler can ask for a sound before the window is up, which is when the device opens.
void SdlPlatform::playEffect(std::string_view file) {
    if (cues_) cues_->playEffect(file);
}
void SdlPlatform::playFanfare(std::string_view file) {
    if (cues_) cues_->playFanfare(file);
}

void SdlPlatform::startAudio() {
    if (audio_) return;
    audio_ = std::make_unique<SdlAudio>();
    cues_ = std::make_unique<SoundCues>(*audio_, dataDirectory());
}

void SdlPlatform::endNow() {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
}

void SdlPlatform::pushClose(EventQueue& queue) {
    // Closing the last window also brings SDL_QUIT; the game hears about it once.
    if (closeSent_) return;
    closeSent_ = true;
    queue.push_back(Event{Event::Kind::Close, 0});
}

void SdlPlatform::afterMenu(bool changed) {
    if (!changed) return;
    barStale_ = true;
    loseMenuArea();
}

// The client area under the drop-down is composed again: with the menu open the drop-down
// is then drawn over it, with the menu closed it is the client area once more.
void SdlPlatform::loseMenuArea() {
    const MenuRect box = menu_->dropDownRect();
    const int top = std::max(box.y - MenuBar::kHeight, 0), bottom = std::min(box.y + box.h - MenuBar::kHeight, kClientHeight);
    const int left = std::max(box.x, 0), right = std::min(box.x + box.w, kClientWidth);
    if (right > left && bottom > top) dirty_.push_back(Rect{left, top, right - left, bottom - top});
}

void SdlPlatform::handle(const SDL_Event& e, EventQueue& queue) {
    switch (e.type) {
    case SDL_QUIT:
        pushClose(queue);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: pushClose(queue); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: surfaceLost_ = true; break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: exposed_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: afterMenu(menu_->dismiss().changed); break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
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
        if (e.button.button != SDL_BUTTON_LEFT) break;
        const MenuBar::Outcome out = e.type == SDL_MOUSEBUTTONDOWN ? menu_->mouseDown(e.button.x, e.button.y)
                                                                   : menu_->mouseUp(e.button.x, e.button.y);
        afterMenu(out.changed);
        if (out.command) queue.push_back(Event{Event::Kind::Menu, static_cast<int>(*out.command)});
        break;
    }
    case SDL_MOUSEMOTION:
        afterMenu(menu_->mouseMove(e.motion.x, e.motion.y).changed);
        break;
    default:
        controllers_->handle(e, queue);
        break;
    }
}

void SdlPlatform::collectEvents(EventQueue& queue) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, queue);
    // What the window lost is drawn again at once from the scene as last presented. A scene
    // with changes not yet presented waits for its present, which follows shortly.
    if (shown_ && repaintDue() && !scene_->refreshPending) repaint();
}

void SdlPlatform::waitForEvents(EventQueue& queue, uint32_t timeoutMs) {
    constexpr uint32_t kForever = std::numeric_limits<uint32_t>::max();
    constexpr uint32_t kLongestWait = 1000;
    const uint32_t start = SDL_GetTicks();
    for (;;) {
        const uint32_t waited = SDL_GetTicks() - start;
        if (timeoutMs != kForever && waited >= timeoutMs) break;
        const uint32_t left = timeoutMs == kForever ? kLongestWait : std::min(timeoutMs - waited, kLongestWait);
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
    if (scene.refreshPending) {
        const std::vector<Rect> changed = compositor_->changedAreas(scene);
        dirty_.insert(dirty_.end(), changed.begin(), changed.end());
        scene.refreshPending = false;
    }
    const bool first = !shown_;
    if (first) {
        SDL_ShowWindow(window_);
        shown_ = true;
        surfaceLost_ = true;
    }
    if (repaintDue()) repaint();
    if (first) {
        // Neither is needed for the first frame, and both take a while to start.
        controllers_->start();
        startAudio();
    }
}

void SdlPlatform::showNow(Scene& scene) { present(scene); }

bool SdlPlatform::repaintDue() const {
    return surfaceLost_ || exposed_ || barStale_ || !dirty_.empty();
}

void SdlPlatform::repaint() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || !scene_) return;
    if (surface != surfaceSeen_) surfaceLost_ = true;
    surfaceSeen_ = surface;
    const Rect client{0, 0, kClientWidth, kClientHeight};
    std::vector<SDL_Rect> sent;
    if (surfaceLost_) {
        dirty_.assign(1, client);
        barStale_ = true;
        // Beyond the client area the window is its white background; the frame is never
        // scaled.
        const Uint32 white = SDL_MapRGB(surface->format, 0xFF, 0xFF, 0xFF);
        const int frameBottom = MenuBar::kHeight + kClientHeight;
        SDL_Rect right{kClientWidth, MenuBar::kHeight, std::max(0, surface->w - kClientWidth), kClientHeight};
        SDL_Rect below{0, frameBottom, surface->w, std::max(0, surface->h - frameBottom)};
        if (right.w > 0) SDL_FillRect(surface, &right, white);
        if (below.h > 0) SDL_FillRect(surface, &below, white);
    }
    const bool drawBar = barStale_ || bar_.width() != surface->w;
    if (drawBar) {
        if (bar_.width() != surface->w) bar_ = Surface(surface->w, MenuBar::kHeight, kWhite);
        menu_->drawBar(bar_);
        barStale_ = false;
    }

    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (drawBar) {
        blit(bar_, 0, 0, surface);
        sent.push_back(SDL_Rect{0, 0, surface->w, MenuBar::kHeight});
    }
    // Composed a band at a time, so even the whole client area needs only a small piece.
    constexpr int kBand = 8;
    const MenuRect box = menu_->dropDownRect();
    bool underMenu = false;
    for (const Rect& r : dirty_) {
        for (int y = r.y; y < r.y + r.h; y += kBand) {
            const Rect band{r.x, y, r.w, std::min(kBand, r.y + r.h - y)};
            compositor_->composeArea(*scene_, band, piece_);
            blit(piece_, band.x, band.y + MenuBar::kHeight, surface);
        }
        const SDL_Rect onWindow{r.x, r.y + MenuBar::kHeight, r.w, r.h};
        sent.push_back(onWindow);
        underMenu = underMenu || (onWindow.x < box.x + box.w && box.x < onWindow.x + onWindow.w &&
                                  onWindow.y < box.y + box.h && box.y < onWindow.y + onWindow.h);
    }
    dirty_.clear();
    if (menu_->isOpen() && underMenu) {
        menu_->drawDropDown(dropDown_);
        blit(dropDown_, box.x, box.y, surface);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (surfaceLost_ || exposed_) SDL_UpdateWindowSurface(window_);
    else if (!sent.empty()) SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
    surfaceLost_ = false;
    exposed_ = false;
}

}  // namespace br
