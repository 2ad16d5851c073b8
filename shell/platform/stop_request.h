// EXTENSION: the system's requests to stop end the game the way closing its window does, so
// a recording gets its end state first. Which requests there are is each system's own
// (catchStopSignals); what follows from one is the same everywhere: the window's close,
// then the exit status a shell gives a program a signal ended, 128 + the signal's number.
#pragma once

#include <cstdint>

#include "shell/platform/platform.h"

namespace br {

// From now on the system's stop requests are only noted (nothing else happens where they
// arrive); the loop hears them through StopOnSignal. Each system defines it:
// shell/posix/stop_signals.cpp (SIGHUP, SIGTERM, SIGINT, SIGQUIT), shell/win32/
// console_stop.cpp (a console's Ctrl+C, Ctrl+Break and close).
void catchStopSignals();
// Notes a stop request by its signal number; only the first counts. Safe inside a signal
// handler and from any thread.
void noteStopSignal(int signal);
// The first stop request noted, or 0.
int stopSignal();
// The exit status after the game ended: 0, or 128 + the signal that stopped it.
int stopStatus();

// The window's services, with a stop request delivered as the window's close. The window's
// wait is cut into slices of at most kSliceMs, so a request is heard within one even when
// nothing else happens.
class StopOnSignal final : public Platform {
public:
    static constexpr uint32_t kSliceMs = 1000;

    explicit StopOnSignal(Platform& window) : window_(window) {}

    uint32_t ticks() override { return window_.ticks(); }
    void collectEvents(EventQueue& queue) override;
    void waitForEvents(EventQueue& queue, uint32_t timeoutMs) override;
    void present(Scene& scene) override { window_.present(scene); }
    int clientWidth() const override { return window_.clientWidth(); }
    AudioOutput& audio() override { return window_.audio(); }
    [[noreturn]] void endNow() override;

private:
    // Queues the close once a request was noted; true when it did so now.
    bool noticeStop(EventQueue& queue);

    Platform& window_;
    CloseOnce close_;
};

}  // namespace br
