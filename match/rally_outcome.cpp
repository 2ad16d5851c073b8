#include "match/rally_outcome.h"

#include <string>

#include "match/arith.h"
#include "match/setup.h"
#include "match/sound_files.h"
#include "scene/court.h"

namespace br {

namespace {

constexpr int16_t kWinningScore = 11;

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
    if (playerWon) {
        m.LaunchLeft = playerServePlace(s);
        m.BallToComputer = true;
        if (m.PlayerServes) {
            m.PlayerScore = add16(m.PlayerScore, 1);
            s.Label17.Caption = std::to_string(m.PlayerScore);
        } else {
            m.PlayerServes = true;
        }
    } else {
        m.LaunchLeft = computerServePlace(s);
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

// After a landing the player's glide stops too; the flight itself starts on the next step.
void setUpServe(MatchState& m, Scene& s) {
    placeForServe(m, s);
    m.LeftSpeed = 0;
    m.RightSpeed = 0;
}

void stopTimers(MatchServices& out) {
    out.setTimerInterval(TimerId::Timer1, 0);
    out.setTimerInterval(TimerId::Timer2, 0);
}

}  // namespace

void Landing(MatchState& m, Scene& s, MatchServices& out) {
    if (!(d(s.Shape1.Top) > kGround)) return;
    out.playEffect(sound::Drop);
    const bool playerWon = playerWinsRally(m, s, static_cast<double>(out.clientWidth()));
    score(m, s, playerWon);
    setUpServe(m, s);
}

// Not latched: a Start after the end, without Reset, ends the match again on its first
// step.
void MatchEnd(MatchState& m, Scene& s, MatchServices& out) {
    if (m.PlayerScore == kWinningScore) {
        out.playFanfare(sound::Win);
        s.Label5.Caption = "YOU  WIN  !!";
        stopTimers(out);
    }
    if (m.ComputerScore == kWinningScore) {
        out.playFanfare(sound::Lose);
        s.Label5.Caption = "YOU  LOSE !!";
        stopTimers(out);
    }
}

}  // namespace br
