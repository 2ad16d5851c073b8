// Draws the client area into one 933 x 595 frame from the scene objects. Both backends use
// it, so a headless test sees the pixels the real window shows.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "scene/rect.h"
#include "scene/scene.h"
#include "scene/text.h"

namespace br {

// Positions are float32; an object is drawn at floor(Left), floor(Top).
int pixelOf(float coordinate);

class Compositor {
public:
    // text may be null: labels are then not drawn.
    explicit Compositor(TextRasterizer* text) : text_(text) {}

    // The whole client area into a 933 x 595 frame.
    void compose(const Scene& scene, Surface& frame);

    // Only `area` of the client area, into `out` (made area's size): exactly the pixels
    // compose() puts there. A pass of the game changes a few small spots of the frame; the
    // window redraws just those.
    // At a zoom above 1, `area` is in enlarged pixels: every picture's pixel becomes a
    // zoom x zoom block and text is drawn at zoom times its point size, so it stays sharp.
    void composeArea(const Scene& scene, const Rect& area, Surface& out);

    // Where the client area may look different from the scene the previous call saw, as a
    // few rectangles inside the client area (in the game's own pixels at any zoom): all of
    // it at the first call and after forgetSeen(), none when nothing drawn has changed.
    std::vector<Rect> changedAreas(const Scene& scene);
    void forgetSeen() { seen_.clear(); }

    // EXTENSION: how many window pixels a pixel of the game takes, 1 to 4. The scene and the rules stay
    // at 933 x 595 whatever it is.
    void setZoom(int zoom) { zoom_ = zoom; }
    int zoom() const { return zoom_; }

private:
    // One object as it was drawn: where, and everything that decides its pixels.
    struct Drawn {
        Rect rect;
        uint64_t a = 0, b = 0, c = 0;
        std::string caption;
        bool operator==(const Drawn&) const = default;
    };

    // A label's text and where its top-left pixel goes, in enlarged pixels.
    struct PlacedText {
        const TextBitmap* text;
        int x, y;
    };

    // The client area's piece whose top-left is the enlarged pixel (ox, oy), into out.
    void draw(const Scene& s, Surface& out, int ox, int oy);
    void drawBackground(const Scene& s, Surface& out, int ox, int oy);
    void drawLabel(const Label& label, Surface& out, int ox, int oy);
    PlacedText place(const Label& label);
    const TextBitmap& textFor(const std::string& caption, double pointSize);
    void collect(const Scene& s, std::vector<Drawn>& list);
    Drawn drawnLabel(const Label& label);

    TextRasterizer* text_;
    std::map<std::pair<std::string, double>, TextBitmap> cache_;
    std::vector<Drawn> seen_;
    int zoom_ = 1;
    Surface scratch_;  // the background behind an enlarged piece, at the game's size
};

}  // namespace br
