/*
 * Renders a fixed 933 by 595 seaside picture of sky, sun, clouds, sea and sand. The base image is
 * supersampled from beachAt, which picks a colour from analytic bands: sand below a wavy
 * shoreline, sea down from the horizon at y 320, and sky above. Wave streaks, surf, a ship and
 * sand grains are then painted directly over that base, in that order.
 */
#include "tools/gen_assets/beach.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace br::gen {
namespace {

const Rgb kSky{0x80, 0xFF, 0xFF};
const Rgb kSea{0x00, 0x20, 0xFF};
const Rgb kSandBg{0xFF, 0xC0, 0x40};

// Rows at or after this y are sea; rows before it are sky.
constexpr double kHorizon = 320;

// Two small sines wobble the shore about row 439, so it stays within 435 to 443.
double shoreLine(double x) {
    return 439 + 2.6 * std::sin(x * 0.021 + 0.6) + 1.4 * std::sin(x * 0.067 + 2.0);
}

struct Circle {
    double x, y, r;
};

// Puffy clouds: a few overlapping discs with a flat base.
struct Cloud {
    std::vector<Circle> puffs;
    double base;
};

// Built once on first call and shared; each add puts four puffs around (x, y), scaled by s, with
// the base at y.
const std::vector<Cloud>& clouds() {
    static const std::vector<Cloud> all = [] {
        std::vector<Cloud> v;
        auto add = [&v](double x, double y, double s) {
            v.push_back({{{x - 30 * s, y - 6 * s, 14 * s},
                          {x - 10 * s, y - 16 * s, 19 * s},
                          {x + 14 * s, y - 12 * s, 16 * s},
                          {x + 32 * s, y - 4 * s, 11 * s}},
                         y});
        };
        add(230, 196, 1.15);
        add(770, 150, 0.95);
        add(880, 262, 0.7);
        add(620, 262, 0.6);
        add(60, 250, 0.75);
        return v;
    }();
    return all;
}

// The colour of one point of the beach; the picture averages a few samples per pixel.
Rgb beachAt(double x, double y) {
    // sand, with the wet band the waves leave behind
    double shore = shoreLine(x);
    // Wet sand darkens nearest the water: d 0 to 6, then 6 to 11, then 11 to 16, and dry sand
    // after that.
    if (y >= shore) {
        double d = y - shore;
        if (d < 6) return {0xD4, 0x9A, 0x34};
        if (d < 11) return {0xE0, 0xA6, 0x38};
        if (d < 16) return {0xEE, 0xB3, 0x3C};
        return kSandBg;
    }
    if (y >= kHorizon) {
        double d = shore - y;
        if (d < 3.2) return {0xF4, 0xFA, 0xFF};  // foam on the water line
        if (d < 5.5) return {0x70, 0xA8, 0xFF};
        if (d < 8) return {0x30, 0x60, 0xFF};
        if (y < kHorizon + 1.5) return {0x00, 0x18, 0xD8};  // the horizon itself
        return kSea;
    }
    // sky: sun, clouds, a little haze above the horizon
    double sx = x - 108, sy = y - 86;
    double sr = std::sqrt(sx * sx + sy * sy);
    // The sun is centred at (108, 86): a core within radius 27, a rim to 34, and two glow rings to
    // 44 and 54.
    if (sr < 34) return sr < 27 ? Rgb{0xFF, 0xF2, 0x50} : Rgb{0xFF, 0xD8, 0x30};
    if (sr < 44) return {0xE4, 0xFF, 0xB8};
    if (sr < 54) return {0xB8, 0xFF, 0xD8};
    for (const Cloud& c : clouds()) {
        // Points below a cloud's base are skipped, so its puffs are cut off flat there; the last 5
        // rows above the base are shaded.
        if (y > c.base) continue;
        for (const Circle& p : c.puffs) {
            double dx = x - p.x, dy = y - p.y;
            if (dx * dx + dy * dy < p.r * p.r)
                return y > c.base - 5 ? Rgb{0xD8, 0xF6, 0xFF} : Rgb{0xFA, 0xFF, 0xFF};
        }
    }
    if (y >= kHorizon - 36) {
        // Haze covers rows 284 to 319 in six bands of six rows each. For example, y 317 gives band
        // 5 and red 0x8C + 60 = 0xC8.
        int band = int((y - (kHorizon - 36)) / 6);
        return {uint8_t(0x8C + 12 * band), 0xFF, 0xFF};
    }
    return kSky;
}

void drawShip(Picture& pic) {
    // A small steamer sitting on the horizon: hull, cabins, one funnel.
    const Rgb hull{0xF6, 0xF6, 0xF6}, shade{0xC8, 0xD0, 0xDC}, line{0x20, 0x28, 0x60};
    const Rgb window{0x30, 0x50, 0x90}, funnel{0xE0, 0x30, 0x28}, soot{0x28, 0x28, 0x28};
    for (int y = 313; y <= 321; ++y) {
        // The hull narrows towards the waterline: at y 321 the inset is 5, so it spans x 445 to
        // 494.
        int inset = (y - 313) * 2 / 3;
        for (int x = 440 + inset; x <= 496 - inset / 2; ++x)
            pic.at(x, y) = y >= 320 ? line : (y == 319 ? shade : hull);
    }
    for (int x = 441; x <= 496; ++x) pic.at(x, 312) = hull;  // deck rail
    for (int y = 307; y <= 311; ++y)
        for (int x = 452; x <= 484; ++x) pic.at(x, y) = (y == 311) ? shade : hull;
    for (int x = 455; x <= 482; x += 4) pic.at(x, 309) = window;
    for (int x = 444; x <= 492; x += 4) pic.at(x, 315) = window;
    for (int y = 302; y <= 306; ++y)
        for (int x = 458; x <= 468; ++x) pic.at(x, y) = (y == 304 && x % 3 == 0) ? window : hull;
    for (int y = 297; y <= 306; ++y)
        for (int x = 473; x <= 478; ++x) pic.at(x, y) = y <= 298 ? soot : funnel;
}

void drawWaves(Picture& pic) {
    // Light streaks on the water, denser towards the beach.
    Lcg rng{20240611u};
    for (int i = 0; i < 110; ++i) {
        double t = rng.unit();
        // Because 1 - (1 - t)^2 bunches toward 1, streaks gather near row 426. For example, t 0.5
        // lands at 326 + 75 = 401.
        int y = int(kHorizon + 6 + (1 - (1 - t) * (1 - t)) * 100);
        int x = rng.below(933);
        // Streaks get longer nearer the beach: the factor is 7 at row 326 and 22 at row 420.
        int len = 4 + int(6 + (y - kHorizon) / 6) * rng.unit();
        Rgb c = rng.below(4) == 0 ? Rgb{0x80, 0xB0, 0xFF} : Rgb{0x40, 0x70, 0xFF};
        // Nothing is drawn within 12 rows of the shore, so the foam and wet bands stay clear.
        if (y > shoreLine(x) - 12) continue;
        if (x > 425 && x < 510 && y < 330) continue;  // keep the ship clear
        for (int k = 0; k < len && x + k < 933; ++k) pic.at(x + k, y) = c;
    }
    // A second, broken line of surf a little way out.
    for (int x = 0; x < 933; ++x) {
        double s = std::sin(x * 0.05) + 0.7 * std::sin(x * 0.017 + 1.3);
        // The surf is drawn only where the two summed sines reach 0.6, which breaks the line into
        // dashes.
        if (s < 0.6) continue;
        int y = int(std::lround(shoreLine(x) - 20 + 2 * std::sin(x * 0.031)));
        pic.at(x, y) = {0xB8, 0xD8, 0xFF};
    }
}

void drawSandGrains(Picture& pic) {
    Lcg rng{7u};
    for (int i = 0; i < 900; ++i) {
        int x = rng.below(933), y = 462 + rng.below(133);
        // Only pixels whose 16 samples were all dry sand keep exactly kSandBg. This keeps grains
        // off the wet bands.
        if (pic.at(x, y) != kSandBg) continue;
        pic.at(x, y) = rng.below(4) == 0 ? Rgb{0xFF, 0xDC, 0x80} : Rgb{0xE8, 0xAC, 0x38};
    }
}

}  // namespace

Picture drawBackground() {
    Picture pic(933, 595, kSky);
    // The samples sit at offsets 0.125, 0.375, 0.625 and 0.875 in each axis.
    constexpr int n = 4;  // 4 x 4 samples per pixel for smooth edges
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    Rgb c = beachAt(x + (i + 0.5) / n, y + (j + 0.5) / n);
                    r += c.r, g += c.g, b += c.b;
                }
            // Adding 8 before dividing by the 16 samples rounds to the nearest value. The largest
            // sum is 16 × 255 = 4080.
            pic.at(x, y) = {uint8_t((r + 8) / 16), uint8_t((g + 8) / 16), uint8_t((b + 8) / 16)};
        }
    // These run after the supersampling, so they paint hard pixels over it; the sand grains rely
    // on that finished base.
    drawWaves(pic);
    drawShip(pic);
    drawSandGrains(pic);
    return pic;
}

}  // namespace br::gen
