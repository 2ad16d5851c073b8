#include "shell/sdl/sdl_platform.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "scene/scene.h"
#include "shell/sdl/controller.h"
#include "shell/sdl/font.h"
#include "shell/menu_bar.h"
#include "shell/sdl/keymap.h"
#include "shell/sdl/mixer_audio.h"
#include "shell/sdl/presenter.h"
#include "shell/sdl/quiet_stderr.h"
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
      presenter_(std::make_unique<Presenter>(*compositor_, *menu_)),
      controllers_(std::make_unique<Controllers>()) {}

SdlPlatform::~SdlPlatform() {
    controllers_.reset();
    cues_.reset();
    audio_.reset();
    presenter_.reset();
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
    audio_ = std::make_unique<MixerAudio>();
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
    if (changed) presenter_->menuChanged();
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
    if (shown_ && presenter_->due() && !scene_->refreshPending) presenter_->repaint(window_, *scene_);
    if (audio_) audio_->reap();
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
        presenter_->changed(compositor_->changedAreas(scene));
        scene.refreshPending = false;
    }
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
