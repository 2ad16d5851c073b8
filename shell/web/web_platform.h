// The browser: the page around a canvas, reached through a few JavaScript calls (page.js).
// The loop's waits sleep through ASYNCIFY, so the game's own blocking loop runs unchanged
// while the page stays responsive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/compositor.h"
#include "scene/surface.h"
#include "shell/platform/platform.h"
#include "shell/web/canvas_text.h"

namespace br {

// The page's sound: WebAudio, one voice, the sounds fetched by bare name beside the page.
// A sound still being fetched counts as playing.
struct PageAudio final : AudioOutput {
    bool busy() override;
    void stopAll() override;
    void start(std::string_view name) override;
};

class WebPlatform final : public Platform {
public:
    WebPlatform();

    uint32_t ticks() override;
    void collectEvents(EventQueue& queue) override;
    void waitForEvents(EventQueue& queue, uint32_t timeoutMs) override;
    // Puts the areas of the client area that changed since the last call on the canvas.
    void present(Scene& scene) override;
    // The rules see the designed width whatever size the page shows the canvas at.
    int clientWidth() const override { return kClientWidth; }
    AudioOutput& audio() override { return audio_; }
    [[noreturn]] void endNow() override;

    // EXTENSION: the largest zoom, as on the desktop.
    static constexpr int kLargestZoom = 4;

private:
    // Takes the page's zoom; true when it changed (everything is to be drawn again).
    bool followZoom();
    // The areas that changed since the last draw, at the zoom, onto the canvas.
    void draw(Scene& scene);
    void put(const Rect& area);

    PageAudio audio_;
    CanvasText text_;
    Compositor compositor_;
    Surface piece_;
    std::vector<uint32_t> rgba_;
    Scene* scene_ = nullptr;  // as last presented, for drawing again at a new zoom
};

}  // namespace br
