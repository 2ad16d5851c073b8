// What a script line does to the game, in one place for every player of scripts: the
// driver, --replay in a window, the fuzz target. The player keeps what is its own: the
// pace (a window waits between passes, the driver does not), `print`, and the client width
// its platform reports.
#pragma once

#include <string>

#include "shell/form1.h"
#include "shell/script/sim_script.h"

namespace br::sim {

// Runs `command` on the game once: a key through its handler, a menu command as the menu
// gives it, one simulation step or one animation pass whatever the line's count (the
// player repeats it at its own pace), a `set`. Print, width and blank lines do nothing
// here. False, with the reason in `why`, for a `set` of no known name or a bad value.
bool applyCommand(const Command& command, Form1& form, std::string& why);

}  // namespace br::sim
