#include "match/keyboard.h"

#include "match/arith.h"
#include "match/keys.h"
#include "match/setup.h"
#include "match/sound_files.h"
#include "scene/court.h"

namespace br {

namespace {

constexpr int16_t kTrickCost = 5;

// Z and X. Accepted only while the ball shows red (flying to the player and within reach
// at the last step). Gliding toward the net adds power, gliding away takes it off.
void shot(MatchState& m, Scene& s, MatchServices& out, double base) {
    if (m.BallToComputer || !(d(m.PlayerDistance) < kReach)) return;
    out.playEffect(sound::Shot);
    m.Power = add16(m.Power, 1);
    m.PlayerSwinging = true;
    m.LaunchSpeed = round16((base + (d(m.LeftBoost) * 10)) - (d(m.RightDrag) * 10));
    m.BallToComputer = true;
    m.LaunchLeft = s.Shape1.Left;
    m.LaunchTop = s.Shape1.Top;
    m.LaunchAngle = m.PlayerAngle;
    m.FlightTime = 0;
}

// Down, A, S, D: each spends five trick points; with five or fewer nothing happens.
template <class Effect>
void trick(MatchState& m, MatchServices& out, int16_t icon, Effect effect) {
    if (!(m.Power > kTrickCost)) return;
    m.StatusIcon = icon;
    out.playEffect(sound::Zuru);
    effect();
    m.Power = add16(m.Power, -kTrickCost);
}

// Space: a fresh rally served by the computer. The serve icons, scores, power and glide
// speeds are left as they are.
void newRally(MatchState& m, Scene& s) {
    m.BallToComputer = false;
    m.PlayerServes = false;
    m.LaunchLeft = computerServePlace(s);
    placeForServe(m, s);
    m.LeftHeld = false;
    m.RightHeld = false;
}

}  // namespace

void KeyDown(MatchState& m, Scene& s, MatchServices& out, int vk) {
    switch (vk) {
    case vk::Up:
        m.StatusIcon = 5;
        m.Jumping = true;
        m.JumpTick = 0;
        s.Image4.Top = 462;
        break;
    case vk::Down:
        trick(m, out, 4, [&] { s.Image4.Top = toFloat32(kGround); });  // sunk into the sand
        break;
    case vk::Left:
        // Auto-repeat must not restart the glide, or a held key would never speed up.
        if (!m.LeftHeld) m.LeftSpeed = 0;
        m.LeftHeld = true;
        break;
    case vk::Right:
        if (!m.RightHeld) m.RightSpeed = 0;
        m.RightHeld = true;
        break;
    case vk::Z: shot(m, s, out, 80); break;
    case vk::X: shot(m, s, out, 40); break;
    case vk::A:
        trick(m, out, 2, [&] { m.LaunchLeft = toFloat32(d(m.LaunchLeft) - 100); });
        break;
    case vk::S:
        trick(m, out, 0, [&] { m.LaunchTop = toFloat32(d(m.LaunchTop) + 100); });
        break;
    case vk::D:
        trick(m, out, 3, [&] { m.LaunchLeft = toFloat32(d(m.LaunchLeft) + 100); });
        break;
    case vk::Space: newRally(m, s); break;
    default: break;
    }
}

void KeyUp(MatchState& m, int vk) {
    switch (vk) {
    case vk::Left: m.LeftHeld = false; break;
    case vk::Right: m.RightHeld = false; break;
    default: break;  // Up and Down are recognised and do nothing; the rest is ignored.
    }
}

}  // namespace br
