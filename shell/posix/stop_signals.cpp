// The POSIX systems' stop requests: SIGHUP (its terminal went away), SIGTERM (kill, a
// logout, a service manager), SIGINT (Ctrl+C) and SIGQUIT (Ctrl+\).
#include <csignal>

#include "shell/platform/stop_request.h"

namespace br {
namespace {

extern "C" void noteStop(int signal) { noteStopSignal(signal); }

}  // namespace

// A signal the game was started ignoring, as under nohup, stays ignored.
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

}  // namespace br
