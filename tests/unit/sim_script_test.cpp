// The driver's script lines and its printed object.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "match/match_state.h"
#include "scene/scene.h"
#include "shell/script/sim_script.h"
#include "shell/script/sim_state_io.h"

namespace br::sim {
namespace {

// Each good line must give a command, even a blank or `#` line, which gives kind None rather than
// no result. `step` and `anim` without a count take 1. Surrounding spaces and a trailing carriage
// return are ignored. The bad list shows that keywords are case sensitive (`Step 1`), that extra
// words are refused, and that a count must be plain digits: no sign, no letters.
TEST(SimScript, LinesOfTheLanguage) {
    using K = Command::Kind;
    struct Case { const char* line; K kind; int64_t number; };
    const Case cases[] = {
        {"", K::None, 0},           {"   ", K::None, 0},         {"# step 5", K::None, 0},
        {"key down 90", K::KeyDown, 90}, {"key up 37", K::KeyUp, 37},
        {"menu start", K::MenuStart, 0}, {"menu pause", K::MenuPause, 0},
        {"menu reset", K::MenuReset, 0}, {"step", K::Step, 1},
        {"step 25", K::Step, 25},   {"anim", K::Anim, 1},        {"anim 3", K::Anim, 3},
        {"width 1200", K::Width, 1200}, {"print", K::Print, 0}, {"  step   2 \r", K::Step, 2},
    };
    for (const Case& c : cases) {
        const auto cmd = parseLine(c.line);
        // ASSERT rather than EXPECT, so that a missing result stops this case before `cmd` is
        // dereferenced below.
        ASSERT_TRUE(cmd) << c.line;
        EXPECT_EQ(cmd->kind, c.kind) << c.line;
        EXPECT_EQ(cmd->number, c.number) << c.line;
    }
    const char* bad[] = {"bogus", "key", "key down", "key sideways 3", "key down 9x",
                         "key down -1", "menu exit", "menu", "step -1", "step 1 2",
                         "step many", "width", "print now", "set", "Step 1"};
    for (const char* line : bad) EXPECT_FALSE(parseLine(line)) << line;
}

// The limit is inclusive: 1000000000 parses and one more is refused. A number too long for any
// integer type gets the same reason, not some other failure. A negative count is refused only as
// "not a script line", because a minus sign is never a number here.
TEST(SimScript, ACountAboveAThousandMillionIsRefusedAndSaysWhy) {
    ASSERT_TRUE(parseLine("step 1000000000"));
    EXPECT_EQ(parseLine("anim 1000000000")->number, 1'000'000'000);
    for (const char* line : {"step 1000000001", "anim 1099511627776", "step 99999999999999999999999"}) {
        std::string why;
        EXPECT_FALSE(parseLine(line, &why)) << line;
        EXPECT_EQ(why, "count above 1000000000, the most a line may ask for") << line;
    }
    std::string why;
    EXPECT_FALSE(parseLine("step -5", &why));
    EXPECT_EQ(why, "not a script line");
}

// A header with no number is version 1. A number too big for an int is held at INT32_MAX, so a far
// later recording still reads as newer. A number not followed by a colon, or the word
// `recordings`, gives 0, which means the line is not a recording header at all.
TEST(SimScript, ARecordingsFirstLineNamesItsVersion) {
    struct Case { const char* line; int version; };
    const Case cases[] = {
        {"# beachrally recording: replay with beachrally-sim or beachrally --replay", 1},
        {"# beachrally recording 2: replay with beachrally-sim or beachrally --replay", 2},
        {"# beachrally recording 3: from a later game", 3},
        {"# beachrally recording 123456789012: far later", INT32_MAX},
        {"# beachrally recording x: not a version", 0},
        {"# beachrally recording 2", 0},
        {"# beachrally recordings: 2", 0},
        {"# a hand-written script", 0},
        {"step", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(recordingVersion(c.line), c.version) << c.line;
    // The header the game writes must itself name the version this program reads, so writer and
    // reader agree.
    EXPECT_EQ(recordingVersion(kRecordingHeader), kRecordingVersion);
}

// The recorder writes every line through formatLine and the driver reads it with parseLine:
// each kind of line, in the form the game writes it, comes back unchanged.
TEST(SimScript, EveryKindOfLineFormatsBackToItself) {
    // The list includes the edge forms the recorder can write: a count at the limit, `width 0`,
    // spaces kept inside a caption, and a `set` with an empty value that keeps its trailing space.
    for (const char* line : {"key down 37", "key up 90", "menu start", "menu pause", "menu reset", "step",
                             "step 250", "anim", "anim 1000000000", "set Shape1.Left 123.456001",
                             "set Label5.Caption YOU  WIN  !!", "set Label5.Caption ", "width 1200", "width 0",
                             "print"}) {
        const auto command = parseLine(line);
        ASSERT_TRUE(command) << line;
        EXPECT_EQ(formatLine(*command), line);
    }
    EXPECT_EQ(formatLine(Command{}), "");  // a blank or comment line
}

TEST(SimScript, SetTakesTheRestOfTheLineSoCaptionsKeepTheirSpaces) {
    const auto cmd = parseLine("set Label5.Caption YOU  WIN  !!");
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->name, "Label5.Caption");
    EXPECT_EQ(cmd->value, "YOU  WIN  !!");
}

// Each value is checked against the field's own type. Power takes -32768 but not 32768 or 1.5.
// Jumping takes -1 as true, takes `false`, and refuses `yes`. A float refuses `nan` and 1e39,
// which is out of float range. `Image2(1).Visible` reaches element 1 of the Image2 array. An
// unknown name is refused.
TEST(SimState, SetStoresToTheFieldsTypeAndRefusesWhatDoesNotFit) {
    MatchState m;
    Scene s;
    EXPECT_TRUE(setValue(m, s, "FlightTime", "0.1"));
    EXPECT_EQ(m.FlightTime, 0.1f);
    EXPECT_TRUE(setValue(m, s, "Power", "-32768"));
    EXPECT_EQ(m.Power, -32768);
    EXPECT_TRUE(setValue(m, s, "Jumping", "-1"));
    EXPECT_TRUE(m.Jumping);
    EXPECT_TRUE(setValue(m, s, "Shape1.Left", "650"));
    EXPECT_EQ(s.Shape1.Left, 650.0f);
    EXPECT_TRUE(setValue(m, s, "Image2(1).Visible", "false"));
    EXPECT_FALSE(s.Image2[1].Visible);
    EXPECT_FALSE(setValue(m, s, "Power", "32768"));
    EXPECT_FALSE(setValue(m, s, "Power", "1.5"));
    EXPECT_FALSE(setValue(m, s, "Jumping", "yes"));
    EXPECT_FALSE(setValue(m, s, "FlightTime", "nan"));
    EXPECT_FALSE(setValue(m, s, "FlightTime", "1e39"));
    EXPECT_FALSE(setValue(m, s, "NoSuchField", "1"));
}

// Nine significant digits are enough to get any float back exactly, which is why 0.2f prints as
// 0.200000003. Quotes and backslashes in texts are escaped. The two numbers passed in print as
// Timer1.Interval and Timer2.Interval. The sound list closes the object, and Jumping opens it.
TEST(SimState, PrintsFloatsWithNineDigitsAndEscapesTexts) {
    MatchState m;
    Scene s;
    m.FlightTime = 0.2f;
    s.Label5.Caption = "say \"hi\"\\";
    const std::string out = printState(m, s, 10, 100, {"playEffect shot.wav"});
    EXPECT_NE(out.find("\"FlightTime\":0.200000003,"), std::string::npos);
    EXPECT_NE(out.find("\"Label5.Caption\":\"say \\\"hi\\\"\\\\\""), std::string::npos);
    EXPECT_NE(out.find("\"Timer1.Interval\":10,\"Timer2.Interval\":100,"), std::string::npos);
    EXPECT_NE(out.find("\"sounds\":[\"playEffect shot.wav\"]}"), std::string::npos);
    EXPECT_EQ(out.rfind("{\"Jumping\":false,", 0), 0u);
}

}  // namespace
}  // namespace br::sim
