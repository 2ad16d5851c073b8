// The driver stays small whatever it is fed: bounded lines, short printable error quotes and
// a bounded list of sound requests between two prints.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "shell/form1.h"
#include "shell/headless/headless_platform.h"
#include "tests/unit/decoded_pictures.h"
#include "shell/script/sim_runner.h"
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
    for (int i = 0; i < 1500; ++i) platform.playEffect(i == 999 ? "net.wav" : "shot.wav");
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

}  // namespace
}  // namespace br::sim
