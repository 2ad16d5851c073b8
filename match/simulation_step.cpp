#include "match/simulation_step.h"

#include <cmath>

#include "match/arith.h"
#include "match/computer.h"
#include "match/exact_math.h"
#include "match/rally_outcome.h"
#include "match/sound_files.h"
#include "scene/court.h"

// Every formula below widens its operands to double and evaluates strictly left to right
// as the rule is written; the parentheses spell that order out so nobody "simplifies" a
// term and moves a float32 result by one bit.

namespace br {

namespace {

// Stage 1: the flight clock and the jump clock.
void advanceClocks(MatchState& m) {
    m.FlightTime = toFloat32(d(m.FlightTime) + 0.2);
    m.JumpTick = add16(m.JumpTick, 1);
}

// The ball is nudged one pixel when it shares a figure's Left, so the division that gives
// the angle always has a non-zero divisor.
void separateFromFigure(Shape& ball, const PictureBox& figure) {
    if (figure.Left == ball.Left) ball.Left = toFloat32(d(ball.Left) + 1);
}

double angleTo(const Shape& ball, const PictureBox& figure) {
    return std::fabs(exactAtan((d(ball.Top) - d(figure.Top)) / (d(figure.Left) - d(ball.Left))));
}

double distanceTo(const Shape& ball, const PictureBox& figure) {
    double dy = d(ball.Top) - d(figure.Top);
    double dx = d(figure.Left) - d(ball.Left);
    return std::sqrt((dy * dy) + (dx * dx));
}

// Stage 2.
void measurePlayer(MatchState& m, Scene& s) {
    separateFromFigure(s.Shape1, s.Pic1);
    m.PlayerAngle = toFloat32(angleTo(s.Shape1, s.Pic1));
    m.PlayerDistance = toFloat32(distanceTo(s.Shape1, s.Pic1));
}

// Stage 3: the computer's return angle mirrors the line to the ball about 0.8 rad.
void measureComputer(MatchState& m, Scene& s) {
    separateFromFigure(s.Shape1, s.Pic2);
    m.ComputerAngle = toFloat32(std::fabs(angleTo(s.Shape1, s.Pic2) - 0.8));
    m.ComputerDistance = toFloat32(distanceTo(s.Shape1, s.Pic2));
}

// Stage 4.
void measureGlide(MatchState& m) {
    m.LeftBoost = m.LeftSpeed < 0 ? toFloat32(std::fabs(d(m.LeftSpeed))) : 0.0f;
    m.RightDrag = m.RightSpeed > 0 ? toFloat32(std::fabs(d(m.RightSpeed))) : 0.0f;
}

// Stage 5: a call stays up for five time units after the last launch.
void clearCalls(const MatchState& m, Scene& s) {
    if (d(m.FlightTime) > 5) {
        s.Label5.Caption.clear();
        s.Label2.Caption.clear();
    }
}

// Horizontal travel of the flight at clock u, rightward: s cos a u - u u.
double travelRight(double speed, double angle, double u) {
    return ((speed * exactCos(angle)) * u) - (u * u);
}

// Leftward: -s cos a u + u u.
double travelLeft(double speed, double angle, double u) {
    return (((-speed) * exactCos(angle)) * u) + (u * u);
}

// Stage 6: the ball's place on the closed-form curve of the current flight. The sideways
// test looks one whole time unit back, so the ball stops moving sideways for good once the
// u*u term catches up, and then falls straight down.
void moveBall(MatchState& m, Scene& s, MatchServices& out) {
    Shape& ball = s.Shape1;
    if (!(d(ball.Top) <= kGround)) return;
    const double speed = static_cast<double>(m.LaunchSpeed);
    const double angle = d(m.LaunchAngle);
    const double t = d(m.FlightTime);

    ball.Top = toFloat32(((((-speed) * exactSin(angle)) * t) + ((4.9 * t) * t)) + d(m.LaunchTop));

    if (!m.BallToComputer) {
        double now = travelRight(speed, angle, t);
        if (now > travelRight(speed, angle, t - 1)) ball.Left = toFloat32(now + d(m.LaunchLeft));
    } else {
        double now = travelLeft(speed, angle, t);
        if (now < travelLeft(speed, angle, t - 1)) ball.Left = toFloat32(now + d(m.LaunchLeft));
    }

    // Below the top of the net and within its reach: the rally ends in this very step,
    // because a Top of 501, below the sand, is a landing.
    const float fromNet = toFloat32(std::fabs(d(s.Image4.Left) - d(ball.Left)));
    if (fromNet < kNetReach && d(ball.Top) > d(s.Image4.Top)) {
        ball.Top = toFloat32(kGround + 1);
        out.playEffect(sound::Net);
        s.Label2.Caption = "NET";
    }
}

// Stage 7: a player who glided past the net is sent far to the right, off the court.
void keepPlayerOnSide(Scene& s) {
    if (d(s.Image4.Left) > d(s.Pic1.Left)) s.Pic1.Left = toFloat32(d(s.Image4.Left) + 900);
}

// Stage 8: red tells the player a shot would be accepted.
void colourBall(const MatchState& m, Scene& s) {
    s.Shape1.FillColor = (d(m.PlayerDistance) < kReach && !m.BallToComputer) ? kRed : kBlack;
}

// Stage 9.
void drawStatusIcon(const MatchState& m, Scene& s) {
    const Icon* icon = nullptr;
    if (m.StatusIcon >= 0 && m.StatusIcon < static_cast<int>(s.Image1.size())) icon = s.Image1[m.StatusIcon].icon;
    s.Picture1.showIcon(kSky, icon);
    s.refresh(s.Picture1);
}

// Stage 11: the jump is applied to the current height on every tick, so it is short: up
// about 5 px, a little more, down, and back on the sand on the fourth tick.
void jump(MatchState& m, Scene& s) {
    if (!m.Jumping) return;
    PictureBox& player = s.Pic1;
    if (d(player.Top) > kStanding) {
        player.Top = toFloat32(kStanding);
        m.Jumping = false;
        return;
    }
    const int16_t rise = mul16(m.JumpSpeed, m.JumpTick);
    const double tick = static_cast<double>(m.JumpTick);
    player.Top = toFloat32((d(player.Top) - static_cast<double>(rise)) + ((4.9 * tick) * tick));
}

// Stage 12: held keys accelerate, released ones let the figure coast at half rate. Only
// the leftward motion is stopped near the net, and the test comes before the move.
void glide(MatchState& m, Scene& s) {
    PictureBox& player = s.Pic1;
    const float netLeft = s.Image4.Left;
    if (m.LeftHeld) {
        m.LeftSpeed = toFloat32(d(m.LeftSpeed) - 0.2);
        if (toFloat32(d(player.Left) - d(netLeft)) > kNetClearance)
            player.Left = toFloat32(d(player.Left) + (8.0 * d(m.LeftSpeed)));
    } else {
        m.LeftSpeed = toFloat32(d(m.LeftSpeed) + 0.2);
        if (d(m.LeftSpeed) < 0 && (d(player.Left) - d(netLeft)) > kNetClearance)
            player.Left = toFloat32(d(player.Left) + (4.0 * d(m.LeftSpeed)));
    }
    if (m.RightHeld) {
        m.RightSpeed = toFloat32(d(m.RightSpeed) + 0.2);
        player.Left = toFloat32(d(player.Left) + (8.0 * d(m.RightSpeed)));
    } else {
        m.RightSpeed = toFloat32(d(m.RightSpeed) - 0.2);
        if (d(m.RightSpeed) > 0) player.Left = toFloat32(d(player.Left) + (4.0 * d(m.RightSpeed)));
    }
}

}  // namespace

std::string powerGaugeText(int16_t power) {
    // The gauge shows power / 5 as a double in fixed notation with the shortest digits that
    // read back to it: 0.2, not 0.20000000000000001, and never an exponent. A fifth of an
    // integer is a whole number of tenths, so those digits are the tenths themselves; no
    // general float formatting is needed for this caption set on every step.
    const int tenths = 2 * static_cast<int>(power);
    const int size = tenths < 0 ? -tenths : tenths;
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(size / 10);
    if (size % 10 != 0) {
        text += '.';
        text += static_cast<char>('0' + size % 10);
    }
    return text;
}

void SimulationStep(MatchState& m, Scene& s, MatchServices& out) {
    advanceClocks(m);             // 1
    measurePlayer(m, s);          // 2
    measureComputer(m, s);        // 3
    measureGlide(m);              // 4
    clearCalls(m, s);             // 5
    moveBall(m, s, out);          // 6
    keepPlayerOnSide(s);          // 7
    colourBall(m, s);             // 8
    drawStatusIcon(m, s);         // 9
    s.Label3.Caption = powerGaugeText(m.Power);  // 10
    jump(m, s);                   // 11
    glide(m, s);                  // 12
    ComputerTurn(m, s, out);      // 13
    Landing(m, s, out);           // 14
    MatchEnd(m, s, out);          // 15
}

}  // namespace br
