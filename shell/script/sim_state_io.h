// Reading and writing the game's state by the names the driver uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "match/match_state.h"
#include "scene/scene.h"

namespace br::sim {

// One JSON object on one line, floats with 9 significant digits (exact for float32).
// `soundsLeftOff` counts requests made after `sounds` was full; it is printed only when
// there were some.
std::string printState(const MatchState& m, const Scene& s, unsigned timer1, unsigned timer2,
                       const std::vector<std::string>& sounds, uint64_t soundsLeftOff = 0);

// Stores `value` into the field or property `name`, rounded to its type. False when the
// name is unknown or the value does not fit the type.
bool setValue(MatchState& m, Scene& s, std::string_view name, std::string_view value);

}  // namespace br::sim
