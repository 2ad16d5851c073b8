#include "shell/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <limits>
#include <string>

#include "scene/scene.h"

// Each arriving page event is one number: kind in the high half, code in the low (-1: none).
EM_JS(int, br_next_event, (), { return BeachRally.nextEvent(); });
EM_JS(double, br_now, (), { return BeachRally.now(); });
// Sleeps until `ms` have passed or an event arrives (a negative `ms`: until an event).
EM_ASYNC_JS(void, br_sleep, (double ms), { await BeachRally.sleep(ms); });
EM_JS(void, br_put, (const uint32_t* rgba, int x, int y, int w, int h), {
    BeachRally.put(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), x, y, w, h);
});
EM_JS(int, br_sound_busy, (), { return BeachRally.soundBusy() ? 1 : 0; });
EM_JS(void, br_sound_stop, (), { BeachRally.soundStop(); });
EM_JS(void, br_sound_start, (const char* name), { BeachRally.soundStart(UTF8ToString(name)); });
EM_JS(void, br_ended, (), { BeachRally.ended(); });
// EXTENSION: the zoom the page chose for the screen it is on, and the canvas made that size.
EM_JS(int, br_zoom, (), { return BeachRally.zoom(); });
EM_JS(void, br_set_canvas_zoom, (int zoom), { BeachRally.setCanvasZoom(zoom); });

namespace br {
namespace {

constexpr uint32_t kOpaque = 0xFF000000;

Event toEvent(int packed) {
    const int kind = packed >> 16, code = packed & 0xFFFF;
    switch (kind) {
    case 0: return Event{Event::Kind::KeyDown, code};
    case 1: return Event{Event::Kind::KeyUp, code};
    case 2: return Event{Event::Kind::Menu, code};
    default: return Event{Event::Kind::Close, 0};
    }
}

}  // namespace

WebPlatform::WebPlatform() : compositor_(&text_) {}

uint32_t WebPlatform::ticks() {
    // The page's clock in whole milliseconds, wrapping like the desktop's.
    const double now = br_now();
    return static_cast<uint32_t>(static_cast<uint64_t>(now));
}

void WebPlatform::collectEvents(EventQueue& queue) {
    for (int e = br_next_event(); e >= 0; e = br_next_event()) queue.push_back(toEvent(e));
    // The page wakes us when it chose a new zoom: the scene as last presented is drawn again
    // at once. A scene with changes not yet presented waits for its present, which follows.
    if (followZoom() && scene_ && !scene_->refreshPending) draw(*scene_);
}

void WebPlatform::waitForEvents(EventQueue& queue, uint32_t timeoutMs) {
    // Events already queued wait for the next yield and are no reason to wake; only new
    // arrivals are. Meanwhile the page runs.
    const size_t before = queue.size();
    collectEvents(queue);
    if (queue.size() != before) return;
    br_sleep(timeoutMs == std::numeric_limits<uint32_t>::max() ? -1.0 : static_cast<double>(timeoutMs));
    collectEvents(queue);
}

void WebPlatform::present(Scene& scene) {
    scene_ = &scene;
    const bool rezoomed = followZoom();
    if (!scene.refreshPending && !rezoomed) return;
    scene.refreshPending = false;
    draw(scene);
}

// EXTENSION: the canvas holds the client area enlarged by the page's zoom, composed as the
// desktop composes its window at that zoom (text drawn at the larger size), so the browser
// shows it one canvas pixel to one screen pixel and never smooths it.
bool WebPlatform::followZoom() {
    const int zoom = std::clamp(br_zoom(), 1, kLargestZoom);
    if (zoom == compositor_.zoom()) return false;
    compositor_.setZoom(zoom);
    compositor_.forgetSeen();
    br_set_canvas_zoom(zoom);
    return true;
}

void WebPlatform::draw(Scene& scene) {
    const int z = compositor_.zoom();
    for (const Rect& r : compositor_.changedAreas(scene)) {
        const Rect area{r.x * z, r.y * z, r.w * z, r.h * z};
        compositor_.composeArea(scene, area, piece_);
        put(area);
    }
}

void WebPlatform::put(const Rect& area) {
    rgba_.resize(static_cast<size_t>(area.w) * area.h);
    // 0x00BBGGRR in little-endian memory is R, G, B, then the byte the canvas takes as alpha.
    for (int y = 0; y < area.h; ++y) {
        const Color* src = piece_.row(y);
        uint32_t* dst = rgba_.data() + static_cast<size_t>(y) * area.w;
        for (int x = 0; x < area.w; ++x) dst[x] = src[x] | kOpaque;
    }
    br_put(rgba_.data(), area.x, area.y, area.w, area.h);
}

bool PageAudio::busy() { return br_sound_busy() != 0; }

void PageAudio::stopAll() { br_sound_stop(); }

void PageAudio::start(std::string_view name) { br_sound_start(std::string(name).c_str()); }

// The page has no process to end: it says the game is over, stops taking events, and the
// game sleeps for good (costing nothing) until the page is left or loaded again.
void WebPlatform::endNow() {
    br_ended();
    for (;;) br_sleep(-1.0);
}

}  // namespace br
