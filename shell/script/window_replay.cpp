/*
 * Checks a whole script before anything is shown, then plays it in the window at the game's own
 * pace. checkScript reads each line through ScriptReader, tries every set on scratch state, and
 * keeps the lines that act, each ended by a newline. playScript parses the kept text again line by
 * line and hands each command to a Player. Player keeps the pacing state across commands and turns
 * the window's input into holding, going on or stopping. Closing the window throws Closed, which
 * playScript catches to end playback.
 */
#include "shell/script/window_replay.h"

#include <cstdio>
#include <string>

#include "shell/script/apply_command.h"
#include "shell/script/script_reader.h"
#include "shell/script/sim_runner.h"
#include "shell/script/sim_script.h"
#include "shell/script/sim_state_io.h"

namespace br::sim {
namespace {

// An hour's session records about half a megabyte; no recording holds this much to play.
constexpr size_t kLargestRecording = size_t{256} << 20;

}  // namespace

bool checkScript(std::FILE* in, const char* program, std::string* kept) {
    ScriptReader reader(in, program);
    MatchState scratchState;
    Scene scratchScene;
    Command cmd;
    for (;;) {
        const ScriptReader::Got got = reader.next(cmd);
        if (got == ScriptReader::Got::End) return true;
        if (got == ScriptReader::Got::Bad) return false;
        // Tried on scratch state rather than the game's, so a bad name or value stops the run
        // before playback and the real game is untouched.
        if (cmd.kind == Command::Kind::Set && !setValue(scratchState, scratchScene, cmd.name, cmd.value)) {
            reader.complain("unknown name or bad value");
            return false;
        }
        if (!kept || cmd.kind == Command::Kind::None) continue;
        // Checked before appending, so kept stays below 256 MiB; blank and comment lines never add
        // to it.
        if (kept->size() + reader.line().size() >= kLargestRecording) {
            reader.complain("more than " + std::to_string(kLargestRecording >> 20) +
                            " MiB of script by here, more than any recording");
            return false;
        }
        *kept += reader.line();
        *kept += '\n';
    }
}

namespace {

class Player {
public:
    Player(Form1& form, RecordedWidthPlatform& platform) : form_(form), platform_(platform) {}

    // Waits until `duration` ms after `start` (and as long as the playback is held),
    // handling the player's input meanwhile.
    void waitUntil(uint32_t start, uint32_t duration) {
        for (;;) {
            // Unsigned subtraction keeps the elapsed time right even when the tick counter wraps.
            const uint32_t elapsed = platform_.ticks() - start;
            if (elapsed >= duration && !held_) return;
            // While held, the wait wakes every second to see whether Start has come.
            platform_.waitForEvents(queue_, held_ ? 1000 : duration - elapsed);
            handleInput();
        }
    }

    void handleInput() {
        platform_.collectEvents(queue_);
        while (!queue_.empty()) {
            const Event e = queue_.front();
            queue_.pop_front();
            // Thrown to leave any wait or loop at once, straight back to playScript.
            if (e.kind == Event::Kind::Close) throw Closed{};
            if (e.kind != Event::Kind::Menu) continue;  // the recording plays the keys
            switch (static_cast<MenuCommand>(e.code)) {
            case MenuCommand::Exit: form_.MenuC2_Click(); break;
            case MenuCommand::Pause: held_ = true; break;
            case MenuCommand::Start: held_ = false; break;
            case MenuCommand::Reset: break;
            }
        }
    }

    void run(const Command& cmd) {
        using Kind = Command::Kind;
        std::string why;
        switch (cmd.kind) {
        case Kind::None:
        case Kind::Print: return;
        case Kind::Width: platform_.setClientWidth(static_cast<int>(cmd.number)); break;
        case Kind::Step:
            for (int64_t i = 0; i < cmd.number; ++i) {
                // Before the animation loop runs, steps come at Timer1's own pace; inside
                // it, right after a pass.
                if (!passed_) {
                    // The first step runs at once; each later one waits until 10 ms after the one
                    // before.
                    if (stepped_) waitUntil(lastStep_, 10);
                    lastStep_ = platform_.ticks();
                    stepped_ = true;
                }
                applyCommand(cmd, form_, why);
                if (!passed_) form_.paint();
            }
            break;
        case Kind::Anim:
            for (int64_t i = 0; i < cmd.number; ++i) {
                // A pass comes 100 ms after the previous pass began, and the first pass comes 100
                // ms after menu start. With neither, it runs at once.
                if (passed_) waitUntil(lastPass_, 100);
                else if (started_) waitUntil(startedAt_, 100);
                // Taken after the wait, so the next pass is timed from the start of this one.
                lastPass_ = platform_.ticks();
                passed_ = true;
                applyCommand(cmd, form_, why);
                form_.paint();
                handleInput();
            }
            break;
        case Kind::MenuStart:
            startedAt_ = platform_.ticks();
            started_ = true;
            applyCommand(cmd, form_, why);
            break;
        // Keys, menu pause and reset, and set commands arrive here.
        default: applyCommand(cmd, form_, why); break;  // checked before the playing began
        }
        // Until the loop runs the window shows each change at once; then only passes do.
        if (!passed_) {
            form_.paint();
            handleInput();
        }
    }

    void stayOnLastFrame() {
        form_.paint();
        for (;;) {
            // The loop has no exit of its own: closing the window ends it through Closed.
            platform_.waitForEvents(queue_, 1000);
            handleInput();
        }
    }

    struct Closed {};

private:
    Form1& form_;
    RecordedWidthPlatform& platform_;
    EventQueue queue_;
    bool held_ = false;
    // started_ and startedAt_ mark menu start, and stepped_ and lastStep_ pace steps before the
    // first pass. passed_ and lastPass_ pace the passes; once passed_ is set, steps no longer
    // paint.
    bool started_ = false, stepped_ = false, passed_ = false;
    uint32_t startedAt_ = 0, lastStep_ = 0, lastPass_ = 0;
};

}  // namespace

void playScript(std::string_view kept, Form1& form, RecordedWidthPlatform& platform) {
    Player player(form, platform);
    try {
        while (!kept.empty()) {
            const size_t end = kept.find('\n');
            const auto cmd = parseLine(kept.substr(0, end));
            // A last line without a newline is taken whole, and emptying kept ends the loop.
            kept.remove_prefix(end == std::string_view::npos ? kept.size() : end + 1);
            if (cmd) player.run(*cmd);  // every kept line was checked
        }
        player.stayOnLastFrame();
    } catch (const Player::Closed&) {
    }
}

}  // namespace br::sim
