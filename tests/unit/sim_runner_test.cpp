// The driver stays small whatever it is fed: bounded lines, short printable error quotes and
// a bounded list of sound requests between two prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "shell/form1.h"
#include "shell/headless/headless_platform.h"
#include "tests/unit/decoded_pictures.h"
#include "shell/script/sim_runner.h"
#include "shell/script/sim_script.h"
#include "shell/script/window_replay.h"

namespace br::sim {
namespace {

struct Outcome {
    int status;
    std::string out, err;
};

Outcome drive(const std::string& script, HeadlessPlatform& platform, Form1& form) {
    std::ostringstream out;
    testing::internal::CaptureStderr();
    const int status = runScript(ScriptText(script).file(), form, platform, out);
    return {status, out.str(), testing::internal::GetCapturedStderr()};
}

Outcome drive(const std::string& script) {
    HeadlessPlatform platform(0, kClientWidth);
    Form1 form(platform, decodedPictures());
    form.Form_Load();
    return drive(script, platform, form);
}

TEST(SimRunner, RefusesAnOverlongLineByNumberAndQuotesOnlyItsStartEscaped) {
    const std::string endless(kMaxLineBytes + 1, '\0');
    const Outcome r = drive("print\n# fine\n" + endless);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);  // the print before it still came out
    EXPECT_EQ(r.err.rfind("beachrally-sim: line 3: line longer than 4096 bytes: \\x00\\x00", 0), 0u)
        << r.err;
    EXPECT_LT(r.err.size(), 400u);

    // A line of exactly the limit is a line like any other.
    EXPECT_EQ(drive(std::string(kMaxLineBytes - 5, ' ') + "print\n").status, 0);
}

TEST(SimRunner, BadLineIsQuotedUpToEightyCharactersWithControlBytesEscaped) {
    const std::string bad = "bogus\x1b[2J\t\xff" + std::string(200, 'x');
    const Outcome r = drive("step\n" + bad + "\nprint\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    const std::string quote = "bogus\\x1B[2J\\x09\\xFF" + std::string(69, 'x') + "...";
    EXPECT_EQ(r.err, "beachrally-sim: line 2: not a script line: " + quote + "\n");
}

TEST(SimRunner, KeepsTheFirstThousandSoundRequestsAndCountsTheRest) {
    HeadlessPlatform platform(0, kClientWidth);
    Form1 form(platform, decodedPictures());
    form.Form_Load();
    for (int i = 0; i < 1500; ++i) form.playEffect(i == 999 ? "net.wav" : "shot.wav");
    const Outcome r = drive("print\nprint\n", platform, form);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string first = r.out.substr(0, r.out.find('\n'));
    const std::string second = r.out.substr(first.size() + 1);
    size_t listed = 0;
    for (size_t at = first.find("\"playEffect "); at != std::string::npos;
         at = first.find("\"playEffect ", at + 1))
        ++listed;
    EXPECT_EQ(listed, 1000u);
    EXPECT_NE(first.find("\"playEffect net.wav\"],\"sounds_left_off\":500"), std::string::npos);
    // Both are cleared by the print: the next one lists nothing and has no count.
    EXPECT_NE(second.find("\"sounds\":[]}"), std::string::npos) << second;
}

TEST(SimRunner, ReadsEveryScriptByTheSameRules) {
    const std::string v1 = "# beachrally recording: replay with beachrally-sim or beachrally --replay\n";
    const std::string v2 = std::string(kRecordingHeader) + "\n";
    struct Case {
        std::string script;
        int status;
        size_t prints;
        const char* said;  // all of stderr
    };
    const Case cases[] = {
        // A plain script prints where it says so, and nowhere else.
        {"step\n", 0, 0, ""},
        {"print\nstep\n", 0, 1, ""},
        // A recording whose game was stopped before its end state prints it once.
        {v2 + "key down 32\nstep\nanim\n", 0, 1,
         "beachrally-sim: the recording ends without its end state (the game was stopped before it could "
         "write it); printing the state after its last line\n"},
        {v1 + "step\n", 0, 1,
         "beachrally-sim: the recording ends without its end state (the game was stopped before it could "
         "write it); printing the state after its last line\n"},
        {v2, 0, 1,
         "beachrally-sim: the recording ends without its end state (the game was stopped before it could "
         "write it); printing the state after its last line\n"},
        // Finished: the closing print and its comment, nothing more.
        {v2 + "step\nprint\n# {}\n", 0, 1, ""},
        // A later version than ours is refused at its first line.
        {"# beachrally recording 3: later\nprint\n", 2, 0,
         "beachrally-sim: line 1: a recording of a newer version than this program reads (1 to 2): "
         "# beachrally recording 3: later\n"},
        // A last line without its end of line is a torn write: left out, said once.
        {"print\nkey down 3", 0, 1, "beachrally-sim: line 2: no end of line, so cut short; left out: key down 3\n"},
        {"print\nprint", 0, 1, "beachrally-sim: line 2: no end of line, so cut short; left out: print\n"},
        {"print\n# the end", 0, 1, ""},
        {v2 + "step\nprint\n# {\"Jumping\":fal", 0, 1, ""},
        // Counts the driver could not finish are refused before anything runs.
        {"print\nstep 1099511627776\nprint\n", 2, 1,
         "beachrally-sim: line 2: count above 1000000000, the most a line may ask for: step 1099511627776\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = drive(c.script);
        EXPECT_EQ(r.status, c.status) << c.script;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), static_cast<long>(c.prints)) << c.script;
        EXPECT_EQ(r.err, c.said) << c.script;
    }
}

TEST(SimRunner, TheStateAtTheEndOfAnUnfinishedRecordingIsTheStateAfterItsLastLine) {
    const std::string lines = "key down 32\nmenu start\nstep 60\nanim\nkey down 39\nstep\n";
    const Outcome unfinished = drive(std::string(kRecordingHeader) + "\n" + lines);
    const Outcome printed = drive(lines + "print\n");
    EXPECT_EQ(unfinished.out, printed.out);
    EXPECT_NE(printed.out.find("\"sounds\":[\""), std::string::npos);  // its sounds too
}

}  // namespace
}  // namespace br::sim
