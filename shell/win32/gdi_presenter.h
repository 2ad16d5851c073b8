// Puts the client area into the window through GDI. The frame (a DIB section at the
// window's zoom) is the only whole picture: a present composes just the areas that changed
// into it, a band at a time, and copies just those to the window with BitBlt; WM_PAINT
// copies what Windows asks for.
//
// EXTENSION: the client area is shown enlarged by a whole zoom: in a window at its top
// left, the window's white background beyond it; fullscreen centred on black at the
// largest zoom the screen holds.
#pragma once

#include <vector>

#include "scene/compositor.h"
#include "scene/rect.h"
#include "scene/surface.h"

struct HBITMAP__;
struct HDC__;
struct tagRECT;

namespace br {

class GdiPresenter {
public:
    static constexpr int kLargestZoom = 4;

    explicit GdiPresenter(Compositor& compositor);
    ~GdiPresenter();
    GdiPresenter(const GdiPresenter&) = delete;
    GdiPresenter& operator=(const GdiPresenter&) = delete;

    // Where the client area goes in a window client of width x height: at windowZoom at the
    // top left, or fullscreen centred at the largest zoom that fits. A new zoom means a new
    // frame, all of it to be composed again.
    void layOut(int width, int height, int windowZoom, bool fullscreen);
    int zoom() const { return zoom_; }

    // Client areas whose pixels changed, in the game's pixels.
    void changed(const std::vector<Rect>& areas) { dirty_.insert(dirty_.end(), areas.begin(), areas.end()); }
    void changedAll() { dirty_.assign(1, Rect{0, 0, kClientWidth, kClientHeight}); }
    bool due() const { return !dirty_.empty(); }

    // Composes the waiting areas into the frame and, given the window's DC, copies them there.
    void update(const Scene& scene, HDC__* window);
    // Copies `area` of the window client from the frame, with the background around it.
    void paint(HDC__* window, const tagRECT& area, int width, int height);

    // The largest zoom at which the client area fits width x height, at least 1.
    static int zoomToFill(int width, int height);

private:
    void makeFrame();

    Compositor& compositor_;
    int zoom_ = 0;
    bool fullscreen_ = false;
    int left_ = 0, top_ = 0;  // the frame's place in the window client
    HDC__* frameDc_ = nullptr;
    HBITMAP__* frame_ = nullptr;
    HBITMAP__* original_ = nullptr;
    uint32_t* pixels_ = nullptr;  // the frame's, top-down rows, 0x00RRGGBB
    std::vector<Rect> dirty_;
    Surface piece_;
};

}  // namespace br
