/*
 * Simulates a window on a virtual clock. Injected events wait in a multimap keyed by the
 * never-wrapping elapsed time. Moving the clock, directly or by waiting, hands the events that are
 * due to the caller's queue.
 */
#include "shell/headless/headless_platform.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "scene/scene.h"

namespace br {

HeadlessPlatform::HeadlessPlatform(uint32_t startTicks, int clientWidth)
    : now_(startTicks), clientWidth_(clientWidth), frame_(kClientWidth, kClientHeight) {}

void HeadlessPlatform::advance(uint32_t ms) {
    now_ += ms;  // wraps like the real counter
    elapsed_ += ms;
    // Any real passage of time clears the stall count, so only zero waits made while the clock is
    // frozen count toward the limit.
    if (ms > 0) zeroWaitsInARow_ = 0;
}

void HeadlessPlatform::inject(Event e, uint32_t afterMs) {
    scheduled_.emplace(elapsed_ + afterMs, e);
}

void HeadlessPlatform::collectEvents(EventQueue& queue) {
    // A multimap keeps equal keys in insertion order, so events injected for the same moment
    // arrive in the order they were given.
    while (!scheduled_.empty() && scheduled_.begin()->first <= elapsed_) {
        queue.push_back(scheduled_.begin()->second);
        scheduled_.erase(scheduled_.begin());
        zeroWaitsInARow_ = 0;
    }
}

void HeadlessPlatform::waitForEvents(EventQueue& queue, uint32_t timeoutMs) {
    if (timeoutMs == std::numeric_limits<uint32_t>::max() && scheduled_.empty()) {
        // Nothing will ever arrive: a real window would sit idle; a test would hang.
        queue.push_back(Event{Event::Kind::Close, 0});
        return;
    }
    const bool eventDueNow = !scheduled_.empty() && scheduled_.begin()->first <= elapsed_;
    if (timeoutMs == 0 && !eventDueNow && ++zeroWaitsInARow_ >= kStalledWaits) {
        throw std::logic_error("HeadlessPlatform::waitForEvents(timeoutMs = 0) called " +
                               std::to_string(kStalledWaits) +
                               " times in a row with no event and no tick of the clock: the "
                               "caller's loop cannot progress");
    }
    // Wakes at the timeout or at the first scheduled event, whichever is earlier. For example,
    // with elapsed at 100, a timeout of 50 and an event at 120, the clock advances 20 ms and the
    // event is delivered.
    uint64_t wake = elapsed_ + timeoutMs;
    if (!scheduled_.empty() && scheduled_.begin()->first < wake) wake = scheduled_.begin()->first;
    if (wake > elapsed_) advance(static_cast<uint32_t>(wake - elapsed_));
    collectEvents(queue);
}

void HeadlessPlatform::present(Scene& scene) {
    if (scene.refreshPending) {
        compositor_.compose(scene, frame_);
        scene.refreshPending = false;
    }
    ++presents_;
}

}  // namespace br
