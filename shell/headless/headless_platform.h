// EXTENSION: a second platform, so every rule runs without a display.
// The headless backend: a virtual millisecond counter that moves only when told (or when
// the game waits), injected events, an in-memory frame and a list of the sounds started.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene/compositor.h"
#include "scene/scene.h"
#include "scene/surface.h"
#include "shell/platform/platform.h"
#include "shell/sound/sound_cues.h"

namespace br {

// Thrown by endNow(): the headless run has no process of its own to end.
struct EndRequested : std::runtime_error {
    EndRequested() : std::runtime_error("end requested") {}
};

// The headless audio output: plays nothing, lists what it is told. A sound started never
// ends by itself; a test says when one is playing.
struct HeadlessAudio final : AudioOutput {
    bool playing = false;
    std::vector<std::string> started;  // the names started, in order
    int stops = 0;

    bool busy() override { return playing; }
    void stopAll() override {
        ++stops;
        playing = false;
    }
    void start(std::string_view name) override { started.emplace_back(name); }
};

class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(uint32_t startTicks = 0, int clientWidth = kClientWidth);

    // Moves the virtual clock forward, delivering scheduled events that fall due.
    void advance(uint32_t ms);
    // An event that arrives now, or `afterMs` of virtual time from now.
    void inject(Event e, uint32_t afterMs = 0);
    void setClientWidth(int w) { clientWidth_ = w; }

    const Surface& frame() const { return frame_; }
    int presents() const { return presents_; }
    // Compose frames with this text service (null: no labels drawn).
    void setText(TextRasterizer* text) { compositor_ = Compositor(text); }

    uint32_t ticks() override { return now_; }
    void collectEvents(EventQueue& queue) override;
    // Waiting with nothing scheduled and no timer to wake for closes the window instead of
    // idling for ever. A zero wait asked for kStalledWaits times in a row while no event
    // arrives and the clock stands still throws std::logic_error: the loop asking cannot
    // progress, and a test should fail with that message rather than hang.
    void waitForEvents(EventQueue& queue, uint32_t timeoutMs) override;
    static constexpr int kStalledWaits = 1000;
    void present(Scene& scene) override;
    int clientWidth() const override { return clientWidth_; }
    HeadlessAudio& audio() override { return audio_; }
    [[noreturn]] void endNow() override { throw EndRequested(); }

private:
    uint32_t now_;
    uint64_t elapsed_ = 0;  // virtual time since creation; unlike now_, never wraps
    int clientWidth_;
    int zeroWaitsInARow_ = 0;
    std::multimap<uint64_t, Event> scheduled_;
    HeadlessAudio audio_;
    Compositor compositor_{nullptr};
    Surface frame_;
    int presents_ = 0;
};

}  // namespace br
