// The simulation step: flight, geometry, net, ball colour, status icon, gauge, jump and
// glide. Expected positions are the exact float32 values the rule's double arithmetic
// gives, written with nine significant digits.
#include <gtest/gtest.h>

#include <charconv>

#include "match/keyboard.h"
#include "match/keys.h"
#include "match/simulation_step.h"
#include "match_test_support.h"

namespace br::testing {
namespace {

class MatchStep : public MatchTest {
protected:
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) SimulationStep(m, s, out);
    }
    // A flight that has stopped moving sideways (the clock is past the turning point), so
    // the ball stays at its Left and only its Top follows the curve: Top = top + 4.9 t t.
    void parkBall(float left, float top, bool toComputer) {
        m.LaunchSpeed = 0;
        m.LaunchAngle = 0;
        m.LaunchLeft = left;
        m.LaunchTop = top;
        m.FlightTime = 1.0f;  // t = 1.2 in the step
        m.BallToComputer = toComputer;
        s.Shape1.Left = left;
        s.Shape1.Top = top;
    }
};

TEST_F(MatchStep, ComputerServeFollowsTheClosedFormCurve) {
    KeyDown(m, s, out, vk::Space);
    // About (277.61, 487.72), (288.63, 476.83), (299.58, 466.33).
    const float expected[3][2] = {
        {277.6073f, 487.718292f}, {288.634613f, 476.828613f}, {299.581909f, 466.330902f}};
    for (const auto& e : expected) {
        step();
        EXPECT_EQ(s.Shape1.Left, e[0]);
        EXPECT_EQ(s.Shape1.Top, e[1]);
    }
    EXPECT_EQ(m.FlightTime, 0.600000024f);
    EXPECT_TRUE(out.sounds.empty());
}

TEST_F(MatchStep, PlayerGeometryAndRedBall) {
    s.Pic1.Left = 672;
    s.Pic1.Top = 448;
    parkBall(650, 430, false);
    step();
    EXPECT_EQ(m.PlayerAngle, 0.685729504f);
    EXPECT_EQ(m.PlayerDistance, 28.4253407f);
    EXPECT_EQ(s.Shape1.Left, 650.0f);
    EXPECT_EQ(s.Shape1.Top, 437.056f);
    EXPECT_EQ(s.Shape1.FillColor, kRed);

    // The same distance on a flight toward the computer is not a chance for the player.
    parkBall(650, 430, true);
    step();
    EXPECT_EQ(s.Shape1.FillColor, kBlack);
}

TEST_F(MatchStep, ComputerGeometryMirrorsTheAngleAboutPointEight) {
    s.Pic2.Left = 176;
    s.Pic2.Top = 448;
    parkBall(200, 430, false);
    step();
    EXPECT_EQ(m.ComputerAngle, 0.156498894f);
    EXPECT_EQ(m.ComputerDistance, 30.0f);
}

TEST_F(MatchStep, BallSharingAFiguresLeftIsNudgedOncePerFigure) {
    s.Pic1.Left = 672;
    s.Pic2.Left = 673;
    parkBall(672, 430, false);
    step();
    // Moved off the player (to 673), then off the computer (to 674); never a third time.
    EXPECT_EQ(s.Shape1.Left, 674.0f);
    EXPECT_EQ(m.PlayerDistance, 18.0277557f);   // measured at 673
    EXPECT_EQ(m.ComputerDistance, 18.0277557f);  // measured at 674
}

TEST_F(MatchStep, LevelBallGivesAngleZeroAndAFlatLaunchJustFalls) {
    s.Pic1.Left = 672;
    s.Pic1.Top = 448;
    parkBall(650, 448, false);
    step();
    EXPECT_EQ(m.PlayerAngle, 0.0f);

    m.LaunchSpeed = 80;
    m.LaunchAngle = 0;
    m.LaunchTop = 448;
    m.FlightTime = 0;
    step();
    EXPECT_EQ(s.Shape1.Top, 448.196014f);  // 448 + 4.9 t t, no upward part
}

TEST_F(MatchStep, FirstRallyWithoutSpaceDropsAtTheLeftEdgeAndIsOut) {
    step();
    EXPECT_EQ(s.Shape1.Left, -0.0400000028f);
    EXPECT_EQ(s.Shape1.Top, 0.19600001f);
    step();
    EXPECT_EQ(s.Shape1.Left, -0.160000011f);
    EXPECT_EQ(s.Shape1.Top, 0.784000039f);
    step(48);
    EXPECT_EQ(s.Shape1.Left, -0.160000011f);  // sideways motion stopped for good
    EXPECT_TRUE(out.sounds.empty());

    step();  // the 51st step brings it below the ground line
    EXPECT_EQ(out.sounds, Sounds{"playEffect drop.wav"});
    EXPECT_EQ(s.Label5.Caption, "OUT");
    EXPECT_TRUE(m.PlayerServes);
    EXPECT_EQ(m.PlayerScore, 0);
    EXPECT_EQ(m.ComputerScore, 0);
    EXPECT_TRUE(m.BallToComputer);
    EXPECT_EQ(s.Shape1.Left, 666.5f);
    EXPECT_EQ(s.Shape1.Top, 499.0f);
}

TEST_F(MatchStep, CallLabelsAreClearedOnThe26thStepAfterAServe) {
    KeyDown(m, s, out, vk::Space);
    s.Label5.Caption = "IN";
    s.Label2.Caption = "NET";
    step(25);
    EXPECT_EQ(m.FlightTime, 4.99999952f);
    EXPECT_EQ(s.Label5.Caption, "IN");
    EXPECT_EQ(s.Label2.Caption, "NET");
    step();
    EXPECT_EQ(s.Label5.Caption, "");
    EXPECT_EQ(s.Label2.Caption, "");
}

TEST_F(MatchStep, NetTouchEndsTheRallyInTheSameStep) {
    struct Case {
        float launchLeft;
        const char* call;
        bool playerServesAfter;
        int computerScore;
    };
    // Computer's flight: touching on its own side is out, just past the net is in.
    const Case cases[] = {{440, "OUT", true, 0}, {470, "IN", false, 1}};
    for (const Case& c : cases) {
        MatchState fresh;
        m = fresh;
        m.JumpSpeed = 10;
        out.sounds.clear();
        s.Label2.Caption.clear();
        m.BallToComputer = false;
        m.LaunchSpeed = 30;
        m.LaunchAngle = 0;
        m.LaunchLeft = c.launchLeft;
        m.LaunchTop = 480;
        m.FlightTime = 0.2f;
        s.Shape1.Top = 480;
        step();
        // Touch at x 451.84 / 481.84, Top 480.784, below the net's top 460; the landing follows at once.
        EXPECT_EQ(s.Label2.Caption, "NET");
        EXPECT_EQ(s.Label5.Caption, c.call);
        EXPECT_EQ(out.sounds, (Sounds{"playEffect net.wav", "playEffect drop.wav"}));
        EXPECT_EQ(m.PlayerServes, c.playerServesAfter);
        EXPECT_EQ(m.ComputerScore, c.computerScore);
        EXPECT_EQ(s.Shape1.Top, 499.0f);
    }
}

TEST_F(MatchStep, NetIsTouchedOnlyBelowItsTop) {
    parkBall(460, 440, false);  // Top 447.056 in the step
    s.Image4.Top = 462;
    step();
    EXPECT_EQ(s.Label2.Caption, "");
    EXPECT_EQ(s.Shape1.Top, 447.056f);
    s.Image4.Top = 447;
    parkBall(460, 440, false);
    step();
    EXPECT_EQ(s.Label2.Caption, "NET");
}

// The three comparisons the rules round to float32 first, each at a point where the
// double difference and its float32 rounding disagree.
TEST_F(MatchStep, NetDistanceIsComparedAsFloat32) {
    s.Image4.Left = 20;
    s.Image4.Top = 460;
    parkBall(1e-7f, 470, false);  // 19.9999999 in double, 20 as float32
    step();
    EXPECT_EQ(s.Label2.Caption, "");
    parkBall(0.5f, 470, false);
    step();
    EXPECT_EQ(s.Label2.Caption, "NET");
}

TEST_F(MatchStep, HeldLeftTestsTheGapAsFloat32AndCoastingInDouble) {
    s.Image4.Left = -1e-7f;  // the gap to a figure at 50 is 50.0000001, float32 50
    s.Pic1.Left = 50;
    m.LeftHeld = true;
    step();
    EXPECT_EQ(s.Pic1.Left, 50.0f);

    m.LeftHeld = false;
    m.LeftSpeed = -1;
    step();
    EXPECT_EQ(m.LeftSpeed, -0.800000012f);
    EXPECT_EQ(s.Pic1.Left, 46.7999992f);
}

TEST_F(MatchStep, HeldLeftGlidesUntilNearTheNetAndCoastsAfterRelease) {
    s.Pic1.Left = 666.5f;
    m.LeftHeld = true;
    const float held[3][2] = {
        {-0.200000003f, 664.900024f}, {-0.400000006f, 661.700012f}, {-0.600000024f, 656.900024f}};
    for (const auto& e : held) {
        step();
        EXPECT_EQ(m.LeftSpeed, e[0]);
        EXPECT_EQ(s.Pic1.Left, e[1]);
    }
    m.LeftHeld = false;
    const float coast[4][2] = {{-0.400000036f, 655.300049f},
                               {-0.200000033f, 654.500061f},
                               {-3.27825553e-08f, 654.500061f},
                               {0.199999973f, 654.500061f}};
    for (const auto& e : coast) {
        step();
        EXPECT_EQ(m.LeftSpeed, e[0]);
        EXPECT_EQ(s.Pic1.Left, e[1]);
    }

    // Within 50 px of the net the held key only builds up speed.
    s.Pic1.Left = 516.5f;
    m.LeftHeld = true;
    m.LeftSpeed = 0;
    step();
    EXPECT_EQ(s.Pic1.Left, 516.5f);
    s.Pic1.Left = 517;  // the test is made before the move, so one move may end closer
    step();
    EXPECT_EQ(s.Pic1.Left, 513.799988f);
}

TEST_F(MatchStep, RightGlideHasNoLimit) {
    s.Pic1.Left = 666.5f;
    m.RightHeld = true;
    step();
    EXPECT_EQ(s.Pic1.Left, 668.099976f);
    step();
    EXPECT_EQ(s.Pic1.Left, 671.299988f);
    m.RightHeld = false;
    step(3);
    EXPECT_EQ(m.RightSpeed, -0.200000003f);
    EXPECT_EQ(s.Pic1.Left, 672.099976f);

    s.Pic1.Left = 5000;
    m.RightHeld = true;
    m.RightSpeed = 0;
    step();
    EXPECT_EQ(s.Pic1.Left, 5001.6001f);
}

TEST_F(MatchStep, PlayerPastTheNetIsSentFarRight) {
    s.Pic1.Left = 400;
    step();
    EXPECT_EQ(s.Pic1.Left, 1366.5f);
}

TEST_F(MatchStep, JumpRisesTwiceDropsAndLands) {
    s.Pic1.Top = 448;
    KeyDown(m, s, out, vk::Up);
    const float tops[] = {442.899994f, 442.5f, 456.600006f, 448.0f};
    for (float top : tops) {
        EXPECT_TRUE(m.Jumping);
        step();
        EXPECT_EQ(s.Pic1.Top, top);
    }
    EXPECT_FALSE(m.Jumping);
    EXPECT_EQ(m.JumpTick, 4);
}

TEST_F(MatchStep, JumpTickSaturatesAtTheTopOfItsRange) {
    m.JumpTick = 32766;
    step();
    EXPECT_EQ(m.JumpTick, 32767);
    step();
    EXPECT_EQ(m.JumpTick, 32767);
    // The jump product saturates too: 10 * 32767 pins at 32767.
    m.Jumping = true;
    s.Pic1.Top = 448;
    step();
    EXPECT_EQ(s.Pic1.Top, 5.26098125e+09f);
}

TEST_F(MatchStep, StatusIconIsRedrawnEveryStep) {
    const Icon& up = pictures.icons[kIconRedUp];
    for (int icon : {5, 6, 42, -1}) {
        m.StatusIcon = static_cast<int16_t>(icon);
        s.Picture1.surface.fill(kBlack);
        s.refreshPending = false;
        step();
        EXPECT_TRUE(s.refreshPending);
        int drawn = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const size_t k = static_cast<size_t>(y) * 32 + x;
                const bool iconPixel = icon == 5 && up.opaque[k];
                ASSERT_EQ(s.Picture1.surface.at(x, y), iconPixel ? up.pixels[k] : kSky);
                drawn += iconPixel;
            }
        EXPECT_EQ(drawn > 0, icon == 5);
    }
}

TEST_F(MatchStep, PowerGaugeShowsPowerOverFive) {
    const std::pair<int16_t, const char*> cases[] = {
        {0, "0"}, {1, "0.2"}, {3, "0.6"}, {7, "1.4"}, {10, "2"}, {-1, "-0.2"},
        {32767, "6553.4"}, {-32768, "-6553.6"}};
    for (auto [power, text] : cases) EXPECT_EQ(powerGaugeText(power), text) << power;
    // Every power against the general shortest round-trip formatting of power / 5.
    for (int p = -32768; p <= 32767; ++p) {
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, p / 5.0, std::chars_format::fixed);
        ASSERT_EQ(powerGaugeText(static_cast<int16_t>(p)), std::string(buf, res.ptr)) << p;
    }
    m.Power = 7;
    step();
    EXPECT_EQ(s.Label3.Caption, "1.4");
}

TEST_F(MatchStep, TricksMoveTheFlightOriginFromTheNextStep) {
    KeyDown(m, s, out, vk::Space);
    step(3);
    m.Power = 11;
    KeyDown(m, s, out, vk::A);  // origin 266.5 -> 166.5 while the ball still travels
    step();
    EXPECT_EQ(s.Shape1.Left, 210.449234f);
    step(21);
    KeyDown(m, s, out, vk::S);  // origin 499 -> 599
    step();
    EXPECT_EQ(m.FlightTime, 5.19999933f);
    EXPECT_EQ(s.Shape1.Top, 433.075867f);

    // Once the sideways motion has stopped, moving the origin sideways moves nothing.
    parkBall(300, 400, false);
    m.Power = 6;
    KeyDown(m, s, out, vk::D);
    step();
    EXPECT_EQ(m.LaunchLeft, 400.0f);
    EXPECT_EQ(s.Shape1.Left, 300.0f);
}

}  // namespace
}  // namespace br::testing
