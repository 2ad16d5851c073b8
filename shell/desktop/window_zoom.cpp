/*
 * Turns screen sizes, the environment and zoom keys into zoom factors, and turns zooms back into
 * window sizes and into the width the rules read. Nothing here keeps state: the window passes in
 * its current, start and largest fitting zooms on each call.
 */
#include "shell/desktop/window_zoom.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "scene/scene.h"

namespace br {

int outerWidth(int zoom, const WindowOverhead& overhead) { return kClientWidth * zoom + overhead.width; }

int outerHeight(int zoom, const WindowOverhead& overhead) {
    // The per-zoom part of the overhead is multiplied along with the client height, while the
    // frame's height is added only once.
    return (kClientHeight + overhead.heightPerZoom) * zoom + overhead.height;
}

int largestZoomThatFits(int usableWidth, int usableHeight, const WindowOverhead& overhead) {
    // Counts down from kLargestZoom and stops at 2, so 1 is returned even when a zoom-1 window
    // does not fit either.
    for (int zoom = kLargestZoom; zoom > 1; --zoom)
        if (outerWidth(zoom, overhead) <= usableWidth && outerHeight(zoom, overhead) <= usableHeight) return zoom;
    return 1;
}

int zoomNamed(const char* text) {
    // Only a lone digit from 1 to kLargestZoom passes: "04", "5" and "" all give 0.
    if (text && text[0] >= '1' && text[0] <= '0' + kLargestZoom && text[1] == '\0') return text[0] - '0';
    return 0;
}

int startZoom(int largestFitting) {
    if (const char* asked = std::getenv("BEACHRALLY_ZOOM"); asked && *asked) {
        if (const int zoom = zoomNamed(asked)) return zoom;
        std::fprintf(stderr,
                     "beachrally: BEACHRALLY_ZOOM=%s is not a zoom from 1 to %d; choosing one that fits the "
                     "screen\n",
                     asked, kLargestZoom);
    }
    return largestFitting;
}

std::optional<int> zoomAfter(WindowKey key, int zoom, int atStart, int largestFitting) {
    switch (key) {
    case WindowKey::ZoomIn:
        if (zoom < std::min(largestFitting, kLargestZoom)) return zoom + 1;
        break;
    case WindowKey::ZoomOut:
        if (zoom > 1) return zoom - 1;
        break;
    case WindowKey::ZoomAtStart: return atStart;
    case WindowKey::Fullscreen: break;
    }
    return std::nullopt;
}

int zoomToFill(int width, int height) {
    return std::clamp(std::min(width / kClientWidth, height / kClientHeight), 1, kLargestZoom);
}

int gameClientWidth(int windowClientWidth, int zoom, bool fullscreen) {
    return fullscreen ? kClientWidth : windowClientWidth / zoom;
}

}  // namespace br
