#include "tools/gen_assets/game_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace br::gen {
namespace {

// EXTENSION: an icon of the game's own. The ball over the net on the beach, on a rounded
// square: sky, sea and sand as in the background, the black net standing in the middle and
// the red ball (as when it can be struck) at the end of its flight over the net. Defined in
// a unit square, so the same picture comes out at every size and as SVG.
namespace icon {
constexpr double kMargin = 1.0 / 32, kCorner = 6.0 / 32;
constexpr double kSeaTop = 0.56, kSandTop = 0.70;
constexpr double kNetLeft = 0.465, kNetRight = 0.535, kNetTop = 0.42, kNetBottom = 0.86;
constexpr double kBallX = 0.80, kBallY = 0.378, kBallR = 0.10;
// The ball's flight, a white arc over the net: a circle's top from x kArcFrom to kArcTo.
constexpr double kArcX = 0.5, kArcY = 0.70, kArcR = 0.44, kArcWidth = 0.036, kArcFrom = 0.14, kArcTo = 0.74;
constexpr Rgb kArc{0xFF, 0xFF, 0xFF};
constexpr Rgb kIconSky{0x80, 0xFF, 0xFF}, kIconSea{0x00, 0x20, 0xFF}, kIconSand{0xFF, 0xC0, 0x40};
constexpr Rgb kNet{0x00, 0x00, 0x00}, kBall{0xE0, 0x10, 0x10};
}  // namespace icon

// The picture's colour at (x, y) of the unit square; the sky, sea and sand go on beyond it.
Rgb beachAt(double x, double y) {
    using namespace icon;
    Rgb c = y < kSeaTop ? kIconSky : y < kSandTop ? kIconSea : kIconSand;
    const double fromArc = std::hypot(x - kArcX, y - kArcY) - kArcR;
    if (x >= kArcFrom && x <= kArcTo && y < kArcY && std::abs(fromArc) <= kArcWidth / 2) c = kArc;
    if (x >= kNetLeft && x < kNetRight && y >= kNetTop && y < kNetBottom) c = kNet;
    if ((x - kBallX) * (x - kBallX) + (y - kBallY) * (y - kBallY) <= kBallR * kBallR) c = kBall;
    return c;
}

// The colour at (x, y) of the unit square, or nothing outside the rounded square.
bool iconAt(double x, double y, Rgb& c) {
    using namespace icon;
    const double lo = kMargin + kCorner, hi = 1 - kMargin - kCorner;
    const double dx = std::max({lo - x, 0.0, x - hi}), dy = std::max({lo - y, 0.0, y - hi});
    if (x < kMargin || x > 1 - kMargin || y < kMargin || y > 1 - kMargin) return false;
    if (dx * dx + dy * dy > kCorner * kCorner) return false;
    c = beachAt(x, y);
    return true;
}

// The maskable icon: a launcher cuts it to its own shape (a circle, a squircle) keeping at
// least the middle circle of 0.8 of its width, so the picture is drawn at 0.8 of its size
// there, with nothing outside it but the beach going on to the edges.
constexpr double kMaskableScale = 0.8;
bool maskableAt(double x, double y, Rgb& c) {
    c = beachAt(0.5 + (x - 0.5) / kMaskableScale, 0.5 + (y - 0.5) / kMaskableScale);
    return true;
}

std::string hex(Rgb c) {
    char s[8];
    std::snprintf(s, sizeof s, "#%02x%02x%02x", c.r, c.g, c.b);
    return s;
}

// size x size pixels of a picture of the unit square, each the average of 8 x 8 samples
// (colour weighted by coverage).
std::vector<tools::Rgba8> drawPixels(int size, bool (*pictureAt)(double, double, Rgb&)) {
    constexpr int kSamples = 8;
    std::vector<tools::Rgba8> out(size_t(size) * size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0;
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    Rgb c;
                    if (!pictureAt((px + (sx + 0.5) / kSamples) / size, (py + (sy + 0.5) / kSamples) / size, c)) continue;
                    r += c.r, g += c.g, b += c.b;
                    ++covered;
                }
            tools::Rgba8& p = out[size_t(py) * size + px];
            if (covered == 0) {
                p = {0, 0, 0, 0};
                continue;
            }
            p = {uint8_t(std::lround(r / covered)), uint8_t(std::lround(g / covered)), uint8_t(std::lround(b / covered)),
                 uint8_t(std::lround(255.0 * covered / (kSamples * kSamples)))};
        }
    return out;
}

}  // namespace

std::vector<tools::Rgba8> drawIconPixels(int size) { return drawPixels(size, iconAt); }
std::vector<tools::Rgba8> drawMaskableIconPixels(int size) { return drawPixels(size, maskableAt); }

// The same shapes as iconAt(), in a 256 x 256 view box.
std::string iconSvg() {
    using namespace icon;
    auto n = [](double v) {
        char s[32];
        std::snprintf(s, sizeof s, "%g", v * 256);
        return std::string(s);
    };
    auto arcY = [](double x) { return kArcY - std::sqrt(kArcR * kArcR - (x - kArcX) * (x - kArcX)); };
    const std::string inner = n(1 - 2 * kMargin);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
                      "  <clipPath id=\"tile\"><rect x=\"" + n(kMargin) + "\" y=\"" + n(kMargin) + "\" width=\"" + inner +
                      "\" height=\"" + inner + "\" rx=\"" + n(kCorner) + "\"/></clipPath>\n"
                      "  <g clip-path=\"url(#tile)\">\n"
                      "    <rect width=\"256\" height=\"" + n(kSeaTop) + "\" fill=\"" + hex(kIconSky) + "\"/>\n"
                      "    <rect y=\"" + n(kSeaTop) + "\" width=\"256\" height=\"" + n(kSandTop - kSeaTop) + "\" fill=\"" + hex(kIconSea) + "\"/>\n"
                      "    <rect y=\"" + n(kSandTop) + "\" width=\"256\" height=\"" + n(1 - kSandTop) + "\" fill=\"" + hex(kIconSand) + "\"/>\n"
                      "    <rect x=\"" + n(kNetLeft) + "\" y=\"" + n(kNetTop) + "\" width=\"" + n(kNetRight - kNetLeft) +
                      "\" height=\"" + n(kNetBottom - kNetTop) + "\" fill=\"" + hex(kNet) + "\"/>\n"
                      "    <path d=\"M " + n(kArcFrom) + " " + n(arcY(kArcFrom)) + " A " + n(kArcR) + " " + n(kArcR) +
                      " 0 0 1 " + n(kArcTo) + " " + n(arcY(kArcTo)) + "\" fill=\"none\" stroke=\"" + hex(kArc) +
                      "\" stroke-width=\"" + n(kArcWidth) + "\"/>\n"
                      "    <circle cx=\"" + n(kBallX) + "\" cy=\"" + n(kBallY) + "\" r=\"" + n(kBallR) + "\" fill=\"" + hex(kBall) + "\"/>\n"
                      "  </g>\n</svg>\n";
    return svg;
}

}  // namespace br::gen
