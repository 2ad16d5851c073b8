// The end of a rally and of the match: calls, service-over scoring, the next serve, and
// the result at 11.
#include <gtest/gtest.h>

#include "match/rally_outcome.h"
#include "match/simulation_step.h"
#include "match_test_support.h"

namespace br::testing {
namespace {

using MatchRally = MatchTest;

TEST_F(MatchRally, CallsAndServiceOverScoring) {
    struct Case {
        bool toComputer;
        float ballLeft;
        int width;
        bool servesBefore;
        const char* call;
        bool playerWins;
        int playerScore, computerScore;  // after, from 3 : 4
    };
    const Case cases[] = {
        // The player's shot.
        {true, 300, 933, true, "IN", true, 4, 4},     // server wins: a point
        {true, 300, 933, false, "IN", true, 3, 4},    // receiver wins: the serve only
        {true, 0, 933, true, "OUT", false, 3, 4},     // left the scene on the left
        {true, 466.5f, 933, true, "OUT", false, 3, 4},  // exactly at the net: not over
        {true, 600, 933, false, "OUT", false, 3, 5},  // short, on the player's own side
        // The computer's shot or serve.
        {false, 600, 933, false, "IN", false, 3, 5},
        {false, 600, 933, true, "IN", false, 3, 4},
        {false, 932.5f, 933, false, "IN", false, 3, 5},
        {false, 933, 933, false, "OUT", true, 3, 4},  // left the scene on the right
        {false, 850, 800, true, "OUT", true, 4, 4},   // the width is read at the landing
        {false, 466.5f, 933, true, "OUT", true, 4, 4},
        {false, 300, 933, false, "OUT", true, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.toComputer << " " << c.ballLeft << " " << c.servesBefore);
        m.PlayerScore = 3;
        m.ComputerScore = 4;
        s.Label16.Caption = s.Label17.Caption = "-";
        m.PlayerServes = c.servesBefore;
        m.BallToComputer = c.toComputer;
        out.width = c.width;
        out.sounds.clear();
        s.Shape1.Left = c.ballLeft;
        s.Shape1.Top = 500.5f;
        Landing(m, s, out);

        EXPECT_EQ(out.sounds, Sounds{"playEffect drop.wav"});
        EXPECT_EQ(s.Label5.Caption, c.call);
        EXPECT_EQ(m.PlayerScore, c.playerScore);
        EXPECT_EQ(m.ComputerScore, c.computerScore);
        EXPECT_EQ(s.Label17.Caption, c.playerScore != 3 ? "4" : "-");
        EXPECT_EQ(s.Label16.Caption, c.computerScore != 4 ? "5" : "-");
        // The winner serves next, toward the other side.
        EXPECT_EQ(m.PlayerServes, c.playerWins);
        EXPECT_EQ(m.BallToComputer, c.playerWins);
        EXPECT_EQ(m.LaunchLeft, c.playerWins ? 666.5f : 266.5f);
        EXPECT_EQ(s.Image2[0].Visible, !c.playerWins);
        EXPECT_EQ(s.Image2[1].Visible, c.playerWins);
    }
}

TEST_F(MatchRally, LandingPutsEverythingBackForTheNextServe) {
    m.BallToComputer = true;
    m.PlayerServes = true;
    m.LaunchSpeed = 17;
    m.LaunchAngle = 0.3f;
    m.LaunchTop = 220;
    m.FlightTime = 7.4f;
    m.LeftSpeed = -2;
    m.RightSpeed = 1;
    m.Jumping = true;
    m.LeftHeld = true;
    m.RightHeld = true;
    m.Power = 9;
    m.StatusIcon = 3;
    s.Image4.Top = 500;
    s.Pic1.Left = 900;
    s.Pic1.Top = 440;
    s.Pic2.Left = 12;
    s.Shape1.Left = 100;
    s.Shape1.Top = 501;
    Landing(m, s, out);

    expectReadyToServe(m, s, 666.5f);
    EXPECT_EQ(m.LeftSpeed, 0.0f);
    EXPECT_EQ(m.RightSpeed, 0.0f);
    // Left alone.
    EXPECT_TRUE(m.Jumping);
    EXPECT_TRUE(m.LeftHeld);
    EXPECT_TRUE(m.RightHeld);
    EXPECT_EQ(m.Power, 9);
    EXPECT_EQ(m.StatusIcon, 3);
    EXPECT_EQ(s.Image4.Top, 500.0f);
}

TEST_F(MatchRally, NoLandingAboveTheGroundLine) {
    s.Shape1.Top = 500;
    s.Label5.Caption = "x";
    Landing(m, s, out);
    EXPECT_TRUE(out.sounds.empty());
    EXPECT_EQ(s.Label5.Caption, "x");
}

TEST_F(MatchRally, MatchEndsAtElevenAndAgainOnEveryLaterStep) {
    struct Case {
        bool playerWinsLast;
        const char* caption;
        const char* fanfare;
    };
    const Case cases[] = {{true, "YOU  WIN  !!", "playFanfare win.wav"},
                          {false, "YOU  LOSE !!", "playFanfare lose.wav"}};
    for (const Case& c : cases) {
        m = MatchState{};
        m.PlayerScore = 10;
        m.ComputerScore = 10;
        m.PlayerServes = c.playerWinsLast;
        m.BallToComputer = c.playerWinsLast;
        out.intervals = {10, 100};
        out.sounds.clear();
        // The deciding ball comes down in this step, in on the loser's side.
        m.LaunchSpeed = 0;
        m.LaunchLeft = c.playerWinsLast ? 200.0f : 700.0f;
        m.LaunchTop = 600;
        s.Shape1.Top = 499;
        SimulationStep(m, s, out);
        EXPECT_EQ(out.sounds, (Sounds{"playEffect drop.wav", c.fanfare}));
        EXPECT_EQ(s.Label5.Caption, c.caption);
        EXPECT_EQ(out.intervals, (std::array<int, 2>{0, 0}));

        // Start again without Reset: the next step ends the match once more.
        out.intervals = {10, 100};
        out.sounds.clear();
        SimulationStep(m, s, out);
        EXPECT_EQ(out.sounds, Sounds{c.fanfare});
        EXPECT_EQ(s.Label5.Caption, c.caption);
        EXPECT_EQ(out.intervals, (std::array<int, 2>{0, 0}));
    }
}

TEST_F(MatchRally, BothAtElevenShowsTheLossLast) {
    m.PlayerScore = 11;
    m.ComputerScore = 11;
    MatchEnd(m, s, out);
    EXPECT_EQ(out.sounds, (Sounds{"playFanfare win.wav", "playFanfare lose.wav"}));
    EXPECT_EQ(s.Label5.Caption, "YOU  LOSE !!");
}

TEST_F(MatchRally, NoEndBelowEleven) {
    m.PlayerScore = 10;
    m.ComputerScore = 12;
    MatchEnd(m, s, out);
    EXPECT_TRUE(out.sounds.empty());
    EXPECT_EQ(out.intervals, (std::array<int, 2>{10, 100}));
}

}  // namespace
}  // namespace br::testing
