// The real window: SDL2 with our own menu bar above the 933 x 595 client area, frames
// presented through the window surface, text through fontconfig + SDL2_ttf and sounds
// through SDL2_mixer.
#pragma once

#include <memory>
#include <string>

#include "scene/compositor.h"
#include "scene/surface.h"
#include "shell/platform/platform.h"

struct SDL_Window;
union SDL_Event;

namespace br {

class TtfText;
class MenuBar;
class MixerAudio;
class SoundCues;
class Controllers;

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
    void playEffect(std::string_view file) override;
    void playFanfare(std::string_view file) override;
    [[noreturn]] void endNow() override;

    // Makes the window visible with the scene's current state, at once.
    void showNow(Scene& scene);

private:
    explicit SdlPlatform(SDL_Window* window);
    void handle(const SDL_Event& e, EventQueue& queue);
    void afterMenu(bool changed);
    void pushClose(EventQueue& queue);
    void repaint();

    SDL_Window* window_;
    std::unique_ptr<TtfText> text_;
    std::unique_ptr<Compositor> compositor_;
    std::unique_ptr<MenuBar> menu_;
    std::unique_ptr<MixerAudio> audio_;
    std::unique_ptr<SoundCues> cues_;
    std::unique_ptr<Controllers> controllers_;
    Surface frame_;     // the composed client area, kept for repaints
    Surface bar_;       // the menu strip, as wide as the window
    Surface dropDown_;  // the open drop-down
    bool barStale_ = true;
    bool needsRepaint_ = true;
    bool shown_ = false;
    bool closeSent_ = false;
};

}  // namespace br
