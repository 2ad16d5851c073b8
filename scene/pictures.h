// The pictures the game carries: decoded once at start-up from the embedded files.
#pragma once

#include <array>

#include "scene/surface.h"

namespace br {

enum IconIndex {
    kIconArrowDown = 0,   // Image1(0), navy
    kIconArrowUp = 1,     // Image1(1), navy
    kIconArrowLeft = 2,   // Image1(2), navy
    kIconArrowRight = 3,  // Image1(3), navy
    kIconRedDown = 4,     // Image1(4), dark red
    kIconRedUp = 5,       // Image1(5), dark red
    kIconServeComputer = 6,  // Image2(0)
    kIconServePlayer = 7,    // Image2(1)
    kIconCount = 8
};

struct Pictures {
    Surface background;   // 933 x 595
    Surface spriteSheet;  // 184 x 100
    Surface net;          // 7 x 41
    std::array<Icon, kIconCount> icons;
};

}  // namespace br
