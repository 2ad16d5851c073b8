// The game window's handlers on the headless backend: load, the menu commands and the
// animation loop that paces everything once Start has been chosen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/keys.h"
#include "shell/embedded_pictures.h"
#include "shell/form1.h"
#include "shell/headless/headless_platform.h"
#include "tests/unit/decoded_pictures.h"

namespace br {
namespace {

struct Form1Test : ::testing::Test {
    HeadlessPlatform platform{0};
    Form1 form{platform, decodedPictures()};
    void SetUp() override { form.Form_Load(); }
};

TEST_F(Form1Test, LoadSetsItsFieldsAndLeavesEverythingElseAtZero) {
    MatchState expected;
    expected.JumpSpeed = 10;
    expected.PlayerIdleColumn = 110;
    expected.PlayerSwingColumn = 130;
    expected.ComputerIdleColumn = 110;
    expected.ComputerSwingColumn = 130;
    forEachField(form.M, [&](const char* name, const auto& v) {
        bool same = false;
        forEachField(expected, [&](const char* n, const auto& e) {
            if (std::string(n) == name) same = (v == e);
        });
        EXPECT_TRUE(same) << name;
    });
    EXPECT_EQ(form.scene.Image4.Left, 466.5f);
    EXPECT_EQ(form.scene.Pic.surface.width(), 180);
    EXPECT_EQ(form.core.interval(TimerId::Timer1), 0u);
    EXPECT_EQ(form.core.interval(TimerId::Timer2), 0u);
    EXPECT_GE(platform.presents(), 1);  // shown during load
}

TEST_F(Form1Test, LoadPutsTheNetAtHalfTheClientWidth) {
    HeadlessPlatform narrow(0, 800);
    Form1 f(narrow, decodedPictures());
    f.Form_Load();
    EXPECT_EQ(f.scene.Image4.Left, 400.0f);
}

// The window as the game starts it draws the same frames from the background's runs, and
// lets the decoded sheet go.
TEST(Form1Start, TheCompactPicturesDrawTheSameFramesAndTheDecodedSheetIsReleased) {
    Pictures compact;
    RunPicture background;
    std::string error;
    ASSERT_TRUE(readEmbeddedPictures(compact, background, error)) << error;
    HeadlessPlatform wholeScreen(0), compactScreen(0);
    Form1 whole(wholeScreen, decodedPictures());
    Form1 form(compactScreen, compact, background);
    EXPECT_TRUE(compact.spriteSheet.empty());
    EXPECT_EQ(form.scene.background, nullptr);
    EXPECT_EQ(form.scene.backgroundRuns, &background);

    auto sameFrames = [&] {
        const Surface& a = wholeScreen.frame();
        const Surface& b = compactScreen.frame();
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.at(x, y) != b.at(x, y)) return ::testing::AssertionFailure() << x << "," << y;
        return ::testing::AssertionSuccess();
    };
    whole.Form_Load();
    form.Form_Load();
    EXPECT_TRUE(sameFrames());
    for (Form1* f : {&whole, &form}) {
        f->animateFigures();
        f->timerTick(TimerId::Timer1);
        f->paint();
    }
    EXPECT_TRUE(sameFrames());
}

TEST_F(Form1Test, MenuCommandsSetTimersAndResetClearsOnlyScoresPowerAndCall) {
    form.MenuC1_Click();
    EXPECT_EQ(form.core.interval(TimerId::Timer1), 10u);
    EXPECT_EQ(form.core.interval(TimerId::Timer2), 100u);
    form.MenuC3_Click();
    EXPECT_EQ(form.core.interval(TimerId::Timer1), 0u);
    EXPECT_EQ(form.core.interval(TimerId::Timer2), 0u);

    form.M.PlayerScore = 7;
    form.M.ComputerScore = 3;
    form.M.Power = 12;
    form.M.PlayerServes = true;
    form.M.FlightTime = 2.5f;
    form.scene.Label5.Caption = "IN";
    form.scene.Label2.Caption = "NET";
    form.scene.Shape1.Left = 300;
    form.MenuC4_Click();
    EXPECT_EQ(form.M.PlayerScore, 0);
    EXPECT_EQ(form.M.ComputerScore, 0);
    EXPECT_EQ(form.M.Power, 0);
    EXPECT_EQ(form.scene.Label16.Caption, "0");
    EXPECT_EQ(form.scene.Label17.Caption, "0");
    EXPECT_EQ(form.scene.Label3.Caption, "0");
    EXPECT_EQ(form.scene.Label5.Caption, "");
    EXPECT_EQ(form.scene.Label2.Caption, "NET");
    EXPECT_TRUE(form.M.PlayerServes);
    EXPECT_EQ(form.M.FlightTime, 2.5f);
    EXPECT_EQ(form.scene.Shape1.Left, 300.0f);
    EXPECT_EQ(form.core.interval(TimerId::Timer1), 0u);
    EXPECT_THROW(form.MenuC2_Click(), EndRequested);
}

// The sheet column whose 10 x 50 frame a figure's surface shows now.
int shownColumn(const Surface& sheet, int row, const Surface& figure) {
    for (int column = 120; column <= 170; column += 10) {
        bool same = true;
        for (int y = 0; y < 50 && same; ++y)
            for (int x = 0; x < 10 && same; ++x) same = figure.at(x, y) == sheet.at(column + x, row + y);
        if (same) return column;
    }
    return -1;
}

TEST_F(Form1Test, FiguresRunTheirIdleAndSwingFrameSequences) {
    const Surface& sheet = form.scene.Pic.surface;
    std::vector<int> player, computer;
    form.M.ComputerSwinging = true;
    for (int i = 0; i < 8; ++i) {
        form.animateFigures();
        player.push_back(shownColumn(sheet, 0, form.scene.Pic1.surface));
        computer.push_back(shownColumn(sheet, 50, form.scene.Pic2.surface));
        if (i == 1) form.M.PlayerSwinging = true;
        if (i == 3) form.M.PlayerSwinging = true;  // a shot during a swing does not restart it
    }
    // Idle from the load value 110 shows 120 first; a swing ends on 130 and idle goes on
    // from where it was.
    EXPECT_EQ(player, (std::vector<int>{120, 130, 140, 150, 160, 170, 130, 120}));
    EXPECT_EQ(computer, (std::vector<int>{140, 150, 160, 170, 130, 120, 130, 120}));
}

// Runs the game as the window system would: Start, then events at given times, until the
// window is closed after `closeAtMs`.
struct Paced : Form1Test {
    std::vector<std::string> order;
    void runFor(uint32_t closeAtMs) {
        platform.inject({Event::Kind::Close, 0}, closeAtMs);
        form.core.run();
    }
};

TEST_F(Paced, StartPacesTenStepsASecondAndPauseLeavesTheFiguresAnimating) {
    platform.inject({Event::Kind::Menu, int(MenuCommand::Start)}, 0);
    platform.inject({Event::Kind::Menu, int(MenuCommand::Pause)}, 1005);
    runFor(2005);
    // About 10 steps in the first 100 ms at the timer's own rate, then one per 100 ms pass.
    // 1 s of play: the flight clock shows how many steps ran.
    const int steps = static_cast<int>(form.M.FlightTime / 0.2f + 0.5f);
    EXPECT_GE(steps, 18);
    EXPECT_LE(steps, 21);
    // The loop kept animating through the paused second: 20 passes alternate 120/130.
    EXPECT_TRUE(form.M.PlayerIdleColumn == 120 || form.M.PlayerIdleColumn == 130);
    EXPECT_EQ(form.M.FrameStart, 2000);  // passes every 100 ms from the first Timer2 tick
}

TEST_F(Paced, AtEachPassKeysAndMenuCommandsAreHandledBeforeTheStep) {
    platform.inject({Event::Kind::Menu, int(MenuCommand::Start)}, 0);
    // Mid-pass: a Space and a Pause arrive during a wait; the step due at the same yield
    // must not run, because the pause is handled first.
    platform.inject({Event::Kind::KeyDown, vk::Space}, 1030);
    platform.inject({Event::Kind::Menu, int(MenuCommand::Pause)}, 1040);
    runFor(1500);
    EXPECT_EQ(form.M.FlightTime, 0.0f);  // served, and no step after it
    EXPECT_EQ(form.scene.Shape1.Left, 266.5f);
    EXPECT_EQ(form.scene.Shape1.Top, 499.0f);
}

TEST_F(Paced, TheWaitIsMeasuredAcrossTheCounterWrap) {
    HeadlessPlatform wrapping(0xFFFFFFFFu - 450);
    Form1 f(wrapping, decodedPictures());
    f.Form_Load();
    wrapping.inject({Event::Kind::Menu, int(MenuCommand::Start)}, 0);
    wrapping.inject({Event::Kind::Close, 0}, 1000);
    f.core.run();
    EXPECT_EQ(wrapping.ticks(), 1000u - 451u);
    const int steps = static_cast<int>(f.M.FlightTime / 0.2f + 0.5f);
    EXPECT_GE(steps, 17);
    EXPECT_LE(steps, 20);
}

}  // namespace
}  // namespace br
