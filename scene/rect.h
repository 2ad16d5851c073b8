// A rectangle of pixels: the compositor's areas, the menu bar's titles and items.
#pragma once

namespace br {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    bool operator==(const Rect&) const = default;
};

}  // namespace br
