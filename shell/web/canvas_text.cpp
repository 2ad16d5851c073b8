#include "shell/web/canvas_text.h"

#include <emscripten.h>

#include <cmath>
#include <string>

// The page measures the caption (width and line height, 0 when it cannot draw it) and then
// draws it into our buffer as 8-bit coverage.
EM_JS(int, br_text_measure, (const char* utf8, int pixels), {
    return BeachRally.textMeasure(UTF8ToString(utf8), pixels);
});
EM_JS(void, br_text_draw, (const char* utf8, int pixels, uint8_t* out, int width, int height), {
    BeachRally.textDraw(UTF8ToString(utf8), pixels, HEAPU8.subarray(out, out + width * height), width, height);
});

namespace br {

TextBitmap CanvasText::render(std::string_view utf8, double pointSize) {
    TextBitmap bitmap;
    // The same pixel size as the desktop's text: points on a 96 dpi screen.
    const int pixels = static_cast<int>(std::lround(pointSize * 96.0 / 72.0));
    if (utf8.empty() || pixels <= 0) return bitmap;
    const std::string text(utf8);
    const int size = br_text_measure(text.c_str(), pixels);
    bitmap.width = size >> 16;
    bitmap.height = size & 0xFFFF;
    if (bitmap.width <= 0 || bitmap.height <= 0) return TextBitmap{};
    bitmap.coverage.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
    br_text_draw(text.c_str(), pixels, bitmap.coverage.data(), bitmap.width, bitmap.height);
    return bitmap;
}

}  // namespace br
