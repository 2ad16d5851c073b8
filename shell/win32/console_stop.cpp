// Windows' stop requests, as a program with a window hears them: from the console it was
// started from (when it is attached to one, see main.cpp), Ctrl+C, Ctrl+Break and the
// console closing. Each is noted as the signal a POSIX system sends for it, so the exit
// status says the same: SIGINT, SIGBREAK (Windows' own) and SIGHUP for a terminal that went
// away. A logoff or shutdown reaches a program with windows as window messages instead
// (Windows sends it no console event once user32 is loaded); it is not caught here.
#include <windows.h>

#include <csignal>

#include "shell/platform/stop_request.h"

namespace br {
namespace {

// Windows' C library has no SIGHUP; its number everywhere else.
constexpr int kHangUp = 1;
// How long a closing console's handler holds on: Windows ends the process as soon as the
// handler returns, and the game needs its next slice (StopOnSignal::kSliceMs) and its end
// state written. Windows gives up on the handler after 5 s of its own in any case.
constexpr DWORD kGameEndsWithinMs = 10000;

// Runs on a thread Windows starts for the event, beside the game's: it only notes.
BOOL WINAPI noteConsoleStop(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT: noteStopSignal(SIGINT); return TRUE;
    case CTRL_BREAK_EVENT: noteStopSignal(SIGBREAK); return TRUE;
    case CTRL_CLOSE_EVENT:
        noteStopSignal(kHangUp);
        // The game ends the process itself once it has ended its recording.
        Sleep(kGameEndsWithinMs);
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

void catchStopSignals() { SetConsoleCtrlHandler(noteConsoleStop, TRUE); }

}  // namespace br
