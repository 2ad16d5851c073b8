// EXTENSION: the signals that ask a program to stop end the game the way closing its window
// does, so a recording gets its end state first: SIGHUP (its terminal went away), SIGTERM
// (kill, a logout, a service manager), SIGINT (Ctrl+C) and SIGQUIT (Ctrl+\).
#pragma once

#include <cstdint>

#include "shell/platform/platform.h"

namespace br {

// From now on each of the four signals is only noted (the handler does nothing else); the
// loop hears it through StopOnSignal. A signal the game was started ignoring, as under
// nohup, stays ignored.
void catchStopSignals();
// The first stop signal noted, or 0.
int stopSignal();

// The window's services, with a stop signal delivered as the window's close. The window's
// wait is cut into slices of at most kSliceMs, so a signal is heard within one even when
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
    // Queues the close once a signal was noted; true when it did so now.
    bool noticeStop(EventQueue& queue);

    Platform& window_;
    bool closeSent_ = false;
};

}  // namespace br
