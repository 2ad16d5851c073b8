/*
 * Builds the window's scene at its designed geometry, attaches the decoded pictures, and lists the
 * objects in drawing order. It also gives picture boxes the drawing calls that keep their surface,
 * back colour and cached icon state in step. layOutScene must run before anything draws. It leaves
 * refreshPending set, so the first frame is composed. showIcon relies on the surface's stamp
 * changing on every write: that is what lets it skip a redraw only when the surface is untouched.
 */
#include "scene/scene.h"

#include <string>
#include <utility>

#include "scene/court.h"

namespace br {

void PictureBox::setBackColor(Color c) {
    BackColor = c;
    surface.fill(c);
}

void PictureBox::showIcon(Color back, const Icon* icon) {
    // The stamp match means no write reached the surface since the last draw. Any fill, set or
    // row() access would have reset it.
    if (shown_.stamp == surface.stamp() && shown_.back == back && shown_.icon == icon) {
        BackColor = back;
        return;
    }
    setBackColor(back);
    if (icon != nullptr) drawIcon(surface, 0, 0, *icon);
    // The stamp is read after both the fill and the icon draw, which had reset it. This takes a
    // fresh stamp that names exactly the drawn pixels.
    shown_ = Shown{surface.stamp(), back, icon};
}

void PictureBox::setWidth(int w) {
    Width = w;
    // Width and the surface's pixel width change together. Narrowing keeps the left part, and
    // widening pads with white.
    surface.setWidth(w);
}

namespace {

void place(SceneObject& o, float left, float top, int width, int height, bool visible) {
    o.Left = left;
    o.Top = top;
    o.Width = width;
    o.Height = height;
    o.Visible = visible;
}

// A picture box starts cleared to its back colour.
void placeBox(PictureBox& box, float left, float top, int width, int height, Color back) {
    place(box, left, top, width, height, true);
    box.BackColor = back;
    // Replacing the surface gives the box width x height pixels of its back colour.
    box.surface = Surface(width, height, back);
}

void placeLabel(Label& label, float left, float top, int width, int height, std::string caption,
                double pointSize, Color fore = kBlack) {
    place(label, left, top, width, height, true);
    label.Caption = std::move(caption);
    label.PointSize = pointSize;
    label.ForeColor = fore;
}

void placeImage(Image& image, float left, float top, bool visible, const Icon* icon) {
    // Images are always 32 x 32, the icon size.
    place(image, left, top, 32, 32, visible);
    image.bitmap = nullptr;
    image.icon = icon;
}

}  // namespace

void layOutScene(Scene& scene, const Pictures& pictures) {
    placeBox(scene.Picture1, 470, 62, 32, 32, kSky);
    placeBox(scene.Pic2, 176, static_cast<float>(kStanding), 10, 50, kWindowColor);
    placeBox(scene.Pic1, 672, static_cast<float>(kStanding), 10, 50, kFigureBox);

    // The sprite sheet is never shown; it only feeds the figures' frames.
    place(scene.Pic, 352, 208, 184, 100, false);
    scene.Pic.BackColor = kWhite;
    // The sprite sheet is copied into Pic's own surface, so frames composed there leave the shared
    // picture untouched.
    scene.Pic.surface = pictures.spriteSheet;

    placeImage(scene.Image2[1], 587, 38, true, &pictures.icons[kIconServePlayer]);
    placeImage(scene.Image2[0], 328, 38, true, &pictures.icons[kIconServeComputer]);
    placeImage(scene.Image1[6], 301, 248, true, nullptr);
    placeLabel(scene.Label3, 664, 38, 62, 25, "0", 20.25, kRed);

    // The status icons are only ever drawn into Picture1; the images themselves stay hidden.
    struct Slot { float left, top; };
    // Image1[i] takes icons[i] for i from 0 to 5: the four navy arrows, then the two dark red
    // ones.
    constexpr Slot kStatusSlots[6] = {{16, 249}, {60, 248}, {102, 247}, {161, 247}, {209, 248}, {254, 246}};
    for (int i = 0; i < 6; ++i)
        placeImage(scene.Image1[i], kStatusSlots[i].left, kStatusSlots[i].top, false, &pictures.icons[i]);

    placeLabel(scene.Label2, 432.5f, 116, 81, 35, "", 26.25);
    placeLabel(scene.Label1, 468.5f, 38, 16, 33, "-", 20.25);
    placeLabel(scene.Label5, 303, 156, 340, 36, "", 26.25);

    place(scene.Image4, 468, 460, 7, 41, true);
    scene.Image4.bitmap = &pictures.net;
    scene.Image4.icon = nullptr;

    place(scene.Shape1, 99, 496, 10, 10, true);
    scene.Shape1.FillColor = kBlack;

    placeLabel(scene.Label17, 550, 38, 26, 25, "0", 20.25);
    placeLabel(scene.Label16, 379, 38, 24, 26, "0", 20.25);

    scene.background = &pictures.background;
    // The scene is new, so the whole of it is marked as waiting to be presented.
    scene.refreshPending = true;
}

std::array<Layer, kLayerCount> paintOrder(const Scene& s) {
    // The designated initializers leave the other three pointers null, so each layer has exactly
    // one set.
    auto image = [](const Image& i) { return Layer{.image = &i}; };
    auto label = [](const Label& l) { return Layer{.label = &l}; };
    auto box = [](const PictureBox& b) { return Layer{.box = &b}; };
    return {image(s.Image2[1]), image(s.Image2[0]), image(s.Image1[6]), label(s.Label3),
            image(s.Image1[5]), image(s.Image1[4]), image(s.Image1[3]), image(s.Image1[2]),
            image(s.Image1[1]), image(s.Image1[0]), label(s.Label2), label(s.Label1),
            label(s.Label5), image(s.Image4), Layer{.shape = &s.Shape1}, label(s.Label17),
            label(s.Label16), box(s.Picture1), box(s.Pic2), box(s.Pic1)};
}

}  // namespace br
