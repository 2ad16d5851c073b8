// Timer1's tick: one step of the match, from the flight clock to the match end.
#pragma once

#include <cstdint>
#include <string>

#include "match/match_state.h"
#include "match/services.h"
#include "scene/scene.h"

namespace br {

// Advances the match by one step. Positions are read back from the scene objects at the
// moment each formula needs them, so a value written by an earlier stage is seen by later
// ones.
void SimulationStep(MatchState& m, Scene& s, MatchServices& out);

// The power gauge's text: Power / 5 in its shortest decimal form ("0", "0.2", "1.4", "2").
std::string powerGaugeText(int16_t power);

}  // namespace br
