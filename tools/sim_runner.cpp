/*
 * Plays a driver script line by line against the form and the headless platform. Each parsed
 * command becomes a key event, a menu click, a number of Timer1 ticks or animation passes, a value
 * change, a width change, or a printed state. The first bad line stops the run with status 2.
 */
#include "tools/sim_runner.h"

#include <cstdio>
#include <string>

#include "tools/sim_script.h"
#include "tools/sim_state_io.h"

namespace br::sim {
namespace {

int fail(int lineNo, const std::string& line, const char* why) {
    std::fprintf(stderr, "beachrally-sim: line %d: %s: %s\n", lineNo, why, line.c_str());
    return 2;
}

}  // namespace

int runScript(std::istream& in, Form1& form, HeadlessPlatform& platform, std::ostream& out) {
    using Kind = Command::Kind;
    std::string line;
    int lineNo = 0;
    // lineNo counts from 1 and is only used in error messages.
    while (std::getline(in, line)) {
        ++lineNo;
        const auto cmd = parseLine(line);
        // fail reports the line on stderr and returns 2, so nothing after a bad line runs.
        if (!cmd) return fail(lineNo, line, "not a script line");
        switch (cmd->kind) {
        case Kind::None: break;
        case Kind::KeyDown: form.keyDown(static_cast<int>(cmd->number)); break;
        case Kind::KeyUp: form.keyUp(static_cast<int>(cmd->number)); break;
        case Kind::MenuStart: form.MenuC1_Click(); break;
        case Kind::MenuPause: form.MenuC3_Click(); break;
        case Kind::MenuReset: form.MenuC4_Click(); break;
        case Kind::Step:
            // A count of zero or less runs no ticks.
            for (int64_t i = 0; i < cmd->number; ++i) form.timerTick(TimerId::Timer1);
            break;
        case Kind::Anim:
            for (int64_t i = 0; i < cmd->number; ++i) form.animateFigures();
            break;
        case Kind::Set:
            // An unknown name or a value that does not parse stops the script. After a successful
            // change, refreshPending makes the next paint redraw the scene.
            if (!setValue(form.M, form.scene, cmd->name, cmd->value))
                return fail(lineNo, line, "unknown name or bad value");
            form.scene.refreshPending = true;
            break;
        case Kind::Width: platform.setClientWidth(static_cast<int>(cmd->number)); break;
        case Kind::Print:
            out << printState(form.M, form.scene, form.core.interval(TimerId::Timer1),
                              form.core.interval(TimerId::Timer2),
                              platform.soundRequests())
                << '\n';
            // Clearing the requests after printing means each print lists only the sounds
            // requested since the previous print.
            platform.soundRequests().clear();
            break;
        }
    }
    out.flush();
    // Reaching the end of the input counts as success.
    return 0;
}

}  // namespace br::sim
