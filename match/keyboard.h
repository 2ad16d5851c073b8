// The player's ten keys. Both handlers act at once on the match, whether or not the
// timers run; the next simulation step sees what they changed.
#pragma once

#include "match/match_state.h"
#include "match/services.h"
#include "scene/scene.h"

namespace br {

void KeyDown(MatchState& m, Scene& s, MatchServices& out, int vk);
void KeyUp(MatchState& m, int vk);

}  // namespace br
