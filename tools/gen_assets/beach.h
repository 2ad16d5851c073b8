// The beach behind the game, 933 x 595: sky with sun and clouds, the sea with its waves and
// a ship, and the sand.
#pragma once

#include "tools/gen_assets/bitmap8.h"

namespace br::gen {

Picture drawBackground();

}  // namespace br::gen
