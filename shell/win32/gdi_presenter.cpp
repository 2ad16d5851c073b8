/*
 * Keeps the composed client area in a 32-bit top-down DIB section selected into a memory DC, and
 * copies from it to the window with BitBlt. layOut must run before update or paint draws anything.
 * It places the client area and, on a new zoom or a missing frame, makes the frame again and marks
 * everything changed. update composes the waiting areas into the frame and copies them out. paint
 * fills the surround inside the asked area and copies the part of the frame it covers.
 */
#include "shell/win32/gdi_presenter.h"

#include <windows.h>

#include <algorithm>

namespace br {
namespace {

// The game's colours are 0x00BBGGRR; a 32-bit DIB's pixels read 0x00RRGGBB.
uint32_t toDib(Color c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// A RECT holds right and bottom edges, so {10,20,110,70} becomes x 10, y 20, w 100, h 50.
Rect fromRect(const RECT& r) { return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}; }

}  // namespace

GdiPresenter::GdiPresenter(Compositor& compositor)
    : compositor_(compositor), changes_(compositor), frameDc_(CreateCompatibleDC(nullptr)) {}

GdiPresenter::~GdiPresenter() {
    // The DC gets its original bitmap back first, so the frame is no longer selected when it is
    // deleted.
    if (original_) SelectObject(frameDc_, original_);
    if (frame_) DeleteObject(frame_);
    if (frameDc_) DeleteDC(frameDc_);
}

void GdiPresenter::layOut(int width, int height, int windowZoom, bool fullscreen) {
    const ClientPlacement placement = placeClient(width, height, windowZoom, 0, fullscreen);
    // A null frame_ also counts as new, so a layOut after a failed CreateDIBSection tries again.
    const bool newZoom = placement.zoom != placement_.zoom || !frame_;
    placement_ = placement;
    if (!newZoom) return;
    compositor_.setZoom(placement_.zoom);
    makeFrame();
    // A fresh frame is plain white, so all of it must be composed.
    changes_.addAll();
}

void GdiPresenter::makeFrame() {
    if (original_) SelectObject(frameDc_, original_);
    if (frame_) DeleteObject(frame_);
    frame_ = nullptr;
    pixels_ = nullptr;
    const Rect picture = placement_.picture();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture.w;
    info.bmiHeader.biHeight = -picture.h;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    frame_ = CreateDIBSection(frameDc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!frame_) return;
    pixels_ = static_cast<uint32_t*>(bits);
    original_ = static_cast<HBITMAP>(SelectObject(frameDc_, frame_));
    std::fill_n(pixels_, static_cast<size_t>(picture.w) * picture.h, toDib(kWhite));
}

void GdiPresenter::update(const Scene& scene, HDC window) {
    // Without a frame, nothing is composed or copied.
    if (!pixels_) return;
    const Rect picture = placement_.picture();
    auto intoFrame = [&](const Surface& band, int x, int y) {
        for (int j = 0; j < band.height(); ++j) {
            const Color* in = band.row(j);
            // Bands come in window coordinates. With the picture at x 40, a band at x 50 lands in
            // frame column 10.
            uint32_t* out = pixels_ + static_cast<size_t>(y - picture.y + j) * picture.w + (x - picture.x);
            for (int i = 0; i < band.width(); ++i) out[i] = toDib(in[i]);
        }
    };
    // With no window DC, the areas still reach the frame, and a later paint shows them.
    for (const Rect& r : changes_.compose(scene, placement_, picture, intoFrame))
        if (window) BitBlt(window, r.x, r.y, r.w, r.h, frameDc_, r.x - picture.x, r.y - picture.y, SRCCOPY);
}

void GdiPresenter::paint(HDC window, const RECT& area, int width, int height) {
    const Rect asked = fromRect(area);
    HBRUSH around = CreateSolidBrush(placement_.surround());  // a COLORREF is 0x00BBGGRR too
    for (const Rect& side : aroundPicture(placement_, width, height)) {
        const Rect r = intersection(side, asked);
        const RECT fill{r.x, r.y, r.x + r.w, r.y + r.h};
        if (!r.empty()) FillRect(window, &fill, around);
    }
    DeleteObject(around);
    const Rect picture = placement_.picture();
    const Rect shown = intersection(picture, asked);
    if (!shown.empty() && pixels_)
        BitBlt(window, shown.x, shown.y, shown.w, shown.h, frameDc_, shown.x - picture.x, shown.y - picture.y, SRCCOPY);
}

}  // namespace br
