// Draws the client area into one 933 x 595 frame from the scene objects. Both backends use
// it, so a headless test sees the pixels the real window shows.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "scene/scene.h"
#include "scene/text.h"

namespace br {

// Positions are float32; an object is drawn at floor(Left), floor(Top).
int pixelOf(float coordinate);

class Compositor {
public:
    // text may be null: labels are then not drawn.
    explicit Compositor(TextRasterizer* text) : text_(text) {}

    void compose(const Scene& scene, Surface& frame);

private:
    void drawLabel(const Label& label, Surface& frame);
    const TextBitmap& textFor(const std::string& caption, double pointSize);

    TextRasterizer* text_;
    std::map<std::pair<std::string, double>, TextBitmap> cache_;
};

}  // namespace br
