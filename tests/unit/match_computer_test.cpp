// The computer's turn: its return speed and angle, and how it chases the ball.
#include <gtest/gtest.h>

#include "match/computer.h"
#include "match/simulation_step.h"
#include "match_test_support.h"

namespace br::testing {
namespace {

using MatchComputer = MatchTest;

TEST_F(MatchComputer, ReturnSpeedDependsOnWhereTheFigureStands) {
    struct Case {
        float left;
        int16_t speed;
    };
    // 20000/Left, nearest with halves to even, capped at a serve's 80.
    const Case cases[] = {
        {200, 80},    // 100, capped
        {300, 67},    // 66.67
        {266.5f, 75}, // 75.05: the serve position with the net at 466.5
        {320, 62},    // exactly 62.5: to even
        {8000, 2},    // exactly 2.5: to even
        {250, 80},
        {3, 80},
    };
    for (const Case& c : cases) {
        m.BallToComputer = true;
        m.ComputerDistance = 49.9f;
        m.ComputerAngle = 0.25f;
        m.FlightTime = 3;
        s.Pic2.Left = c.left;
        s.Shape1.Left = 123.5f;
        s.Shape1.Top = 321.25f;
        out.sounds.clear();
        m.ComputerSwinging = false;
        ComputerTurn(m, s, out);
        EXPECT_EQ(m.LaunchSpeed, c.speed) << c.left;
        EXPECT_EQ(m.LaunchLeft, 123.5f);
        EXPECT_EQ(m.LaunchTop, 321.25f);
        EXPECT_EQ(m.LaunchAngle, 0.25f);
        EXPECT_FALSE(m.BallToComputer);
        EXPECT_EQ(m.FlightTime, 0.0f);
        EXPECT_TRUE(m.ComputerSwinging);
        EXPECT_EQ(out.sounds, Sounds{"playEffect shot.wav"});
        EXPECT_EQ(s.Pic2.Left, c.left);  // a return is not a move
    }
}

TEST_F(MatchComputer, ReturnUsesTheAngleMeasuredBeforeTheBallMoved) {
    s.Pic2.Left = 176;
    s.Pic2.Top = 448;
    // A flight that no longer moves sideways: the ball stays at 200 and drops to 437.056.
    m.BallToComputer = true;
    m.LaunchSpeed = 0;
    m.LaunchAngle = 0;
    m.LaunchLeft = 200;
    m.LaunchTop = 430;
    m.FlightTime = 1.0f;
    s.Shape1.Left = 200;
    s.Shape1.Top = 430;
    SimulationStep(m, s, out);
    EXPECT_EQ(m.ComputerAngle, 0.156498894f);
    EXPECT_EQ(m.LaunchAngle, 0.156498894f);
    EXPECT_EQ(m.LaunchLeft, 200.0f);
    EXPECT_EQ(m.LaunchTop, 437.056f);
    EXPECT_EQ(m.LaunchSpeed, 80);
    EXPECT_FALSE(m.BallToComputer);
    EXPECT_EQ(out.sounds, Sounds{"playEffect shot.wav"});
}

TEST_F(MatchComputer, ChasesTheBallOnItsHalf) {
    struct Case {
        float pic2Left, ballLeft, netLeft, after;
    };
    const Case cases[] = {
        {100, 50, 466.5f, 92},         // ball behind: back by 8
        {10.5f, 0, 466.5f, 2.5f},      // still above 10: one more step back
        {10, -50, 466.5f, 10},         // at 10 or less it stops
        {200, 200, 466.5f, 205},       // level with the corner counts as in front
        {416, 450, 466.5f, 421},       // 50.5 from the net: one more step
        {416.5f, 450, 466.5f, 416.5f}, // exactly 50: stays
        // The gap to the net is rounded to float32 before the test.
        {-1e-7f, 30, 50, -1e-7f},      // 50.0000001 rounds to 50
        {-1e-5f, 30, 50, 4.99998999f}, // 50.00001 stays above 50
    };
    for (const Case& c : cases) {
        m.BallToComputer = true;
        m.ComputerDistance = 50;  // 50 is not within reach
        s.Pic2.Left = c.pic2Left;
        s.Shape1.Left = c.ballLeft;
        s.Image4.Left = c.netLeft;
        ComputerTurn(m, s, out);
        EXPECT_EQ(s.Pic2.Left, c.after) << c.pic2Left << " " << c.ballLeft;
        EXPECT_TRUE(m.BallToComputer);
    }
    EXPECT_TRUE(out.sounds.empty());
}

TEST_F(MatchComputer, StandsStillWhileTheBallFliesToThePlayer) {
    m.BallToComputer = false;
    m.ComputerDistance = 10;
    m.LaunchSpeed = 33;
    s.Pic2.Left = 100;
    s.Shape1.Left = 50;
    ComputerTurn(m, s, out);
    EXPECT_EQ(s.Pic2.Left, 100.0f);
    EXPECT_EQ(m.LaunchSpeed, 33);
    EXPECT_FALSE(m.ComputerSwinging);
    EXPECT_TRUE(out.sounds.empty());
}

}  // namespace
}  // namespace br::testing
