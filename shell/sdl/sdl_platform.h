// The real window: SDL2 with our own menu bar above the 933 x 595 client area, frames
// presented through the window surface, text through fontconfig + FreeType and sounds
// through SDL2's queued audio.
#pragma once

#include <memory>
#include <string>

#include "scene/compositor.h"
#include "shell/platform/platform.h"
#include "shell/freetype/font.h"

struct SDL_Window;
union SDL_Event;
struct SDL_KeyboardEvent;

namespace br {

class FontText;
class Fullscreen;
class MenuBar;
class Presenter;
class SdlAudio;
class Controllers;
enum class WindowKey;

class SdlPlatform final : public Platform {
public:
    // Opens the window, still hidden. Null with a one-line reason when there is no display.
    static std::unique_ptr<SdlPlatform> create(std::string& error);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    uint32_t ticks() override;
    void collectEvents(EventQueue& queue) override;
    void waitForEvents(EventQueue& queue, uint32_t timeoutMs) override;
    // Composes the client area if the scene asks for it and puts it on screen; the first
    // call also shows the window.
    void present(Scene& scene) override;
    int clientWidth() const override;
    AudioOutput& audio() override;
    [[noreturn]] void endNow() override;

private:
    SdlPlatform(SDL_Window* window, const FontChoice& font, int zoom);
    void layOut();
    void setZoom(int zoom);
    void pressZoom(WindowKey key);
    void pressFullscreen(const SDL_KeyboardEvent& key);
    void noticeWindow();
    bool windowKey(const SDL_KeyboardEvent& key);
    void handle(const SDL_Event& e, EventQueue& queue);
    void afterMenu(bool changed);
    void startAudio();

    SDL_Window* window_;
    std::unique_ptr<FontText> text_;
    std::unique_ptr<Compositor> compositor_;
    std::unique_ptr<MenuBar> menu_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<Presenter> presenter_;
    std::unique_ptr<Controllers> controllers_;
    std::unique_ptr<Fullscreen> fullscreen_;
    Scene* scene_ = nullptr;  // the scene last presented; lost areas are redrawn from it
    int zoom_;            // of the window; fullscreen picks its own
    const int startZoom_;  // chosen at start, where Ctrl+0 returns
    int width_ = 0;       // the window's width on screen, as the display server has it
    // The X server's time of the latest key press, and of the last F11 or Alt+Enter acted on.
    uint32_t keyPressTime_ = 0;
    uint32_t fullscreenPressTime_ = 0;
    bool keyPressTimed_ = false;  // on X11, where the server's times are known
    bool shown_ = false;
    CloseOnce close_;
};

}  // namespace br
