#include "shell/win32/gdi_presenter.h"

#include <windows.h>

#include <algorithm>

namespace br {
namespace {

// The game's colours are 0x00BBGGRR; a 32-bit DIB's pixels read 0x00RRGGBB.
uint32_t toDib(Color c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

RECT intersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top) r = RECT{0, 0, 0, 0};
    return r;
}

}  // namespace

GdiPresenter::GdiPresenter(Compositor& compositor) : compositor_(compositor), frameDc_(CreateCompatibleDC(nullptr)) {}

GdiPresenter::~GdiPresenter() {
    if (original_) SelectObject(frameDc_, original_);
    if (frame_) DeleteObject(frame_);
    if (frameDc_) DeleteDC(frameDc_);
}

int GdiPresenter::zoomToFill(int width, int height) {
    return std::clamp(std::min(width / kClientWidth, height / kClientHeight), 1, kLargestZoom);
}

void GdiPresenter::layOut(int width, int height, int windowZoom, bool fullscreen) {
    const int zoom = fullscreen ? zoomToFill(width, height) : windowZoom;
    fullscreen_ = fullscreen;
    left_ = fullscreen ? std::max(0, (width - kClientWidth * zoom) / 2) : 0;
    top_ = fullscreen ? std::max(0, (height - kClientHeight * zoom) / 2) : 0;
    if (zoom == zoom_ && frame_) return;
    zoom_ = zoom;
    compositor_.setZoom(zoom);
    makeFrame();
    changedAll();
}

void GdiPresenter::makeFrame() {
    if (original_) SelectObject(frameDc_, original_);
    if (frame_) DeleteObject(frame_);
    frame_ = nullptr;
    pixels_ = nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kClientWidth * zoom_;
    info.bmiHeader.biHeight = -kClientHeight * zoom_;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    frame_ = CreateDIBSection(frameDc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!frame_) return;
    pixels_ = static_cast<uint32_t*>(bits);
    original_ = static_cast<HBITMAP>(SelectObject(frameDc_, frame_));
    std::fill_n(pixels_, static_cast<size_t>(kClientWidth) * zoom_ * kClientHeight * zoom_, toDib(kWhite));
}

void GdiPresenter::update(const Scene& scene, HDC window) {
    if (!pixels_) return;
    const int z = zoom_;
    const int stride = kClientWidth * z;
    // Composed a band at a time, so even the whole client area needs only a small piece.
    const int band = 8 * z;
    for (const Rect& r : dirty_) {
        const int x0 = std::max(r.x, 0) * z, x1 = std::min(r.x + r.w, kClientWidth) * z;
        const int y0 = std::max(r.y, 0) * z, y1 = std::min(r.y + r.h, kClientHeight) * z;
        if (x1 <= x0 || y1 <= y0) continue;
        for (int y = y0; y < y1; y += band) {
            const Rect area{x0, y, x1 - x0, std::min(band, y1 - y)};
            compositor_.composeArea(scene, area, piece_);
            for (int j = 0; j < area.h; ++j) {
                const Color* in = piece_.row(j);
                uint32_t* out = pixels_ + static_cast<size_t>(area.y + j) * stride + area.x;
                for (int i = 0; i < area.w; ++i) out[i] = toDib(in[i]);
            }
        }
        if (window) BitBlt(window, left_ + x0, top_ + y0, x1 - x0, y1 - y0, frameDc_, x0, y0, SRCCOPY);
    }
    dirty_.clear();
}

void GdiPresenter::paint(HDC window, const RECT& area, int width, int height) {
    const RECT picture{left_, top_, left_ + kClientWidth * zoom_, top_ + kClientHeight * zoom_};
    // Around the picture: the window's white, or black on a whole screen.
    HBRUSH around = static_cast<HBRUSH>(GetStockObject(fullscreen_ ? BLACK_BRUSH : WHITE_BRUSH));
    const RECT sides[] = {{0, 0, width, picture.top},
                          {0, picture.top, picture.left, picture.bottom},
                          {picture.right, picture.top, width, picture.bottom},
                          {0, picture.bottom, width, height}};
    for (const RECT& side : sides) {
        const RECT r = intersection(side, area);
        if (r.right > r.left) FillRect(window, &r, around);
    }
    const RECT shown = intersection(picture, area);
    if (shown.right > shown.left && pixels_)
        BitBlt(window, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, frameDc_,
               shown.left - left_, shown.top - top_, SRCCOPY);
}

}  // namespace br
