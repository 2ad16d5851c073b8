#include "shell/platform/stop_request.h"

#include <atomic>
#include <cstdlib>
#include <limits>

namespace br {
namespace {

// Written by a signal handler or by the thread Windows starts for a console's Ctrl+C.
std::atomic<int> noted{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

}  // namespace

void noteStopSignal(int signal) {
    int none = 0;
    noted.compare_exchange_strong(none, signal);
}

int stopSignal() { return noted.load(); }

int stopStatus() { return stopSignal() ? 128 + stopSignal() : 0; }

bool StopOnSignal::noticeStop(EventQueue& queue) {
    return stopSignal() != 0 && close_.push(queue);
}

void StopOnSignal::collectEvents(EventQueue& queue) {
    window_.collectEvents(queue);
    noticeStop(queue);
}

void StopOnSignal::waitForEvents(EventQueue& queue, uint32_t timeoutMs) {
    constexpr uint32_t kForever = std::numeric_limits<uint32_t>::max();
    const uint32_t start = window_.ticks();
    for (;;) {
        if (noticeStop(queue)) return;
        const uint32_t waited = window_.ticks() - start;
        const uint32_t left = timeoutMs == kForever ? kSliceMs : waited >= timeoutMs ? 0 : timeoutMs - waited;
        // The window is asked every time, even for no wait at all: it collects what arrived.
        const size_t before = queue.size();
        window_.waitForEvents(queue, left < kSliceMs ? left : kSliceMs);
        if (noticeStop(queue) || queue.size() != before) return;
        if (timeoutMs != kForever && window_.ticks() - start >= timeoutMs) return;
    }
}

void StopOnSignal::endNow() {
    window_.endNow();
    std::abort();  // not reached: the window's end does not return
}

}  // namespace br
