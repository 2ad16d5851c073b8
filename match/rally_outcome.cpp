#include "match/rally_outcome.h"

#include <string>

#include "match/arith.h"

namespace br {

namespace {

constexpr double kGround = 500;
constexpr int16_t kWinningScore = 11;

double d(float v) { return static_cast<double>(v); }

// The call for the flight that just came down; true when the player won the rally. A ball
// exactly at the net's x has not crossed it.
bool playerWinsRally(const MatchState& m, Scene& s, double width) {
    const double net = d(s.Image4.Left);
    const double ball = d(s.Shape1.Left);
    bool in;
    if (m.BallToComputer) {
        in = net > ball && ball > 0;
    } else {
        in = net < ball && ball < width;
    }
    s.Label5.Caption = in ? "IN" : "OUT";
    return m.BallToComputer ? in : !in;
}

// Service-over: only the server scores; a receiver who wins only takes the serve. Either
// way the winner serves next, from its own side toward the other.
void score(MatchState& m, Scene& s, bool playerWon) {
    const double net = d(s.Image4.Left);
    if (playerWon) {
        m.LaunchLeft = toFloat32(net + 200);
        m.BallToComputer = true;
        if (m.PlayerServes) {
            m.PlayerScore = add16(m.PlayerScore, 1);
            s.Label17.Caption = std::to_string(m.PlayerScore);
        } else {
            m.PlayerServes = true;
        }
    } else {
        m.LaunchLeft = toFloat32(net - 200);
        m.BallToComputer = false;
        if (m.PlayerServes) {
            m.PlayerServes = false;
        } else {
            m.ComputerScore = add16(m.ComputerScore, 1);
            s.Label16.Caption = std::to_string(m.ComputerScore);
        }
    }
    s.Image2[0].Visible = !m.PlayerServes;
    s.Image2[1].Visible = m.PlayerServes;
}

// Both figures back to their places and the ball at the server; the flight itself starts
// on the next step. Jump, held keys, power and the net's height are left alone.
void setUpServe(MatchState& m, Scene& s) {
    const double net = d(s.Image4.Left);
    m.LaunchSpeed = 80;
    m.LaunchAngle = toFloat32(0.8);
    m.FlightTime = 0;
    m.LeftSpeed = 0;
    m.RightSpeed = 0;
    s.Shape1.Left = m.LaunchLeft;
    s.Pic2.Left = toFloat32(net - 200);
    s.Pic1.Left = toFloat32(net + 200);
    s.Pic1.Top = 448;
    m.LaunchTop = 499;
    s.Shape1.Top = 499;
}

void stopTimers(MatchServices& out) {
    out.setTimerInterval(TimerId::Timer1, 0);
    out.setTimerInterval(TimerId::Timer2, 0);
}

}  // namespace

void Landing(MatchState& m, Scene& s, MatchServices& out) {
    if (!(d(s.Shape1.Top) > kGround)) return;
    out.playEffect("drop.wav");
    const bool playerWon = playerWinsRally(m, s, static_cast<double>(out.clientWidth()));
    score(m, s, playerWon);
    setUpServe(m, s);
}

// Not latched: a Start after the end, without Reset, ends the match again on its first
// step.
void MatchEnd(MatchState& m, Scene& s, MatchServices& out) {
    if (m.PlayerScore == kWinningScore) {
        out.playFanfare("win.wav");
        s.Label5.Caption = "YOU  WIN  !!";
        stopTimers(out);
    }
    if (m.ComputerScore == kWinningScore) {
        out.playFanfare("lose.wav");
        s.Label5.Caption = "YOU  LOSE !!";
        stopTimers(out);
    }
}

}  // namespace br
