// Windows' stop requests as the game catches them (shell/win32/console_stop.cpp), under
// Wine: a console's Ctrl+C (Wine turns a SIGINT into one) is noted as SIGINT, and the exit
// status is the one a shell gives a program that SIGINT ended. Waits at most 10 s for it.
// test_session.sh sends the SIGINT once the line "ready" is on stderr.
#include <windows.h>

#include <cstdio>

#include "shell/platform/stop_request.h"

int main() {
    br::catchStopSignals();
    std::fprintf(stderr, "ready\n");
    for (int i = 0; i < 1000 && br::stopSignal() == 0; ++i) Sleep(10);
    std::printf("noted %d, status %d\n", br::stopSignal(), br::stopStatus());
    return br::stopStatus();
}
