// EXTENSION: the game's own icon, for the launcher: drawn from one description in a unit
// square, as pixels at any size and as SVG.
#pragma once

#include <string>
#include <vector>

#include "tools/gen_assets/common.h"
#include "tools/png_writer.h"

namespace br::gen {

std::vector<tools::Rgba8> drawIconPixels(int size);
// The same picture for launchers that cut icons to their own shape: smaller, inside the
// part every shape keeps, on the beach to the edges.
std::vector<tools::Rgba8> drawMaskableIconPixels(int size);
std::string iconSvg();

}  // namespace br::gen
