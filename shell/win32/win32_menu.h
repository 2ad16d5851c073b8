// The window's native menu bar and its shortcuts: the "コマンド" drop-down with the four
// commands, four disabled titles that only show the shortcuts, and one accelerator table
// for the commands' Ctrl keys and the window's own zoom and fullscreen keys.
#pragma once

#include <optional>

#include "shell/desktop/window_zoom.h"
#include "shell/platform/platform.h"

struct HMENU__;
struct HACCEL__;

namespace br {

HMENU__* makeMenuBar();
HACCEL__* makeAccelerators();

std::optional<MenuCommand> menuCommandOf(unsigned id);
// What a WM_COMMAND from the menu or the accelerators asks for.
std::optional<WindowKey> windowKeyOf(unsigned id);

}  // namespace br
