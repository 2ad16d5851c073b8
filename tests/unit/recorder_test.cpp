// Recordings: a session the handlers lived through, written as a driver script, replays
// headless to the same bits; what a killed session leaves behind; the game's command line;
// a recording played back at the game's pace.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "match/keys.h"
#include "shell/command_line.h"
#include "shell/form1.h"
#include "shell/headless/headless_platform.h"
#include "shell/script/recorder.h"
#include "shell/script/sim_runner.h"
#include "shell/script/sim_state_io.h"
#include "shell/script/window_replay.h"
#include "tests/unit/decoded_pictures.h"

namespace br {
namespace {

// An in-memory file for the recorder to write to; read back as the file on disk would be.
struct MemoryFile {
    int fd = memfd_create("recording", 0);
    std::string contents() const {
        std::string out;
        char buf[4096];
        for (off_t at = 0;;) {
            const ssize_t n = pread(fd, buf, sizeof buf, at);
            if (n <= 0) return out;
            out.append(buf, static_cast<size_t>(n));
            at += n;
        }
    }
};

// The driver's printed line for the game as it is, with the sounds it asked for.
std::string stateOf(Form1& form) {
    const SoundRequests& sounds = form.sounds.requests();
    return sim::printState(form.M, form.scene, form.core.interval(TimerId::Timer1),
                           form.core.interval(TimerId::Timer2), sounds.listed, sounds.leftOff);
}

// The headless window with its client width changed to `wider` from `atMs` on, as a user
// dragging the window's edge would.
class ResizedPlatform final : public Platform {
public:
    ResizedPlatform(HeadlessPlatform& p, uint32_t atMs, int wider) : p_(p), at_(atMs), wider_(wider) {}
    uint32_t ticks() override { return p_.ticks(); }
    void collectEvents(EventQueue& q) override { p_.collectEvents(q); }
    void waitForEvents(EventQueue& q, uint32_t ms) override { p_.waitForEvents(q, ms); }
    void present(Scene& s) override { p_.present(s); }
    int clientWidth() const override { return p_.ticks() >= at_ ? wider_ : p_.clientWidth(); }
    AudioOutput& audio() override { return p_.audio(); }
    [[noreturn]] void endNow() override { p_.endNow(); }

private:
    HeadlessPlatform& p_;
    uint32_t at_;
    int wider_;
};

// Runs a script through the driver; its printed lines.
std::vector<std::string> drive(const std::string& script) {
    HeadlessPlatform platform(0, kClientWidth);
    Form1 form(platform, decodedPictures());
    form.Form_Load();
    std::ostringstream out;
    EXPECT_EQ(sim::runScript(sim::ScriptText(script).file(), form, platform, out), 0);
    std::vector<std::string> lines;
    std::istringstream printed(out.str());
    for (std::string l; std::getline(printed, l);) lines.push_back(l);
    return lines;
}

std::string lastLine(const std::string& text) {
    const size_t end = text.find_last_not_of('\n');
    const size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// A minute of play: serves, held keys, shots, a trick, Pause and Start, Reset; the window
// closed at the end.
void scheduleMinute(HeadlessPlatform& headless) {
    auto at = [&](uint32_t ms, Event::Kind kind, int code) { headless.inject({kind, code}, ms); };
    using K = Event::Kind;
    at(0, K::KeyDown, vk::Space);
    at(5, K::Menu, int(MenuCommand::Start));
    for (uint32_t t = 300; t < 60000; t += 4000) {
        at(t, K::KeyDown, vk::Right);
        at(t + 650, K::KeyUp, vk::Right);
        at(t + 1500, K::KeyDown, vk::Z);
        at(t + 1520, K::KeyUp, vk::Z);
        at(t + 2100, K::KeyDown, vk::Left);
        at(t + 2400, K::KeyUp, vk::Left);
        at(t + 2500, K::KeyDown, vk::Up);
        at(t + 3000, K::KeyDown, vk::A);
    }
    at(12000, K::Menu, int(MenuCommand::Pause));
    at(14000, K::Menu, int(MenuCommand::Start));
    at(20000, K::Menu, int(MenuCommand::Reset));
    at(60000, K::Close, 0);
}

// The minute above under the event core, recorded, in a window made wider from 30 s on.
std::string recordSession(Platform& platform, HeadlessPlatform& headless) {
    MemoryFile file;
    {
        Recorder recorder(dup(file.fd));
        Form1 form(platform, decodedPictures());
        form.Form_Load();
        form.observe(&recorder);
        scheduleMinute(headless);
        form.core.run();
        form.closing();
    }
    return file.contents();
}

TEST(Recorder, ASessionReplaysHeadlessToTheRecordedStateBitForBit) {
    HeadlessPlatform headless(5000);  // the counter does not start at 0 in the window either
    ResizedPlatform platform(headless, 5000 + 30000, 1200);
    const std::string recording = recordSession(platform, headless);

    const std::string last = lastLine(recording);
    ASSERT_EQ(last.rfind("# {", 0), 0u) << last;
    const std::vector<std::string> printed = drive(recording);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed.back(), last.substr(2));

    // The session saw what it was meant to: the wider window, sounds, passes and steps.
    EXPECT_NE(recording.find("\nwidth 1200\nstep\n"), std::string::npos);
    EXPECT_NE(last.find("\"sounds\":[\"playEffect"), std::string::npos);
    EXPECT_NE(recording.find("\nmenu reset\n"), std::string::npos);
    EXPECT_NE(recording.find("\nkey down 65\n"), std::string::npos);
    EXPECT_NE(last.find("\"FrameStart\":64"), std::string::npos);  // the window's own counter
}

TEST(Recorder, WithoutARecorderTheSessionIsTheSame) {
    // The same minute with and without a recorder attached: the same end state.
    HeadlessPlatform a(5000), b(5000);
    ResizedPlatform pa(a, 35000, 1200), pb(b, 35000, 1200);
    const std::string recording = recordSession(pa, a);

    Form1 form(pb, decodedPictures());
    form.Form_Load();
    scheduleMinute(b);  // the same events, without the recorder
    form.core.run();
    EXPECT_EQ(stateOf(form), lastLine(recording).substr(2));
}

TEST(Recorder, AKilledSessionLeavesWholeLinesUpToItsLastPass) {
    MemoryFile file;
    Recorder recorder(dup(file.fd));
    recorder.key(true, vk::Space);
    recorder.menu(MenuCommand::Start);
    recorder.step(kClientWidth);
    recorder.step(kClientWidth);
    EXPECT_EQ(lastLine(file.contents()), "menu start");  // steps wait for the pass
    recorder.pass(kClientWidth);
    recorder.step(kClientWidth);
    recorder.key(false, vk::Space);
    recorder.pass(1000);
    recorder.step(1000);
    // Nothing more is written: the process dies here.
    const std::string onDisk = file.contents();
    EXPECT_EQ(onDisk.substr(onDisk.find('\n') + 1),
              "key down 32\nmenu start\nstep\nstep\nanim\nstep\nkey up 32\nwidth 1000\nanim\n");
    EXPECT_EQ(drive(onDisk + "print\n").size(), 1u);
}

TEST(Recorder, ALoadAtAnotherWidthIsToldToTheDriver) {
    HeadlessPlatform narrow(0, 800);
    MemoryFile file;
    {
        Recorder recorder(dup(file.fd));
        Form1 form(narrow, decodedPictures());
        form.Form_Load();
        form.observe(&recorder);
        form.closing();
    }
    const std::string recording = file.contents();
    EXPECT_NE(recording.find("\nwidth 800\nset Image4.Left 400\n"), std::string::npos);
    const auto printed = drive(recording);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], lastLine(recording).substr(2));
    EXPECT_NE(printed[0].find("\"Image4.Left\":400,"), std::string::npos);
}

TEST(Recorder, SoundsBeyondTheFirstThousandAreCounted) {
    SoundRequests sounds;
    for (int i = 0; i < 1003; ++i) sounds.add(i % 2 ? SoundKind::Effect : SoundKind::Fanfare, "x.wav");
    MatchState m;
    Scene s;
    const std::string line = sim::printState(m, s, 0, 0, sounds.listed, sounds.leftOff);
    size_t listed = 0;
    for (size_t at = line.find("\"play"); at != std::string::npos; at = line.find("\"play", at + 1)) ++listed;
    EXPECT_EQ(listed, 1000u);
    EXPECT_NE(line.find("\"playEffect x.wav\"],\"sounds_left_off\":3}"), std::string::npos);
}

TEST(Recorder, AStateWithAThousandSoundsIsARecordingTheDriverReads) {
    MemoryFile file;
    {
        Recorder recorder(dup(file.fd));
        SoundRequests sounds;
        for (int i = 0; i < 1200; ++i) sounds.add(SoundKind::Effect, "drop.wav");
        MatchState m;
        Scene s;
        recorder.closing(m, s, 0, 0, sounds);
    }
    const std::string recording = file.contents();
    EXPECT_GT(lastLine(recording).size(), 20000u);
    EXPECT_NE(lastLine(recording).find(",\"sounds_left_off\":200}"), std::string::npos);
    EXPECT_EQ(drive(recording).size(), 1u);
    EXPECT_TRUE(sim::checkScript(sim::ScriptText(recording).file(), "beachrally"));
}

TEST(Recorder, NothingIsWrittenAfterTheEnd) {
    MemoryFile file;
    {
        Recorder recorder(dup(file.fd));
        MatchState m;
        m.FrameStart = -7;
        Scene s;
        recorder.closing(m, s, 10, 100, {});
        recorder.key(true, vk::Z);
        recorder.pass(kClientWidth);
        recorder.closing(m, s, 10, 100, {});
    }
    const std::string recording = file.contents();
    EXPECT_EQ(recording.find("key down"), std::string::npos);
    EXPECT_NE(recording.find("\nset FrameStart -7\nprint\n# {"), std::string::npos);
    EXPECT_EQ(recording.find("print"), recording.rfind("print"));
}

TEST(Recorder, AFileThatCannotBeWrittenIsSaidInOneLine) {
    std::string error;
    EXPECT_EQ(Recorder::open("/nonexistent-dir/rec.sim", error), nullptr);
    EXPECT_EQ(error, "cannot write the recording /nonexistent-dir/rec.sim: No such file or directory");
}

TEST(CommandLine, OptionsAsALinuxUserExpectsThem) {
    using A = CommandLine::Action;
    struct Case { std::vector<const char*> args; A action; const char* record; const char* replay; const char* error; };
    const Case cases[] = {
        {{}, A::Play, "", "", ""},
        {{"--record", "r.sim"}, A::Play, "r.sim", "", ""},
        {{"--record=r.sim"}, A::Play, "r.sim", "", ""},
        {{"--replay", "p.sim"}, A::Play, "", "p.sim", ""},
        {{"--replay=-"}, A::Play, "", "-", ""},
        {{"--help"}, A::Help, "", "", ""},
        {{"-h", "--bogus"}, A::Error, "", "", "unrecognized option '--bogus'"},
        {{"--record", "r.sim", "-h"}, A::Help, "r.sim", "", ""},
        {{"--version"}, A::Version, "", "", ""},
        {{"-V"}, A::Version, "", "", ""},
        {{"--record"}, A::Error, "", "", "option '--record' requires a file name"},
        {{"--replay="}, A::Error, "", "", "option '--replay' requires a file name"},
        {{"--record", "a", "--replay", "b"}, A::Error, "a", "b", "--record and --replay cannot be used together"},
        {{"-x"}, A::Error, "", "", "unrecognized option '-x'"},
        {{"file.sim"}, A::Error, "", "", "unexpected argument 'file.sim'"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"beachrally"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const CommandLine got = parseCommandLine(static_cast<int>(argv.size()), argv.data());
        const std::string shown = argv.size() > 1 ? argv[1] : "(none)";
        EXPECT_EQ(got.action, c.action) << shown;
        EXPECT_EQ(got.error, c.error) << shown;
        if (c.action != A::Error) {
            EXPECT_EQ(got.record, c.record) << shown;
            EXPECT_EQ(got.replay, c.replay) << shown;
        }
    }
    EXPECT_NE(helpText().find("--record FILE"), std::string::npos);
}

TEST(WindowReplay, ABadRecordingIsNamedByItsLine) {
    struct Case { std::string script; bool ok; const char* message; };
    const Case cases[] = {
        {"# a\nkey down 32\nstep 3\nanim\nwidth 900\nset Power 7\nprint\n# {}\n", true, ""},
        {"", true, ""},
        {"step\nsteps\nanim\n", false, "beachrally: line 2: not a script line: steps\n"},
        // A last line without its end is a write the game never finished: left out, as
        // the driver leaves it out.
        {"step\nkey down 3", true, "beachrally: line 2: no end of line, so cut short; left out: key down 3\n"},
        {"set Nothing 1\n", false, "beachrally: line 1: unknown name or bad value: set Nothing 1\n"},
        {"set Power 40000\n", false, "beachrally: line 1: unknown name or bad value: set Power 40000\n"},
        {"anim\n" + std::string(70000, 'x') + "\n", false, nullptr},
        {"anim\n# " + std::string(70000, 'x') + "\nstep\n", true, ""},  // a long state
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(sim::checkScript(sim::ScriptText(c.script).file(), "beachrally"), c.ok) << c.script.substr(0, 40);
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.message) EXPECT_EQ(said, c.message);
        else EXPECT_EQ(said.rfind("beachrally: line 2: line longer than 4096 bytes: xxx", 0), 0u) << said.substr(0, 60);
        EXPECT_LT(said.size(), 200u);
    }
}

// Plays `script` as the window would, closing the window at `closeAtMs`.
struct Played {
    HeadlessPlatform headless{0, kClientWidth};
    sim::RecordedWidthPlatform platform{headless};
    Form1 form{platform, decodedPictures()};
    explicit Played() { form.Form_Load(); }
    void play(const std::string& script) {
        sim::playScript(sim::ScriptText(script).file(), form, platform);
    }
};

TEST(WindowReplay, PlaysARecordingAtTheGamesPaceToItsState) {
    HeadlessPlatform headless(5000);
    ResizedPlatform resized(headless, 5000 + 30000, 1200);
    const std::string recording = recordSession(resized, headless);

    Played p;
    // The player's own keys do nothing; Pause holds the playback for two seconds.
    p.headless.inject({Event::Kind::KeyDown, vk::Space}, 3000);
    p.headless.inject({Event::Kind::KeyDown, vk::Z}, 40000);
    p.headless.inject({Event::Kind::Menu, int(MenuCommand::Pause)}, 10000);
    p.headless.inject({Event::Kind::Menu, int(MenuCommand::Reset)}, 10500);
    p.headless.inject({Event::Kind::Menu, int(MenuCommand::Start)}, 12000);
    p.headless.inject({Event::Kind::Close, 0}, 200000);
    p.play(recording);
    EXPECT_EQ(p.headless.ticks(), 200000u);  // stayed on the last frame until closed
    EXPECT_EQ(stateOf(p.form), lastLine(recording).substr(2));
}

TEST(WindowReplay, PassesComeEveryHundredMillisecondsAndExitEndsAtOnce) {
    Played p;
    p.headless.inject({Event::Kind::Menu, int(MenuCommand::Exit)}, 455);
    EXPECT_THROW(p.play("key down 32\nmenu start\nstep 10\nanim\nstep\nanim\nstep\nanim 20\n"), EndRequested);
    // Start at 0; steps 10 ms apart; passes at 100, 200, 300, 400; Exit at the wait for 500.
    EXPECT_EQ(p.headless.ticks(), 455u);
    // Twelve steps ran (the serve restarts the flight clock at 0).
    float twelve = 0;
    for (int i = 0; i < 12; ++i) twelve = static_cast<float>(static_cast<double>(twelve) + 0.2);
    EXPECT_EQ(p.form.M.FlightTime, twelve);
}

}  // namespace
}  // namespace br
