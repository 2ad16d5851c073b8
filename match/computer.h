// The computer's figure: it chases the ball on its half and returns it when in reach.
#pragma once

#include "match/match_state.h"
#include "match/services.h"
#include "scene/scene.h"

namespace br {

// Acts only while the ball heads toward the computer; uses the distance and angle measured
// earlier in the same step.
void ComputerTurn(MatchState& m, Scene& s, MatchServices& out);

}  // namespace br
