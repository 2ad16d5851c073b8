// The four stop signals end a recorded game as closing its window does: the file ends with
// its end state, which the driver replays to, and the game's status names the signal.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "shell/form1.h"
#include "shell/headless/headless_platform.h"
#include "shell/posix/fd_sink.h"
#include "shell/platform/stop_request.h"
#include "shell/script/recorder.h"
#include "shell/script/sim_runner.h"
#include "shell/script/window_replay.h"
#include "tests/support/script_text.h"
#include "tests/unit/decoded_pictures.h"

namespace br {
namespace {

namespace fs = std::filesystem;

// The headless window, where `signal` arrives at `atMs` of the game's clock.
class SignalAt final : public Platform {
public:
    // Forwards every call to the headless platform. Only waitForEvents adds anything.
    SignalAt(HeadlessPlatform& p, uint32_t atMs, int signal) : p_(p), at_(atMs), signal_(signal) {}
    uint32_t ticks() override { return p_.ticks(); }
    void collectEvents(EventQueue& q) override { p_.collectEvents(q); }
    // The signal is raised once, at the first wait whose clock reads `at_` or later. raise runs
    // the handler before this wait goes on, so the game sees the stop on its next turn.
    void waitForEvents(EventQueue& q, uint32_t ms) override {
        if (!raised_ && p_.ticks() >= at_) {
            raised_ = true;
            std::raise(signal_);
        }
        p_.waitForEvents(q, ms);
    }
    void present(Scene& s) override { p_.present(s); }
    int clientWidth() const override { return p_.clientWidth(); }
    AudioOutput& audio() override { return p_.audio(); }
    [[noreturn]] void endNow() override { p_.endNow(); }

private:
    HeadlessPlatform& p_;
    uint32_t at_;
    int signal_;
    bool raised_ = false;
};

// Each of the four signals runs a fresh game and then replays its file. A signal ending the child
// shows up as an exit status, not as death by the signal.
TEST(RecordingFile, EachStopSignalEndsTheFileWithItsEndState) {
    for (const int signal : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) {
        std::string pattern = (fs::temp_directory_path() / "beachrally-signal-XXXXXX").string();
        const fs::path dir = mkdtemp(pattern.data());
        const std::string path = (dir / "signalled.sim").string();
        // The game runs in a child process of its own: the signal handlers and what they
        // noted are the whole process's.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // Handlers go in before the game starts. If the recorder cannot open, the child exits with
        // 100, which is none of the four signal numbers, so the status check fails.
        if (child == 0) {
            catchStopSignals();
            std::string error;
            auto recorder = Recorder::open(path, error);
            if (!recorder) _exit(100);
            HeadlessPlatform headless(5000);
            // The signal comes 2500 ms after the 5000 the headless platform was given, after the
            // key press and start injected below.
            SignalAt signalled(headless, 5000 + 2500, signal);
            // StopOnSignal sits outermost, over the window that raises the signal, as it would
            // over a real window.
            StopOnSignal window(signalled);
            Form1 form(window, decodedPictures());
            form.Form_Load();
            form.observe(recorder.get());
            headless.inject({Event::Kind::KeyDown, 32}, 0);
            headless.inject({Event::Kind::Menu, int(MenuCommand::Start)}, 5);
            // run returns once the stop is seen, and closing writes the end state. The recorder is
            // reset by hand because _exit skips destructors, and its file would otherwise be left
            // unfinished.
            form.core.run();
            form.closing();
            recorder.reset();
            _exit(stopSignal());
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child killed by the signal itself means its handler never took over the signal's
        // default action.
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal << " ended the game itself";
        EXPECT_EQ(WEXITSTATUS(status), signal);
        std::ifstream in(path, std::ios::binary);
        const std::string recording{std::istreambuf_iterator<char>(in), {}};
        fs::remove_all(dir);
        // The last `print` followed by a comment line, that is, the recorded end state.
        const size_t print = recording.rfind("\nprint\n# {");
        ASSERT_NE(print, std::string::npos) << "signal " << signal;
        EXPECT_EQ(recording.back(), '\n');
        EXPECT_NE(recording.find("\nanim\n"), std::string::npos);  // it played before the signal
        // It replays to the state written at its end.
        HeadlessPlatform platform(0, kClientWidth);
        Form1 form(platform, decodedPictures());
        form.Form_Load();
        std::ostringstream out;
        EXPECT_EQ(sim::runScript(sim::ScriptText(recording).file(), form, platform, out), 0);
        // `print + 7` skips "\nprint\n", leaving "# {...}\n". The driver's printed state with "# "
        // in front must match it byte for byte.
        EXPECT_EQ("# " + out.str(), recording.substr(print + 7));
    }
}

// One recorded session of twenty seconds, on `platform` over `headless`.
std::string recordedSession(Platform& platform, HeadlessPlatform& headless) {
    // An anonymous in-memory file. The recorder gets a dup, so its closing the descriptor leaves
    // `fd` open for reading back.
    const int fd = memfd_create("recording", 0);
    {
        Recorder recorder(fdSink(dup(fd)));
        Form1 form(platform, decodedPictures());
        form.Form_Load();
        form.observe(&recorder);
        headless.inject({Event::Kind::KeyDown, 32}, 0);
        headless.inject({Event::Kind::Menu, int(MenuCommand::Start)}, 5);
        headless.inject({Event::Kind::KeyDown, 39}, 300);
        headless.inject({Event::Kind::KeyUp, 39}, 950);
        headless.inject({Event::Kind::Menu, int(MenuCommand::Pause)}, 8000);
        headless.inject({Event::Kind::Menu, int(MenuCommand::Start)}, 12000);
        headless.inject({Event::Kind::Close, 0}, 20000);
        form.core.run();
        form.closing();
    }
    // pread gives an explicit offset, counted from the start by what has been read so far. This
    // matters because the dup shares the file offset, which the recorder's writes left at the end.
    std::string out;
    char buf[65536];
    for (ssize_t n; (n = pread(fd, buf, sizeof buf, static_cast<off_t>(out.size()))) > 0;)
        out.append(buf, static_cast<size_t>(n));
    close(fd);
    return out;
}

// The same injected session, played directly and through StopOnSignal, must give the same bytes
// and end at the same clock.
TEST(StopOnSignal, WithoutASignalTheGameRunsAsWithoutIt) {
    HeadlessPlatform plain(5000), wrapped(5000);
    StopOnSignal listening(wrapped);
    const std::string expected = recordedSession(plain, plain);
    EXPECT_NE(expected.find("\nanim\n"), std::string::npos);
    EXPECT_EQ(recordedSession(listening, wrapped), expected);
    EXPECT_EQ(wrapped.ticks(), plain.ticks());
}

}  // namespace
}  // namespace br
