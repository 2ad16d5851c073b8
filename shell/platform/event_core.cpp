/*
 * Runs the game's events over any Platform: collected events are dispatched in order, then each
 * due timer ticks once. When the queue is empty, run() paints and sleeps until the nearest timer
 * is due, and a Close ends it.
 */
#include "shell/platform/event_core.h"

#include <limits>

#include "match/keys.h"

namespace br {

void EventCore::setInterval(TimerId timer, uint32_t ms) {
    Timer& t = timers_[index(timer)];
    t.interval = ms;
    // A restart measures the first period from now. A stopped timer keeps its old lastTick, which
    // is not read until it is restarted.
    if (ms > 0) t.lastTick = platform_.ticks();
}

bool EventCore::due(const Timer& t, uint32_t now) const {
    // Unsigned difference: correct across a wrap of the 32-bit counter.
    return t.interval > 0 && !t.running && now - t.lastTick >= t.interval;
}

uint32_t EventCore::untilNextTimer(uint32_t now) const {
    uint32_t soonest = std::numeric_limits<uint32_t>::max();
    for (const Timer& t : timers_) {
        if (t.interval == 0 || t.running) continue;
        const uint32_t elapsed = now - t.lastTick;
        // An overdue timer gives 0, so the wait returns at once. For example, with an interval of
        // 50, an elapsed 70 gives 0 and an elapsed 30 gives 20.
        const uint32_t left = elapsed >= t.interval ? 0 : t.interval - elapsed;
        if (left < soonest) soonest = left;
    }
    return soonest;
}

void EventCore::dispatchQueued() {
    while (windowOpen_ && !queue_.empty()) {
        const Event e = queue_.front();
        queue_.pop_front();
        switch (e.kind) {
        case Event::Kind::KeyDown:
            if (vk::isGameKey(e.code)) handlers_.keyDown(e.code);
            break;
        case Event::Kind::KeyUp:
            if (vk::isGameKey(e.code)) handlers_.keyUp(e.code);
            break;
        case Event::Kind::Menu: handlers_.menuCommand(static_cast<MenuCommand>(e.code)); break;
        case Event::Kind::Close:
            windowOpen_ = false;
            // Events queued behind the Close are dropped and never delivered.
            queue_.clear();
            break;
        }
    }
}

void EventCore::tickDueTimers() {
    for (int i = 0; i < kTimerCount && windowOpen_; ++i) {
        Timer& t = timers_[i];
        const uint32_t now = platform_.ticks();
        if (!due(t, now)) continue;
        // However many periods were missed, this is the one tick for them all.
        t.lastTick = now;
        // The running flag marks the timer while its handler runs, so a yield nested inside that
        // handler skips the timer instead of entering it again.
        t.running = true;
        handlers_.timerTick(static_cast<TimerId>(i));
        t.running = false;
    }
}

int EventCore::yield() {
    platform_.collectEvents(queue_);
    dispatchQueued();
    tickDueTimers();
    return openWindows();
}

void EventCore::waitUntil(uint32_t start, uint32_t duration) {
    for (;;) {
        const uint32_t elapsed = platform_.ticks() - start;
        if (elapsed >= duration) return;
        platform_.waitForEvents(queue_, duration - elapsed);
    }
}

void EventCore::run() {
    while (windowOpen_) {
        yield();
        if (!windowOpen_) break;
        // Events left in the queue after the ticks, such as those collected during a waitUntil,
        // are dispatched before any paint.
        if (!queue_.empty()) continue;
        handlers_.paint();
        platform_.waitForEvents(queue_, untilNextTimer(platform_.ticks()));
    }
}

}  // namespace br
