#include "tools/window_replay.h"

#include <cstdio>
#include <string>

#include "tools/sim_script.h"
#include "tools/sim_state_io.h"

namespace br::sim {
namespace {

// A recording's longest line is its closing state, a few kilobytes; anything far longer is
// not a recording, and is not read into memory whole.
constexpr size_t kLongestLine = 64 * 1024;

// False at the end of the input. A longer line is cut at the limit, and the rest skipped.
// `ended` tells whether the line had its end-of-line character.
bool readLine(std::istream& in, std::string& line, bool& tooLong, bool& ended) {
    line.clear();
    tooLong = false;
    ended = false;
    std::streambuf* buf = in.rdbuf();
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return !line.empty() || tooLong;
        }
        if (c == '\n') {
            ended = true;
            return true;
        }
        if (line.size() < kLongestLine) line += static_cast<char>(c);
        else tooLong = true;
    }
}

void complain(const char* program, int lineNo, const std::string& line, const char* why) {
    const std::string shown = line.size() > 80 ? line.substr(0, 80) + "..." : line;
    std::fprintf(stderr, "%s: line %d: %s: %s\n", program, lineNo, why, shown.c_str());
}

}  // namespace

bool checkScript(std::istream& in, const char* program) {
    std::string line;
    bool tooLong = false, ended = false;
    int lineNo = 0;
    MatchState scratchState;
    Scene scratchScene;
    while (readLine(in, line, tooLong, ended)) {
        ++lineNo;
        if (tooLong) {
            complain(program, lineNo, line, "line too long");
            return false;
        }
        // The game ends every line it records; one without its end was cut off, and may
        // still parse ("key down 3" of "key down 37").
        if (!ended) {
            complain(program, lineNo, line, "cut short (no end of line)");
            return false;
        }
        const auto cmd = parseLine(line);
        if (!cmd) {
            complain(program, lineNo, line, "not a script line");
            return false;
        }
        if (cmd->kind == Command::Kind::Set &&
            !setValue(scratchState, scratchScene, cmd->name, cmd->value)) {
            complain(program, lineNo, line, "unknown name or bad value");
            return false;
        }
    }
    return true;
}

namespace {

class Player {
public:
    Player(Form1& form, RecordedWidthPlatform& platform) : form_(form), platform_(platform) {}

    // Waits until `duration` ms after `start` (and as long as the playback is held),
    // handling the player's input meanwhile.
    void waitUntil(uint32_t start, uint32_t duration) {
        for (;;) {
            const uint32_t elapsed = platform_.ticks() - start;
            if (elapsed >= duration && !held_) return;
            platform_.waitForEvents(queue_, held_ ? 1000 : duration - elapsed);
            handleInput();
        }
    }

    void handleInput() {
        platform_.collectEvents(queue_);
        while (!queue_.empty()) {
            const Event e = queue_.front();
            queue_.pop_front();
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
        switch (cmd.kind) {
        case Kind::None:
        case Kind::Print: return;
        case Kind::KeyDown: form_.keyDown(static_cast<int>(cmd.number)); break;
        case Kind::KeyUp: form_.keyUp(static_cast<int>(cmd.number)); break;
        case Kind::MenuStart:
            startedAt_ = platform_.ticks();
            started_ = true;
            form_.menuCommand(MenuCommand::Start);
            break;
        case Kind::MenuPause: form_.menuCommand(MenuCommand::Pause); break;
        case Kind::MenuReset: form_.menuCommand(MenuCommand::Reset); break;
        case Kind::Step:
            for (int64_t i = 0; i < cmd.number; ++i) {
                // Before the animation loop runs, steps come at Timer1's own pace; inside
                // it, right after a pass.
                if (!passed_) {
                    if (stepped_) waitUntil(lastStep_, 10);
                    lastStep_ = platform_.ticks();
                    stepped_ = true;
                }
                form_.timerTick(0);
                if (!passed_) form_.paint();
            }
            break;
        case Kind::Anim:
            for (int64_t i = 0; i < cmd.number; ++i) {
                if (passed_) waitUntil(lastPass_, 100);
                else if (started_) waitUntil(startedAt_, 100);
                lastPass_ = platform_.ticks();
                passed_ = true;
                form_.animateFigures();
                form_.paint();
                handleInput();
            }
            break;
        case Kind::Set:
            setValue(form_.M, form_.scene, cmd.name, cmd.value);
            form_.scene.refreshPending = true;
            break;
        case Kind::Width: platform_.setClientWidth(static_cast<int>(cmd.number)); break;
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
    bool started_ = false, stepped_ = false, passed_ = false;
    uint32_t startedAt_ = 0, lastStep_ = 0, lastPass_ = 0;
};

}  // namespace

void playScript(std::istream& in, Form1& form, RecordedWidthPlatform& platform) {
    Player player(form, platform);
    std::string line;
    bool tooLong = false, ended = false;
    try {
        while (readLine(in, line, tooLong, ended)) {
            const auto cmd = parseLine(line);
            if (!cmd || tooLong) break;  // changed since it was checked: stop here
            player.run(*cmd);
        }
        player.stayOnLastFrame();
    } catch (const Player::Closed&) {
    }
}

}  // namespace br::sim
