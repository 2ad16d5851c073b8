// The game's start-up, the same for every window it opens on a desktop (SDL on Linux, Win32
// on Windows): the options, the recording opened and the replay read before any window, the
// stop requests, the built-in pictures, the window, Form1 and its load, then the session
// played or replayed until the window closes. Each backend's main only says how its window
// is opened.
#pragma once

#include <memory>
#include <string>

#include "shell/platform/platform.h"

namespace br {

// Opens the backend's window, still hidden; null with a one-line reason when it cannot.
using OpenWindow = std::unique_ptr<Platform> (*)(std::string& error);

// Returns the program's exit status: 0, 1 (a file or the window could not be opened, the
// pictures not decoded), 2 (bad options, a replay that is no script) or 128 + the signal
// that stopped the game.
int playGame(int argc, const char* const* argv, OpenWindow openWindow);

// What a desktop window's endNow() does: what the program printed is written out, and it
// ends at once with status 0, running nothing more.
[[noreturn]] void endProcessNow();

}  // namespace br
