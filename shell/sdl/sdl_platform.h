// The real window: SDL2 with our own menu bar above the 933 x 595 client area, frames
// presented through the window surface, text through fontconfig + FreeType and sounds
// through SDL2's queued audio.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/compositor.h"
#include "scene/surface.h"
#include "shell/platform/platform.h"
#include "shell/sdl/font.h"

struct SDL_Window;
union SDL_Event;

namespace br {

class FontText;
class MenuBar;
class SdlAudio;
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
    SdlPlatform(SDL_Window* window, const FontChoice& font);
    void handle(const SDL_Event& e, EventQueue& queue);
    void afterMenu(bool changed);
    void pushClose(EventQueue& queue);
    // Whether anything waits to be drawn or sent.
    bool repaintDue() const;
    void repaint();
    void loseMenuArea();
    void startAudio();

    SDL_Window* window_;
    std::unique_ptr<FontText> text_;
    std::unique_ptr<Compositor> compositor_;
    std::unique_ptr<MenuBar> menu_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<SoundCues> cues_;
    std::unique_ptr<Controllers> controllers_;
    // The window surface is the only whole frame: a pass composes just the client areas
    // that changed, one at a time into piece_, and sends just those to the X server.
    Scene* scene_ = nullptr;     // the scene last presented; lost areas are redrawn from it
    std::vector<Rect> dirty_;    // client areas to compose and send at the next repaint
    Surface piece_;              // one area (or band of a large one), composed
    Surface bar_;                // the menu strip, as wide as the window
    Surface dropDown_;           // the open drop-down
    const void* surfaceSeen_ = nullptr;
    bool surfaceLost_ = true;    // the window surface holds nothing of ours (new or resized)
    bool exposed_ = false;       // the server lost the window's pixels: send them all again
    bool barStale_ = true;
    bool shown_ = false;
    bool closeSent_ = false;
};

}  // namespace br
