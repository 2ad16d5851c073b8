// The Windows audio output's one voice, played for real under Wine: busy while a sound
// plays, not busy once it has played or been stopped; a file no one may read (held open
// without sharing, as another program can) is silence and one line on stderr. Prints what it
// saw, one fact a line; test_sounds.sh reads it.
//   wave_out_check DIR   (DIR holds shot.wav and lose.wav)
#include <windows.h>

#include <cstdio>
#include <string>

#include "shell/win32/wave_out.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wave_out_check DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    br::WaveOutAudio audio("");
    audio.openDevice();
    if (!audio.hasDevice()) return 1;
    audio.playFile(dir + "/lose.wav");  // 1.2 s
    std::printf("busy after start: %d\n", audio.busy());
    Sleep(200);
    std::printf("busy 200 ms later: %d\n", audio.busy());
    audio.stopAll();
    std::printf("busy after stopAll: %d\n", audio.busy());
    audio.playFile(dir + "/shot.wav");  // 0.12 s
    const DWORD start = GetTickCount();
    while (audio.busy() && GetTickCount() - start < 5000) Sleep(5);
    std::printf("shot.wav played out: %d\n", !audio.busy());

    // Tests run as root, whom no file mode keeps from reading: a share lock does.
    const std::string held = dir + "/shot.wav";
    HANDLE lock = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (lock == INVALID_HANDLE_VALUE) return 1;
    audio.playFile(held);
    std::printf("busy after an unreadable file: %d\n", audio.busy());
    CloseHandle(lock);
    return 0;
}
