// The fixed scene of the one window, with the names and designed geometry the game uses.
// The rules move objects by writing Left/Top and change captions, colours and visibility;
// the compositor reads the same fields to draw the client area.
#pragma once

#include <array>
#include <string>

#include "scene/pictures.h"
#include "scene/run_picture.h"
#include "scene/surface.h"

namespace br {

constexpr int kClientWidth = 933;
constexpr int kClientHeight = 595;

struct SceneObject {
    float Left = 0;
    float Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = true;
};

struct Label : SceneObject {
    std::string Caption;
    double PointSize = 20.25;
    Color ForeColor = kBlack;
};

struct Shape : SceneObject {
    Color FillColor = kBlack;
};

// An image shows either a bitmap (the net) or an icon; an empty slot shows nothing.
struct Image : SceneObject {
    const Surface* bitmap = nullptr;
    const Icon* icon = nullptr;
};

// A picture box: a persistent surface of its own, always drawn above the light-weight
// objects.
struct PictureBox : SceneObject {
    Surface surface;
    Color BackColor = kWhite;
    // Setting the back colour also clears the surface to it.
    void setBackColor(Color c);
    void setWidth(int w);
    // setBackColor(back), then the icon (if any) drawn at the top-left corner. The status
    // icon is drawn so on every step, nearly always the same one: when the surface still
    // holds exactly what the same call left there, only the back colour is set again.
    void showIcon(Color back, const Icon* icon);

private:
    struct Shown {
        uint64_t stamp = 0;  // the surface's stamp right after showIcon drew; 0: nothing yet
        Color back = 0;
        const Icon* icon = nullptr;
    } shown_;
};

// What each object is, by its design name:
//   Picture1   the status box: each step cleared to sky and Image1[StatusIcon] drawn in it
//   Pic2       the computer's figure (a 10 x 50 frame copied from Pic)
//   Pic1       the player's figure
//   Pic        the sprite sheet, never shown: the figures' frames are composed in it
//   Image2[0]  serve icon, shown while the computer holds the serve
//   Image2[1]  serve icon, shown while the player holds the serve
//   Image1[0..5]  the status icons, never shown themselves: only drawn into Picture1
//   Image1[6]  an empty slot
//   Label3     the power gauge: Power / 5, in red
//   Label2     the net call "NET"
//   Label1     the "-" between the scores
//   Label5     the call and the result: "IN", "OUT", "YOU  WIN  !!", "YOU  LOSE !!"
//   Image4     the net; its Left is the net's x, half the client width from load on
//   Shape1     the ball; red while the player can strike
//   Label17    the player's score
//   Label16    the computer's score
// Timer1 (the simulation step) and Timer2 (the animation loop) belong to the event core:
// TimerId in match/services.h.
// How they are drawn is paintOrder() below.
struct Scene {
    PictureBox Picture1;
    PictureBox Pic2;
    PictureBox Pic1;
    PictureBox Pic;
    std::array<Image, 2> Image2;
    std::array<Image, 7> Image1;
    Label Label3;
    Label Label2;
    Label Label1;
    Label Label5;
    Image Image4;
    Shape Shape1;
    Label Label17;
    Label Label16;
    const Surface* background = nullptr;
    // When set, the background is drawn from this instead, and `background` need not be
    // kept (the window keeps only this compact form).
    const RunPicture* backgroundRuns = nullptr;

    // Set by a refresh; the backend presents the composed frame at its next repaint point
    // and clears it.
    bool refreshPending = true;
    void refresh(PictureBox&) { refreshPending = true; }
};

// Places every object at its designed position with its designed look, attaching the
// pictures (which must outlive the scene).
void layOutScene(Scene& scene, const Pictures& pictures);

// One object drawn over the background: exactly one of the pointers is set.
struct Layer {
    const Image* image = nullptr;
    const Label* label = nullptr;
    const Shape* shape = nullptr;
    const PictureBox* box = nullptr;
};

constexpr int kLayerCount = 20;

// What is drawn over the background, back to front: Image2[1], Image2[0], Image1[6],
// Label3, Image1[5..0], Label2, Label1, Label5, Image4, Shape1, Label17, Label16, then the
// surfaces Picture1, Pic2, Pic1. So the ball passes in front of the net and behind the
// figures. Drawing at any zoom and finding what changed both follow this one list.
std::array<Layer, kLayerCount> paintOrder(const Scene& scene);

}  // namespace br
