// The eight 32 x 32 icons of the scene: the arrows the status icon shows and the shuttle
// above the serving side's score.
#pragma once

#include <array>

#include "tools/gen_assets/common.h"

namespace br::gen {

using Mask32 = std::array<std::array<bool, 32>, 32>;  // [y][x]

Mask32 downArrow();
// kind 0: pointing up, 1: right, 2: left.
Mask32 transform(const Mask32& in, int kind);
Mask32 shuttle();
// One 32 x 32 image, 24-bit colour with its AND mask (set bit = transparent).
Bytes encodeIcon(const Mask32& m, Rgb colour);

}  // namespace br::gen
