// SDL key events to the game's virtual-key codes and menu shortcuts.
#pragma once

#include <SDL_events.h>

#include <optional>

#include "shell/platform/platform.h"

namespace br {

// The virtual-key code of an SDL key, or 0 for a key the game never looks at.
int virtualKeyOf(SDL_Keycode key);

// The event a key press or release becomes, if any: a key event, or a menu command for
// the four Ctrl shortcuts.
std::optional<Event> translateKey(const SDL_KeyboardEvent& key);

}  // namespace br
