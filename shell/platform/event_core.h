// Event delivery shared by both backends: the queue, the two timers, yield and the
// top-level loop. The rules it keeps:
//   1. events are delivered only while no handler runs, or inside a yield;
//   2. a timer that expired once or more since its last tick delivers one tick;
//   3. waiting key and menu events are delivered before a due timer tick;
//   4. a timer whose handler is still running is not entered again.
#pragma once

#include <array>
#include <cstdint>

#include "shell/platform/platform.h"

namespace br {

class EventCore {
public:
    static constexpr int kTimerCount = 2;

    EventCore(Platform& platform, EventHandlers& handlers)
        : platform_(platform), handlers_(handlers) {}

    // 0 stops the timer; a positive interval (re)starts it from now.
    void setInterval(TimerId timer, uint32_t ms);
    uint32_t interval(TimerId timer) const { return timers_[index(timer)].interval; }

    // Dispatches every waiting key and menu event in arrival order, then one tick for each
    // due timer that is not already running. Returns the number of open windows.
    int yield();

    // Sleeps until `duration` ms have passed since `start` without dispatching; events
    // arriving meanwhile wait in the queue. Measured by unsigned difference from `start`, so
    // a wait across the counter's wrap is as long as any other.
    void waitUntil(uint32_t start, uint32_t duration);

    // Delivers events while no handler runs, until the window is closed.
    void run();

    int openWindows() const { return windowOpen_ ? 1 : 0; }
    EventQueue& queue() { return queue_; }

private:
    struct Timer {
        uint32_t interval = 0;
        uint32_t lastTick = 0;
        bool running = false;
    };

    void dispatchQueued();
    void tickDueTimers();
    static int index(TimerId timer) { return static_cast<int>(timer); }
    bool due(const Timer& t, uint32_t now) const;
    // Milliseconds until the next timer is due, or UINT32_MAX when none runs.
    uint32_t untilNextTimer(uint32_t now) const;

    Platform& platform_;
    EventHandlers& handlers_;
    EventQueue queue_;
    std::array<Timer, kTimerCount> timers_{};
    bool windowOpen_ = true;
};

}  // namespace br
