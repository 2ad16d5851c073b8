#include "shell/posix/stop_signals.h"

#include <csignal>
#include <cstdlib>
#include <limits>

namespace br {
namespace {

volatile std::sig_atomic_t noted = 0;

extern "C" void noteStop(int signal) {
    if (noted == 0) noted = signal;
}

}  // namespace

void catchStopSignals() {
    for (const int signal : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) {
        struct sigaction action {};
        if (sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) continue;
        action = {};
        action.sa_handler = noteStop;
        sigemptyset(&action.sa_mask);
        // A write or read the signal interrupts goes on; a repeated signal (a closing
        // terminal may send two hang-ups) is noted again, harmlessly.
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

int stopSignal() { return noted; }

bool StopOnSignal::noticeStop(EventQueue& queue) {
    if (closeSent_ || noted == 0) return false;
    closeSent_ = true;
    queue.push_back(Event{Event::Kind::Close, 0});
    return true;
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
