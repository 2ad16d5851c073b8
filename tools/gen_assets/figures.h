// The sprite sheet, 184 x 100: both figures' six frames, each beside its mask.
#pragma once

#include "tools/gen_assets/bitmap8.h"

namespace br::gen {

Picture drawSprites();

}  // namespace br::gen
