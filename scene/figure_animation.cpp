/*
 * Each animation pass advances one figure's idle or swing frame column and copies that 10 x 50
 * frame from its sheet row into the figure's surface.
 */
#include "scene/figure_animation.h"

namespace br {

void animateFigure(bool& swinging, int32_t& swingColumn, int32_t& idleColumn,
                   const Surface& sheet, int sheetRow, PictureBox& figure) {
    int32_t column;
    if (swinging) {
        swingColumn += 10;
        // Swing shows 140 to 170, then falls back to 130 and ends; idle alternates between 120 and
        // 130.
        if (swingColumn > 170) {
            swingColumn = 130;
            swinging = false;
        }
        column = swingColumn;
    } else {
        idleColumn += 10;
        if (idleColumn > 130) idleColumn = 120;
        column = idleColumn;
    }
    blockCopy(figure.surface, 0, 0, 10, 50, sheet, column, sheetRow, RasterOp::Copy);
}

}  // namespace br
