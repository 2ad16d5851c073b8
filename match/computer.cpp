#include "match/computer.h"

#include "match/arith.h"
#include "match/sound_files.h"
#include "scene/court.h"

namespace br {

namespace {

constexpr int16_t kTopSpeed = 80;

// The new flight starts where the ball is, at the angle measured this step. The nearer the
// figure stands to the left edge, the harder it hits, up to a serve's speed.
void returnBall(MatchState& m, Scene& s, MatchServices& out) {
    out.playEffect(sound::Shot);
    m.ComputerSwinging = true;
    m.LaunchLeft = s.Shape1.Left;
    m.LaunchTop = s.Shape1.Top;
    m.LaunchAngle = m.ComputerAngle;
    m.LaunchSpeed = round16((1 / d(s.Pic2.Left)) * 20000);
    if (m.LaunchSpeed > kTopSpeed) m.LaunchSpeed = kTopSpeed;
    m.BallToComputer = false;
    m.FlightTime = 0;
}

// Fast toward the back of the court (but not off it), slower toward the net, and never
// nearer it than the clearance.
void chase(Scene& s) {
    PictureBox& computer = s.Pic2;
    if (d(computer.Left) > d(s.Shape1.Left)) {
        if (d(computer.Left) > 10) computer.Left = toFloat32(d(computer.Left) - 8);
    } else {
        if (toFloat32(d(s.Image4.Left) - d(computer.Left)) > kNetClearance)
            computer.Left = toFloat32(d(computer.Left) + 5);
    }
}

}  // namespace

void ComputerTurn(MatchState& m, Scene& s, MatchServices& out) {
    if (!m.BallToComputer) return;
    if (d(m.ComputerDistance) < kReach)
        returnBall(m, s, out);
    else
        chase(s);
}

}  // namespace br
