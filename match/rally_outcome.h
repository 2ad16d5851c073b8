// How a rally ends and how the match ends: the call, service-over scoring, the next serve,
// and the result at 11 points.
#pragma once

#include "match/match_state.h"
#include "match/services.h"
#include "scene/scene.h"

namespace br {

// Settles the rally once the ball is below the ground line (or was put there by the net).
void Landing(MatchState& m, Scene& s, MatchServices& out);

// Checked on every step: a score of 11 shows the result and stops both timers.
void MatchEnd(MatchState& m, Scene& s, MatchServices& out);

}  // namespace br
