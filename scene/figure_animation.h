#pragma once

#include <cstdint>

#include "scene/scene.h"

namespace br {

// One figure's part of an animation pass: advance its idle or swing column and copy that
// 10 x 50 frame from the sprite sheet row into the figure's surface.
void animateFigure(bool& swinging, int32_t& swingColumn, int32_t& idleColumn,
                   const Surface& sheet, int sheetRow, PictureBox& figure);

}  // namespace br
