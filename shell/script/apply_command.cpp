/*
 * Turns one parsed script command into a single call on the form: keys and menu commands through
 * their handlers, a step as one Timer1 tick, an anim as one animation pass, and a set as a direct
 * write to match or scene state.
 */
#include "shell/script/apply_command.h"

#include "shell/script/sim_state_io.h"

namespace br::sim {

bool applyCommand(const Command& c, Form1& form, std::string& why) {
    using Kind = Command::Kind;
    switch (c.kind) {
    case Kind::None:
    case Kind::Print:
    case Kind::Width: return true;
    case Kind::KeyDown: form.keyDown(static_cast<int>(c.number)); return true;
    case Kind::KeyUp: form.keyUp(static_cast<int>(c.number)); return true;
    case Kind::MenuStart: form.menuCommand(MenuCommand::Start); return true;
    case Kind::MenuPause: form.menuCommand(MenuCommand::Pause); return true;
    case Kind::MenuReset: form.menuCommand(MenuCommand::Reset); return true;
    case Kind::Step: form.timerTick(TimerId::Timer1); return true;
    case Kind::Anim: form.animateFigures(); return true;
    case Kind::Set:
        if (!setValue(form.M, form.scene, c.name, c.value)) {
            why = "unknown name or bad value";
            return false;
        }
        // Only a set that succeeded flags the scene for refresh.
        form.scene.refreshPending = true;
        return true;
    }
    // Reached only for a kind outside the listed enumerators, which is taken as doing nothing.
    return true;
}

}  // namespace br::sim
