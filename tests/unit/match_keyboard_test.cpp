// The player's keys: shots, tricks, movement, jump and a new rally.
#include <gtest/gtest.h>

#include <vector>

#include "match/keyboard.h"
#include "match/keys.h"
#include "match/simulation_step.h"
#include "match_test_support.h"

namespace br::testing {
namespace {

// Adds to MatchTest's shared m, s and out a helper that puts the ball where Z and X are accepted.
// Cases loop over the same state, so each iteration calls the helper again to restore it.
class MatchKeyboard : public MatchTest {
protected:
    // The ball red at the last step: flying to the player and within reach.
    void ballInReach() {
        // The ball flies to the player at distance 49.9, just inside reach; 50 is refused below.
        // Position and angle get distinct values so the launch fields can be traced back to them.
        m.BallToComputer = false;
        m.PlayerDistance = 49.9f;
        m.PlayerAngle = 0.5f;
        s.Shape1.Left = 640.25f;
        s.Shape1.Top = 410.5f;
    }
};

TEST_F(MatchKeyboard, ShotSpeedFromStrengthAndGlide) {
    struct Case {
        int key;
        float leftBoost, rightDrag;
        int16_t speed;
    };
    // Z starts from 80 and X from 40, plus ten per unit of LeftBoost and minus ten per unit of
    // RightDrag. For example, Z with 0.25 gives 82.5, which rounds to 82. Z with 5000 gives 50080,
    // which clamps to the int16 limit.
    const Case cases[] = {
        {vk::Z, 0, 0, 80},
        {vk::X, 0, 0, 40},
        {vk::Z, 3.4f, 0, 114},        // gliding toward the net at 3.4
        {vk::X, 0, 1.0f, 30},         // gliding away at 1.0
        {vk::Z, 0.25f, 0, 82},        // 82.5: halves to even
        {vk::Z, 0.75f, 0, 88},        // 87.5
        {vk::Z, 5000, 0, 32767},      // an absurd glide saturates
        {vk::X, 0, 5000, -32768},
    };
    for (const Case& c : cases) {
        ballInReach();
        m.LeftBoost = c.leftBoost;
        m.RightDrag = c.rightDrag;
        KeyDown(m, s, out, c.key);
        EXPECT_EQ(m.LaunchSpeed, c.speed) << c.key << " " << c.leftBoost << " " << c.rightDrag;
    }
    // Power is never reset between cases, so each of the eight accepted shots adds one to it.
    EXPECT_EQ(m.Power, 8);
}

// An accepted shot copies the ball's current position and PlayerAngle into the launch fields.
// Restarting FlightTime at zero makes the new flight begin from that point.
TEST_F(MatchKeyboard, AcceptedShotStartsAFlightTowardTheComputer) {
    ballInReach();
    m.FlightTime = 4.4f;
    KeyDown(m, s, out, vk::Z);
    EXPECT_EQ(out.sounds, Sounds{"playEffect shot.wav"});
    EXPECT_EQ(m.Power, 1);
    EXPECT_TRUE(m.PlayerSwinging);
    EXPECT_TRUE(m.BallToComputer);
    EXPECT_EQ(m.LaunchLeft, 640.25f);
    EXPECT_EQ(m.LaunchTop, 410.5f);
    EXPECT_EQ(m.LaunchAngle, 0.5f);
    EXPECT_EQ(m.FlightTime, 0.0f);
}

TEST_F(MatchKeyboard, ShotRefusedWhileTheBallIsBlack) {
    struct Case {
        bool toComputer;
        float distance;
    };
    // The shot is refused when the ball is already headed to the computer, or is at distance 50 or
    // beyond. With every case refused, Power, the swing flag and the sounds stay untouched.
    const Case cases[] = {{true, 10}, {false, 50}, {false, 80}};
    for (const Case& c : cases) {
        for (int key : {vk::Z, vk::X}) {
            ballInReach();
            m.BallToComputer = c.toComputer;
            m.PlayerDistance = c.distance;
            m.LaunchSpeed = 12;
            KeyDown(m, s, out, key);
            EXPECT_EQ(m.LaunchSpeed, 12);
            EXPECT_EQ(m.BallToComputer, c.toComputer);
        }
    }
    EXPECT_TRUE(out.sounds.empty());
    EXPECT_EQ(m.Power, 0);
    EXPECT_FALSE(m.PlayerSwinging);
}

TEST_F(MatchKeyboard, ZFromTheMeasuredAngleFliesLeft) {
    s.Pic1.Left = 672;
    s.Pic1.Top = 448;
    m.BallToComputer = false;
    m.LaunchSpeed = 0;  // a flight that leaves the ball where it is sideways
    m.LaunchLeft = 650;
    m.LaunchTop = 430;
    m.FlightTime = 1.0f;
    s.Shape1.Left = 650;
    s.Shape1.Top = 430;
    // With LaunchSpeed 0 this step keeps the ball at 650 sideways. It measures the angle from the
    // figure at 672,448 and turns the ball red.
    SimulationStep(m, s, out);
    ASSERT_EQ(s.Shape1.FillColor, kRed);
    // Struck with the ball at the point where the angle was measured.
    s.Shape1.Top = 430;
    KeyDown(m, s, out, vk::Z);
    EXPECT_EQ(m.LaunchSpeed, 80);
    EXPECT_EQ(m.LaunchAngle, 0.685729504f);
    // The next step carries the ball left and up from 650,430, so Z's angle points away from the
    // figure. The ball turns black again because it now flies to the computer.
    SimulationStep(m, s, out);
    EXPECT_EQ(s.Shape1.Left, 637.656677f);
    EXPECT_EQ(s.Shape1.Top, 420.064209f);
    EXPECT_EQ(s.Shape1.FillColor, kBlack);
}

TEST_F(MatchKeyboard, TricksCostFivePointsAndNeedMoreThanFive) {
    struct Case {
        int key;
        int16_t icon;
    };
    const Case cases[] = {{vk::Down, 4}, {vk::A, 2}, {vk::S, 0}, {vk::D, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        m.StatusIcon = 5;
        m.LaunchLeft = 300;
        m.LaunchTop = 200;
        s.Image4.Top = 460;
        out.sounds.clear();

        // At exactly 5 the trick is refused, and every field it could touch is checked unchanged.
        m.Power = 5;  // refused: nothing at all changes
        KeyDown(m, s, out, c.key);
        EXPECT_EQ(m.Power, 5);
        EXPECT_EQ(m.StatusIcon, 5);
        EXPECT_TRUE(out.sounds.empty());
        EXPECT_EQ(m.LaunchLeft, 300.0f);
        EXPECT_EQ(m.LaunchTop, 200.0f);
        EXPECT_EQ(s.Image4.Top, 460.0f);

        // At one point above the threshold, Power falls to 1. Down lowers the net top by 40, A and
        // D move the launch left by -100 and +100, and S moves the launch top by +100.
        m.Power = 6;
        KeyDown(m, s, out, c.key);
        EXPECT_EQ(m.Power, 1);
        EXPECT_EQ(m.StatusIcon, c.icon);
        EXPECT_EQ(out.sounds, Sounds{"playEffect zuru.wav"});
        EXPECT_EQ(m.LaunchLeft, c.key == vk::A ? 200.0f : c.key == vk::D ? 400.0f : 300.0f);
        EXPECT_EQ(m.LaunchTop, c.key == vk::S ? 300.0f : 200.0f);
        EXPECT_EQ(s.Image4.Top, c.key == vk::Down ? 500.0f : 460.0f);
    }
}

TEST_F(MatchKeyboard, UpJumpsAndRaisesTheNet) {
    s.Image4.Top = 500;
    m.JumpTick = 2;
    m.Jumping = true;
    // From any net height, Up sets the net top to 462 and shows status icon 5.
    KeyDown(m, s, out, vk::Up);  // also during a jump: the jump clock restarts
    EXPECT_EQ(m.StatusIcon, 5);
    EXPECT_TRUE(m.Jumping);
    EXPECT_EQ(m.JumpTick, 0);
    EXPECT_EQ(s.Image4.Top, 462.0f);
    EXPECT_TRUE(out.sounds.empty());
}

TEST_F(MatchKeyboard, ArrowRepeatKeepsTheGlideAndKeyUpReleases) {
    m.LeftSpeed = -1.5f;
    m.RightSpeed = 0.5f;
    // A first press while not held zeroes that side's speed.
    KeyDown(m, s, out, vk::Left);
    KeyDown(m, s, out, vk::Right);
    EXPECT_EQ(m.LeftSpeed, 0.0f);
    EXPECT_EQ(m.RightSpeed, 0.0f);
    m.LeftSpeed = -1.5f;
    m.RightSpeed = 0.5f;
    // A press while already held keeps the glide speed as it was.
    KeyDown(m, s, out, vk::Left);  // auto-repeat
    KeyDown(m, s, out, vk::Right);
    EXPECT_EQ(m.LeftSpeed, -1.5f);
    EXPECT_EQ(m.RightSpeed, 0.5f);
    EXPECT_TRUE(m.LeftHeld);
    EXPECT_TRUE(m.RightHeld);

    // KeyUp clears only its own arrow's held flag; every other key, including unknown codes, is
    // ignored.
    for (int key : {vk::Up, vk::Down, vk::Space, vk::Z, 0, 999}) KeyUp(m, key);
    EXPECT_TRUE(m.LeftHeld);
    EXPECT_TRUE(m.RightHeld);
    KeyUp(m, vk::Left);
    EXPECT_FALSE(m.LeftHeld);
    KeyUp(m, vk::Right);
    EXPECT_FALSE(m.RightHeld);
}

TEST_F(MatchKeyboard, LeftTapBetweenStepsLeavesTheFigure) {
    s.Pic1.Left = 666.5f;
    // Released before any step runs, the press moves nothing.
    KeyDown(m, s, out, vk::Left);
    KeyUp(m, vk::Left);
    SimulationStep(m, s, out);
    EXPECT_EQ(s.Pic1.Left, 666.5f);
}

TEST_F(MatchKeyboard, SpaceAbandonsTheFlightAndGivesTheServeToTheComputer) {
    m.BallToComputer = true;
    m.PlayerServes = true;
    m.LaunchSpeed = 30;
    m.LaunchAngle = 0.2f;
    m.FlightTime = 3.2f;
    m.LaunchLeft = 500;
    m.LaunchTop = 300;
    m.LeftHeld = m.RightHeld = true;
    m.LeftSpeed = -1;
    m.RightSpeed = 2;
    m.PlayerScore = 4;
    m.ComputerScore = 6;
    m.Power = 7;
    s.Image2[0].Visible = false;
    s.Image2[1].Visible = true;
    s.Pic1.Left = 800;
    s.Pic1.Top = 430;
    s.Pic2.Left = 20;
    s.Shape1.Left = 350;
    s.Shape1.Top = 250;
    // Space returns both figures and the ball to the serve layout with the ball at 266.5, and
    // hands the serve to the computer. Scores, power, speeds and icons stay as they were.
    KeyDown(m, s, out, vk::Space);

    expectReadyToServe(m, s, 266.5f);
    EXPECT_FALSE(m.BallToComputer);
    EXPECT_FALSE(m.PlayerServes);
    EXPECT_FALSE(m.LeftHeld);
    EXPECT_FALSE(m.RightHeld);
    // No call, no point, and the serve icons wait for the next landing.
    EXPECT_TRUE(out.sounds.empty());
    EXPECT_EQ(s.Label5.Caption, "");
    EXPECT_EQ(m.PlayerScore, 4);
    EXPECT_EQ(m.ComputerScore, 6);
    EXPECT_EQ(m.Power, 7);
    EXPECT_EQ(m.LeftSpeed, -1.0f);
    EXPECT_EQ(m.RightSpeed, 2.0f);
    EXPECT_FALSE(s.Image2[0].Visible);
    EXPECT_TRUE(s.Image2[1].Visible);
}

TEST_F(MatchKeyboard, OtherKeysDoNothing) {
    // Every field is widened to double so the whole state compares as one vector.
    auto fields = [](MatchState& state) {
        std::vector<double> values;
        forEachField(state, [&](const char*, auto& field) { values.push_back(double(field)); });
        return values;
    };
    // Power 20 is high enough that any key acting as a trick would show a change.
    m.Power = 20;
    const std::vector<double> before = fields(m);
    for (int key : {0, 13, 27, 66, 87, 89, 91, 255}) KeyDown(m, s, out, key);
    EXPECT_EQ(fields(m), before);
    EXPECT_TRUE(out.sounds.empty());
}

}  // namespace
}  // namespace br::testing
