/*
 * Places the zoomed client picture in a window or on a full screen, gives the strips around it,
 * and composes the waiting changed areas band by band for a backend to put on screen. take
 * collects the scene's changed areas only when a refresh is pending. compose then turns each area
 * into window pixels, clips it to what is visible, and hands the bands to put.
 */
#include "shell/desktop/client_area.h"

#include <algorithm>

#include "scene/scene.h"
#include "shell/desktop/window_zoom.h"

namespace br {

ClientPlacement placeClient(int width, int height, int windowZoom, int barHeight, bool fullscreen) {
    ClientPlacement p;
    p.fullscreen = fullscreen;
    if (fullscreen) {
        p.zoom = zoomToFill(width, height);
        // Fullscreen centres the picture; with zoom 2 on a 1920-wide screen, left = (1920 - 1866)
        // / 2 = 27. The max clamps to 0 when the picture is wider than the screen.
        p.left = std::max(0, (width - kClientWidth * p.zoom) / 2);
        p.top = std::max(0, (height - kClientHeight * p.zoom) / 2);
    } else {
        p.zoom = windowZoom;
        // In a window the picture sits at the left edge, directly under the bar. barHeight stays 0
        // when fullscreen.
        p.top = p.barHeight = barHeight;
    }
    return p;
}

std::array<Rect, 4> aroundPicture(const ClientPlacement& p, int width, int height) {
    const Rect picture = p.picture();
    const int right = picture.x + picture.w, bottom = picture.y + picture.h;
    // The left and right strips are only as tall as the picture. The top and bottom strips span
    // the full width; in a window the top strip has zero height.
    return {Rect{0, p.barHeight, width, picture.y - p.barHeight}, Rect{0, picture.y, picture.x, picture.h},
            Rect{right, picture.y, width - right, picture.h}, Rect{0, bottom, width, height - bottom}};
}

void ChangedAreas::take(Scene& scene) {
    // refreshPending is cleared only after the changed areas are queued, so none are lost between
    // frames.
    if (!scene.refreshPending) return;
    const std::vector<Rect> changed = compositor_.changedAreas(scene);
    waiting_.insert(waiting_.end(), changed.begin(), changed.end());
    scene.refreshPending = false;
}

std::vector<Rect> ChangedAreas::compose(const Scene& scene, const ClientPlacement& p, const Rect& visible,
                                        const Put& put) {
    const int z = p.zoom;
    const Rect shown = intersection(p.picture(), visible);
    // With zoom 2 the band is 16 rows, so a 40-row area goes out as 16, 16 and 8 rows.
    const int band = 8 * z;
    std::vector<Rect> composed;
    for (const Rect& r : waiting_) {
        const Rect onWindow = intersection(Rect{p.left + r.x * z, p.top + r.y * z, r.w * z, r.h * z}, shown);
        if (onWindow.empty()) continue;
        for (int y = onWindow.y; y < onWindow.y + onWindow.h; y += band) {
            // The compositor's areas are in the picture's own pixels.
            const Rect area{onWindow.x - p.left, y - p.top, onWindow.w, std::min(band, onWindow.y + onWindow.h - y)};
            compositor_.composeArea(scene, area, piece_);
            put(piece_, onWindow.x, y);
        }
        composed.push_back(onWindow);
    }
    // Areas, or parts of them, outside visible are dropped here rather than kept waiting.
    waiting_.clear();
    return composed;
}

}  // namespace br
