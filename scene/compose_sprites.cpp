#include "scene/compose_sprites.h"

namespace br {

void composeSpriteFrames(Surface& sheet) {
    struct CopyStep {
        RasterOp op;
        int sx, sy, dx, dy, w;
    };
    // Masks first (OR onto sand: white where the figure is), then the figures (AND: the
    // figure's colours inside, sand kept outside). The order matters.
    static constexpr CopyStep kSteps[] = {
        {RasterOp::Or, 20, 0, 120, 0, 20},   {RasterOp::Or, 80, 0, 140, 0, 40},
        {RasterOp::Or, 20, 50, 120, 50, 20}, {RasterOp::Or, 80, 50, 140, 50, 40},
        {RasterOp::And, 0, 0, 120, 0, 20},   {RasterOp::And, 40, 0, 140, 0, 40},
        {RasterOp::And, 0, 50, 120, 50, 20}, {RasterOp::And, 40, 50, 140, 50, 40},
    };
    for (const CopyStep& s : kSteps) blockCopy(sheet, s.dx, s.dy, s.w, 50, sheet, s.sx, s.sy, s.op);
}

}  // namespace br
