// Puts the client area into the window through GDI. The frame (a DIB section at the
// window's zoom) is the only whole picture: a present composes just the areas that changed
// into it (shell/desktop/client_area decides where and what) and copies just those to the
// window with BitBlt; WM_PAINT copies what Windows asks for, with the surround around it.
#pragma once

#include <cstdint>

#include "scene/compositor.h"
#include "shell/desktop/client_area.h"

struct HBITMAP__;
struct HDC__;
struct tagRECT;

namespace br {

class GdiPresenter {
public:
    explicit GdiPresenter(Compositor& compositor);
    ~GdiPresenter();
    GdiPresenter(const GdiPresenter&) = delete;
    GdiPresenter& operator=(const GdiPresenter&) = delete;

    // Where the client area goes in a window client of width x height: at windowZoom at the
    // top left, or fullscreen centred at the largest zoom that fits. A new zoom means a new
    // frame, all of it to be composed again.
    void layOut(int width, int height, int windowZoom, bool fullscreen);
    int zoom() const { return placement_.zoom; }

    // What the scene changed, to be composed at the next update.
    ChangedAreas& changes() { return changes_; }
    bool due() const { return changes_.due(); }

    // Composes the waiting areas into the frame and, given the window's DC, copies them there.
    void update(const Scene& scene, HDC__* window);
    // Copies `area` of the window client from the frame, with the surround around it.
    void paint(HDC__* window, const tagRECT& area, int width, int height);

private:
    void makeFrame();

    Compositor& compositor_;
    ClientPlacement placement_;
    ChangedAreas changes_;
    HDC__* frameDc_ = nullptr;
    HBITMAP__* frame_ = nullptr;
    HBITMAP__* original_ = nullptr;
    uint32_t* pixels_ = nullptr;  // the frame's, top-down rows, 0x00RRGGBB
};

}  // namespace br
