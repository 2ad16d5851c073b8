/*
 * Sets a match's starting values and places the ball and both figures before each serve. Both
 * serve places are measured from the net's Left, which loadMatch puts at half the client width.
 * placeForServe then reads the LaunchLeft its caller chose.
 */
#include "match/setup.h"

#include "match/arith.h"
#include "scene/court.h"

namespace br {

void loadMatch(MatchState& m, Scene& s, const MatchServices& out) {
    m.LeftHeld = false;
    m.RightHeld = false;
    m.JumpSpeed = 10;
    s.Image4.Left = toFloat32(static_cast<double>(out.clientWidth()) / 2);
    s.Pic.setWidth(180);
    m.PlayerSwinging = false;
    m.ComputerSwinging = false;
    m.PlayerIdleColumn = 110;
    m.PlayerSwingColumn = 130;
    m.ComputerIdleColumn = 110;
    m.ComputerSwingColumn = 130;
    m.StatusIcon = 0;
}

namespace {
// With the net at 400, the player serves from 600 and the computer from 200.
constexpr double kServeOffset = 200;
}

float playerServePlace(const Scene& s) { return toFloat32(d(s.Image4.Left) + kServeOffset); }
float computerServePlace(const Scene& s) { return toFloat32(d(s.Image4.Left) - kServeOffset); }

void placeForServe(MatchState& m, Scene& s) {
    m.LaunchSpeed = 80;
    m.LaunchAngle = toFloat32(0.8);
    m.FlightTime = 0;
    s.Shape1.Left = m.LaunchLeft;
    s.Pic2.Left = computerServePlace(s);
    s.Pic1.Left = playerServePlace(s);
    s.Pic1.Top = toFloat32(kStanding);
    m.LaunchTop = 499;
    s.Shape1.Top = 499;
}

}  // namespace br
