#include "shell/script/window_replay.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/script/sim_runner.h"
#include "shell/script/sim_script.h"
#include "shell/script/sim_state_io.h"

namespace br::sim {
namespace {

void complain(const char* program, int64_t lineNo, const std::string& line, const std::string& why) {
    std::fprintf(stderr, "%s: line %lld: %s: %s\n", program, static_cast<long long>(lineNo), why.c_str(),
                 quoted(line).c_str());
}

// An hour's session records about half a megabyte.
constexpr size_t kLargestRecording = size_t{256} << 20;

#ifdef _WIN32
// Windows' C library has no fmemopen: the text goes through a temporary file in the user's
// temporary folder, kept in memory while it can be ("T") and deleted when closed ("D").
std::FILE* openText(const std::string& text) {
    char* name = _tempnam(nullptr, "beachrally");
    std::FILE* file = name ? std::fopen(name, "w+bTD") : nullptr;
    std::free(name);
    if (file && (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fseek(file, 0, SEEK_SET) != 0)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}
#else
std::FILE* openText(const std::string& text) {
    // fmemopen wants a buffer even for nothing at all.
    return fmemopen(const_cast<char*>(text.empty() ? "" : text.data()), text.size(), "r");
}
#endif

}  // namespace

ScriptText::ScriptText(const std::string& text) : file_(openText(text)) {}

ScriptText::~ScriptText() {
    if (file_) std::fclose(file_);
}

bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    text.clear();
    char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0 && text.size() <= kLargestRecording)
        text.append(chunk, got);
    const bool failed = std::ferror(in);
    const int why = errno;
    std::fclose(in);
    if (failed) {
        error = "cannot read " + path + ": " + std::strerror(why);
        return false;
    }
    if (text.size() > kLargestRecording) {
        error = path + " is larger than " + std::to_string(kLargestRecording >> 20) + " MiB, more than any recording";
        return false;
    }
    return true;
}

bool checkScript(std::FILE* in, const char* program) {
    std::string line;
    bool ended = false;
    int64_t lineNo = 0;
    MatchState scratchState;
    Scene scratchScene;
    for (;;) {
        const LineRead got = readLine(in, line, &ended);
        if (got == LineRead::End) break;
        ++lineNo;
        if (got == LineRead::TooLong) {
            complain(program, lineNo, line, "line longer than " + std::to_string(kMaxLineBytes) + " bytes");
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
                form_.timerTick(TimerId::Timer1);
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

void playScript(std::FILE* in, Form1& form, RecordedWidthPlatform& platform) {
    Player player(form, platform);
    std::string line;
    try {
        while (readLine(in, line) == LineRead::Line) {
            const auto cmd = parseLine(line);
            if (!cmd) break;  // changed since it was checked: stop here
            player.run(*cmd);
        }
        player.stayOnLastFrame();
    } catch (const Player::Closed&) {
    }
}

}  // namespace br::sim
