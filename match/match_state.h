// Every variable of a match, in the order the game declares them. Positions of the ball,
// the figures and the net are not here: they are the scene objects' Left/Top.
#pragma once

#include <cstdint>

namespace br {

struct MatchState {
    bool Jumping = false;
    int16_t JumpTick = 0;
    int16_t JumpSpeed = 0;
    bool LeftHeld = false;
    float LeftSpeed = 0;
    bool RightHeld = false;
    float RightSpeed = 0;
    bool BallToComputer = false;
    bool PlayerServes = false;
    float FlightTime = 0;
    int16_t LaunchSpeed = 0;
    float LeftBoost = 0;
    float RightDrag = 0;
    int16_t PlayerScore = 0;
    int16_t ComputerScore = 0;
    float LaunchAngle = 0;
    float PlayerAngle = 0;
    float ComputerAngle = 0;
    float PlayerDistance = 0;
    float ComputerDistance = 0;
    float LaunchLeft = 0;
    float LaunchTop = 0;
    int32_t FrameStart = 0;
    int32_t PlayerIdleColumn = 0;
    int32_t PlayerSwingColumn = 0;
    int32_t ComputerIdleColumn = 0;
    int32_t ComputerSwingColumn = 0;
    bool PlayerSwinging = false;
    bool ComputerSwinging = false;
    int16_t Power = 0;
    int16_t StatusIcon = 0;
};

// Calls f(name, field) for every field in declaration order; the driver prints and sets
// fields through this, so a new field cannot be forgotten there.
template <class M, class F>
void forEachField(M& m, F&& f) {
    f("Jumping", m.Jumping);
    f("JumpTick", m.JumpTick);
    f("JumpSpeed", m.JumpSpeed);
    f("LeftHeld", m.LeftHeld);
    f("LeftSpeed", m.LeftSpeed);
    f("RightHeld", m.RightHeld);
    f("RightSpeed", m.RightSpeed);
    f("BallToComputer", m.BallToComputer);
    f("PlayerServes", m.PlayerServes);
    f("FlightTime", m.FlightTime);
    f("LaunchSpeed", m.LaunchSpeed);
    f("LeftBoost", m.LeftBoost);
    f("RightDrag", m.RightDrag);
    f("PlayerScore", m.PlayerScore);
    f("ComputerScore", m.ComputerScore);
    f("LaunchAngle", m.LaunchAngle);
    f("PlayerAngle", m.PlayerAngle);
    f("ComputerAngle", m.ComputerAngle);
    f("PlayerDistance", m.PlayerDistance);
    f("ComputerDistance", m.ComputerDistance);
    f("LaunchLeft", m.LaunchLeft);
    f("LaunchTop", m.LaunchTop);
    f("FrameStart", m.FrameStart);
    f("PlayerIdleColumn", m.PlayerIdleColumn);
    f("PlayerSwingColumn", m.PlayerSwingColumn);
    f("ComputerIdleColumn", m.ComputerIdleColumn);
    f("ComputerSwingColumn", m.ComputerSwingColumn);
    f("PlayerSwinging", m.PlayerSwinging);
    f("ComputerSwinging", m.ComputerSwinging);
    f("Power", m.Power);
    f("StatusIcon", m.StatusIcon);
}

}  // namespace br
