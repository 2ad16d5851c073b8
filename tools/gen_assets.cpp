// Draws the game's pictures and synthesises its sounds into a directory (argv[1], default
// "assets"). No libraries: the files are written byte by byte, and the output is the same
// on every run, so the committed assets can always be regenerated and compared.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/png_writer.h"

namespace {

using br::tools::Rgba8;
using br::tools::encodePng;

// key packs the colour as 0xRRGGBB, so colours can be counted and looked up in maps. The defaulted
// == compares all three channels.
struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    uint32_t key() const { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b; }
};

// Our own noise source: the same numbers on every machine and every run.
struct Lcg {
    uint32_t state;
    // Unsigned arithmetic wraps modulo 2^32, so the sequence from a given seed is the same on
    // every platform.
    uint32_t next() { return state = state * 1664525u + 1013904223u; }
    // Only the top 24 bits are kept: a multiple of 2^-24 that converts to double exactly and never
    // reaches 1.
    double unit() { return (next() >> 8) / double(1u << 24); }          // [0, 1)
    // Truncation gives 0 to n - 1 for a positive n.
    int below(int n) { return static_cast<int>(unit() * n); }
};

using Bytes = std::vector<uint8_t>;

constexpr double kPi = 3.14159265358979323846;

// Little-endian, low byte first, as the BMP, ICO and WAV formats require.
void put16(Bytes& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void put32(Bytes& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Returns false when opening, writing in full or closing fails. fclose is checked too, because
// buffered data can fail to flush only then.
bool writeFile(const std::string& path, const Bytes& data) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "gen-assets: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}

// ---------------------------------------------------------------- 256-colour bitmaps

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Picture(int w, int h, Rgb fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    // Row-major: (x, y) is pixels[y * width + x], with no bounds check.
    Rgb& at(int x, int y) { return pixels[size_t(y) * width + x]; }
};

// The palette keeps the most frequent colours exactly, so the big plain areas keep their
// exact values; any rare colour beyond 256 takes its nearest neighbour.
std::vector<Rgb> choosePalette(const Picture& pic) {
    std::map<uint32_t, size_t> counts;
    for (const Rgb& c : pic.pixels) ++counts[c.key()];
    std::vector<std::pair<size_t, uint32_t>> byCount;
    for (auto [key, n] : counts) byCount.push_back({n, key});
    // Ties in count are broken by the smaller key, so the palette order is the same on every run.
    std::sort(byCount.begin(), byCount.end(), [](auto a, auto b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    // Only the 256 most frequent colours are kept. A picture with fewer gets a shorter palette,
    // which encodeBitmap8 pads with black.
    if (byCount.size() > 256) byCount.resize(256);
    std::vector<Rgb> palette;
    for (auto [n, key] : byCount)
        palette.push_back({uint8_t(key >> 16), uint8_t(key >> 8), uint8_t(key)});
    return palette;
}

// Each distinct colour is matched once and cached in lookup, so the nearest-entry search runs once
// per colour, not once per pixel.
std::vector<uint8_t> indexPixels(const Picture& pic, const std::vector<Rgb>& palette) {
    std::map<uint32_t, uint8_t> lookup;
    std::vector<uint8_t> out;
    out.reserve(pic.pixels.size());
    for (const Rgb& c : pic.pixels) {
        auto it = lookup.find(c.key());
        if (it == lookup.end()) {
            int best = 0;
            long bestDist = -1;
            for (size_t i = 0; i < palette.size(); ++i) {
                long dr = c.r - palette[i].r, dg = c.g - palette[i].g, db = c.b - palette[i].b;
                // The squared distance weighs green 4, red 3 and blue 2. A colour already in the
                // palette gets 0 and its own index, and a tie keeps the lower index because only a
                // strictly smaller d replaces best.
                long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
                if (bestDist < 0 || d < bestDist) bestDist = d, best = int(i);
            }
            it = lookup.emplace(c.key(), uint8_t(best)).first;
        }
        out.push_back(it->second);
    }
    return out;
}

// Rows bottom-up as the format wants them; RLE8 keeps the mostly plain background small.
Bytes encodeBitmap8(const Picture& pic, bool rle) {
    std::vector<Rgb> palette = choosePalette(pic);
    std::vector<uint8_t> index = indexPixels(pic, palette);
    Bytes data;
    // Uncompressed rows are padded to a multiple of 4 bytes: width 933 gives a stride of 936, and
    // width 7 gives 8.
    const int stride = (pic.width + 3) & ~3;
    for (int y = pic.height - 1; y >= 0; --y) {
        const uint8_t* row = index.data() + size_t(y) * pic.width;
        if (!rle) {
            data.insert(data.end(), row, row + pic.width);
            data.resize(data.size() + stride - pic.width, 0);
            continue;
        }
        // Encoded mode: each run is a count byte and an index byte, capped at 255. For example,
        // ten pixels of index 5 then two of 9 become 10 5 2 9. A count is never 0, so it cannot be
        // read as the escape byte.
        for (int x = 0; x < pic.width;) {
            int run = 1;
            while (x + run < pic.width && run < 255 && row[x + run] == row[x]) ++run;
            data.push_back(uint8_t(run));
            data.push_back(row[x]);
            x += run;
        }
        // Rows go from y = height - 1 down to 0, so y == 0 is the last row written and gets the
        // end-of-bitmap escape.
        data.push_back(0);
        data.push_back(y == 0 ? 1 : 0);  // end of line, or of the bitmap after the last
    }
    Bytes out;
    // A 14-byte file header, a 40-byte info header and 256 palette entries of 4 bytes: 1078 bytes
    // before the pixels.
    const uint32_t headers = 14 + 40 + 256 * 4;
    out.push_back('B');
    out.push_back('M');
    put32(out, headers + uint32_t(data.size()));
    put32(out, 0);
    put32(out, headers);
    put32(out, 40);
    put32(out, pic.width);
    // A positive height declares the rows bottom-up, matching the loop above.
    put32(out, pic.height);
    put16(out, 1);
    put16(out, 8);
    put32(out, rle ? 1 : 0);  // BI_RLE8 or BI_RGB
    put32(out, uint32_t(data.size()));
    put32(out, 2835);
    put32(out, 2835);
    // All 256 entries are declared in use, matching the 256 written below.
    put32(out, 256);
    put32(out, 0);
    for (int i = 0; i < 256; ++i) {
        // Entries past the chosen colours are black. Each entry is stored blue, green, red and
        // then a zero byte.
        Rgb c = i < int(palette.size()) ? palette[i] : Rgb{};
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// ---------------------------------------------------------------- the beach

const Rgb kSky{0x80, 0xFF, 0xFF};
const Rgb kSea{0x00, 0x20, 0xFF};
const Rgb kSandBg{0xFF, 0xC0, 0x40};
const Rgb kSandSheet{0xFF, 0xBF, 0x3F};
const Rgb kWhiteRgb{0xFF, 0xFF, 0xFF};

constexpr double kHorizon = 320;

// Two sines around 439 keep the shore between 435 and 443, since their amplitudes add to 4.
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

// Built once, on first use, as a function-local static. Each cloud's four discs are placed and
// scaled by s around (x, y), and y also becomes its flat base.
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
    // Below the shore come wet bands 6, 5 and 5 pixels deep, darkest at the water, then dry sand.
    if (y >= shore) {
        double d = y - shore;
        if (d < 6) return {0xD4, 0x9A, 0x34};
        if (d < 11) return {0xE0, 0xA6, 0x38};
        if (d < 16) return {0xEE, 0xB3, 0x3C};
        return kSandBg;
    }
    // d is the height above the shore line: foam, then two shallow-water shades, then open sea.
    // The horizon band only applies where none of those do.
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
    if (sr < 34) return sr < 27 ? Rgb{0xFF, 0xF2, 0x50} : Rgb{0xFF, 0xD8, 0x30};
    if (sr < 44) return {0xE4, 0xFF, 0xB8};
    if (sr < 54) return {0xB8, 0xFF, 0xD8};
    // Clouds are tested after the sun, so the sun and its glow cover any disc overlapping them.
    // Points below a cloud's base are skipped, which cuts its bottom flat, and the last 5 rows
    // above the base are shaded.
    for (const Cloud& c : clouds()) {
        if (y > c.base) continue;
        for (const Circle& p : c.puffs) {
            double dx = x - p.x, dy = y - p.y;
            if (dx * dx + dy * dy < p.r * p.r)
                return y > c.base - 5 ? Rgb{0xD8, 0xF6, 0xFF} : Rgb{0xFA, 0xFF, 0xFF};
        }
    }
    // The 36 rows above the horizon make six bands of 6 rows. Red rises 12 a band, from 0x8C to
    // 0x8C + 60 = 0xC8 just above the horizon.
    if (y >= kHorizon - 36) {
        int band = int((y - (kHorizon - 36)) / 6);
        return {uint8_t(0x8C + 12 * band), 0xFF, 0xFF};
    }
    return kSky;
}

void drawShip(Picture& pic) {
    // A small steamer sitting on the horizon: hull, cabins, one funnel.
    const Rgb hull{0xF6, 0xF6, 0xF6}, shade{0xC8, 0xD0, 0xDC}, line{0x20, 0x28, 0x60};
    const Rgb window{0x30, 0x50, 0x90}, funnel{0xE0, 0x30, 0x28}, soot{0x28, 0x28, 0x28};
    // The hull spans rows 313 to 321. Its left end moves in by (y - 313) * 2 / 3 and its right end
    // by half that, so the two ends slope differently. Rows 320 and 321 take the dark line colour
    // and row 319 the shade.
    for (int y = 313; y <= 321; ++y) {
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
    // The funnel runs from row 297 to 306, with the top two rows sooty, and is drawn last so it
    // covers the cabin roof where they meet.
    for (int y = 297; y <= 306; ++y)
        for (int x = 473; x <= 478; ++x) pic.at(x, y) = y <= 298 ? soot : funnel;
}

void drawWaves(Picture& pic) {
    // Light streaks on the water, denser towards the beach.
    Lcg rng{20240611u};
    for (int i = 0; i < 110; ++i) {
        // The 1 - (1 - t)^2 shaping bunches rows towards kHorizon + 106, near the beach.
        double t = rng.unit();
        int y = int(kHorizon + 6 + (1 - (1 - t) * (1 - t)) * 100);
        // All four random draws for a streak happen before any skip. So each streak uses the same
        // numbers however many earlier ones were dropped.
        int x = rng.below(933);
        // Length is 4 plus a random part of up to 6 + (y - kHorizon) / 6. At y = 380 that is 4
        // plus up to 16 pixels, so streaks grow towards the beach.
        int len = 4 + int(6 + (y - kHorizon) / 6) * rng.unit();
        Rgb c = rng.below(4) == 0 ? Rgb{0x80, 0xB0, 0xFF} : Rgb{0x40, 0x70, 0xFF};
        if (y > shoreLine(x) - 12) continue;
        if (x > 425 && x < 510 && y < 330) continue;  // keep the ship clear
        // A streak stops at column 932, the right edge of the 933-pixel picture.
        for (int k = 0; k < len && x + k < 933; ++k) pic.at(x + k, y) = c;
    }
    // A second, broken line of surf a little way out.
    for (int x = 0; x < 933; ++x) {
        // Surf is drawn only where the sum of two sines reaches 0.6, which breaks the line into
        // dashes. Each dash sits about 20 pixels above the shore, wobbling by 2.
        double s = std::sin(x * 0.05) + 0.7 * std::sin(x * 0.017 + 1.3);
        if (s < 0.6) continue;
        int y = int(std::lround(shoreLine(x) - 20 + 2 * std::sin(x * 0.031)));
        pic.at(x, y) = {0xB8, 0xD8, 0xFF};
    }
}

// 900 tries on rows 462 to 594. Only pixels still exactly dry sand are changed, so wet bands,
// streaks and grains already placed are left alone.
void drawSandGrains(Picture& pic) {
    Lcg rng{7u};
    for (int i = 0; i < 900; ++i) {
        int x = rng.below(933), y = 462 + rng.below(133);
        if (pic.at(x, y) != kSandBg) continue;
        pic.at(x, y) = rng.below(4) == 0 ? Rgb{0xFF, 0xDC, 0x80} : Rgb{0xE8, 0xAC, 0x38};
    }
}

Picture drawBackground() {
    Picture pic(933, 595, kSky);
    constexpr int n = 4;  // 4 x 4 samples per pixel for smooth edges
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    // Samples sit at offsets 0.125, 0.375, 0.625 and 0.875 in each direction
                    // inside the pixel.
                    Rgb c = beachAt(x + (i + 0.5) / n, y + (j + 0.5) / n);
                    r += c.r, g += c.g, b += c.b;
                }
            // Adding 8 before dividing by 16 rounds the average to the nearest value. A pixel
            // whose 16 samples agree keeps its exact colour, which the palette counting and
            // drawSandGrains's dry-sand test depend on.
            pic.at(x, y) = {uint8_t((r + 8) / 16), uint8_t((g + 8) / 16), uint8_t((b + 8) / 16)};
        }
    // The order matters: waves over the averaged scene, then the ship over the waves, then grains
    // only on sand nothing else has touched.
    drawWaves(pic);
    drawShip(pic);
    drawSandGrains(pic);
    return pic;
}

// ---------------------------------------------------------------- the figures

// Six frames side by side (idle 1, idle 2, swing 1-4), rows 0-49, the player facing left.
// No colour of a figure may be pure white: white is the background of the frames.
const char* const kFrames[50] = {
    "..........  ..........  ..........  ..........  ..........  ..........",
    "..........  ..........  ..........  ..........  ..........  ..........",
    "..........  ..........  ..........  ..........  ..........  ..........",
    "..........  ..........  ..........  ..........  ..........  ..........",
    "..........  ..........  ..........  ..........  ..........  ..........",
    "..........  ..........  ..........  ..........  ..........  ..........",
    "..........  ..........  ..........  ..........  ..........  .R........",
    "..........  ..........  ..........  ..........  ..........  RrR.......",
    "..........  ..........  ..........  ..........  ..........  RrR.......",
    "..........  ..........  ..........  ..........  ..........  RrR.......",
    "..........  ..........  ..........  ..........  ..........  .R........",
    "..........  ..........  ..........  ..........  ..........  .h........",
    "...KKKK...  ..........  ...KKKK...  ...KKKK...  ...KKKK...  .hKKKK....",
    "...KKKK...  ...KKKK...  ...KKKK...  ...KKKK...  .R.KKKK...  .SKKKK....",
    "...KKKK...  ...KKKK...  ...KKKK...  ...KKKK...  RrRKKKK...  .LKKKK....",
    "...KKKK...  ...KKKK...  ...KKKK...  ...KKKK...  RrRKKKK...  .LKKKK....",
    "...BBBB...  ...KKKK...  ...BBBB...  ...BBBB...  RrRBBBB...  .LBBBB....",
    "..KKKKKK..  ...BBBB...  ..KKKKKK..  ..KKKKKK..  .RKKKKKK..  .LKKKKK...",
    "...SSSS...  ..KKKKKK..  ...SSSS...  .R.SSSS...  .h.SSSS...  .L.SSSS...",
    "...SESs...  ...SSSS...  ...SESs...  RrRSESs...  .h.SESs...  .L.SESs...",
    "..SSSSs...  ...SESs...  ..SSSSs...  RrRSSSs...  .S.SSSs...  .LSSSSs...",
    "...SSSs...  ..SSSSs...  ...SSSs...  RrRSSSs...  .L.SSSs...  .L.SSSs...",
    "....Ss....  ...SSSs...  ....Ss....  .R..Ss....  .L..Ss....  .L..Ss....",
    "..LWTGGD..  ....Ss....  .R.WTGGD..  .h.WTGGD..  ..LWTGGD..  ..LWTGGD..",
    "..LWTGGD..  ..LWTGGD..  RrRWTGGD..  .h.WTGGD..  ...WTGGD..  ...WTGGD..",
    "..LWTGGD..  ..LWTGGD..  RrRWTGGD..  .SLWTGGD..  ...WTGGD..  ...WTGGD..",
    "..LGGGGD..  ..LWTGGD..  RrRGGGGD..  ..LGGGGD..  ...GGGGD..  ...GGGGD..",
    "..LGGGGD..  ..LGGGGD..  .R.GGGGD..  ...GGGGD..  ...GGGGD..  ...GGGGD..",
    "..LGGGGD..  ..LGGGGD..  .h.GGGGD..  ...GGGGD..  ...GGGGD..  ...GGGGD..",
    "..LGGGGD..  ..LGGGGD..  .hLGGGGD..  ...GGGGD..  ...GGGGD..  ...GGGGD..",
    "..SGGGGS..  ..LGGGGD..  .S.GGGGS..  ...GGGGS..  ...GGGGS..  ...GGGGS..",
    "..hPPQQ...  ..SGGGGS..  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...",
    ".h.PPQQ...  .h.PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...",
    ".h.PPQQ...  .h.PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...",
    ".R.PPQQ...  .h.PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...",
    "RrRPPQQ...  .R.PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...",
    "RrRPPQQ...  RrRPPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...",
    "RrRPPQQ...  RrRPPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...",
    ".R.PPQQ...  RrRPPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...",
    "...PPQQ...  .R.PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...",
    "...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...",
    "...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...",
    "...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...",
    "...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...",
    "...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...",
    "...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...",
    "...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...",
    "...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...  ...PPQQ...",
    "..OOOOQ...  ..OOOOQ...  ..OOOOQ...  ..OOOOQ...  ..OOOOQ...  ..OOOOQ...",
    ".OOOOOOO..  .OOOOOOO..  .OOOOOOO..  .OOOOOOO..  .OOOOOOO..  .OOOOOOO..",
};

struct Outfit {
    Rgb suit, light, dark, front, back;
};

// Five letters take their colour from the outfit. Any other character, including '.' and the
// spaces between frames, gives pure white, the frame background.
Rgb figureColour(char c, const Outfit& o) {
    switch (c) {
        case 'K': return {0x1C, 0x1C, 0x22};  // hat
        case 'B': return {0x70, 0x70, 0x80};  // hat band
        case 'S': return {0xF8, 0xC8, 0xA0};  // skin
        case 's': return {0xDC, 0xA4, 0x7C};
        case 'E': return {0x20, 0x20, 0x30};
        case 'W': return {0xF0, 0xF0, 0xF0};  // shirt: off-white, never the background white
        case 'T': return {0x30, 0x30, 0x48};
        case 'G': return o.suit;
        case 'L': return o.light;
        case 'D': return o.dark;
        case 'P': return o.front;
        case 'Q': return o.back;
        case 'O': return {0x18, 0x18, 0x18};  // shoes
        case 'R': return {0x28, 0x30, 0x70};  // racket frame
        case 'r': return {0xD8, 0xD8, 0xD0};  // strings
        case 'h': return {0x90, 0x60, 0x30};  // handle
        default: return kWhiteRgb;
    }
}

Picture drawSprites() {
    // The grey figures fill rows 0 to 49 and the red ones rows 50 to 99. Columns 120 to 183 are
    // never drawn and keep the sheet's sand.
    Picture pic(184, 100, kSandSheet);
    const Outfit grey{{0x80, 0x80, 0x88}, {0xA8, 0xA8, 0xB0}, {0x5C, 0x5C, 0x64},
                      {0x60, 0x60, 0x68}, {0x48, 0x48, 0x50}};
    const Outfit red{{0xC8, 0x28, 0x28}, {0xE8, 0x50, 0x46}, {0x96, 0x18, 0x18},
                     {0xA8, 0x1E, 0x1E}, {0x80, 0x14, 0x14}};
    for (int rowBlock = 0; rowBlock < 2; ++rowBlock) {
        const Outfit& outfit = rowBlock == 0 ? grey : red;
        for (int frame = 0; frame < 6; ++frame) {
            // idle frames at 0 and 10, their masks at 20 and 30; swings at 40.., masks at 80..
            int imageX = frame < 2 ? frame * 10 : 40 + (frame - 2) * 10;
            int maskX = frame < 2 ? 20 + frame * 10 : 80 + (frame - 2) * 10;
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 10; ++x) {
                    // The computer stands left of the net, so its figure faces right.
                    int sx = rowBlock == 0 ? x : 9 - x;
                    // Each frame takes 10 characters plus 2 spaces, hence the stride of 12.
                    char c = kFrames[y][frame * 12 + sx];
                    Rgb colour = figureColour(c, outfit);
                    pic.at(imageX + x, rowBlock * 50 + y) = colour;
                    // The mask is white where the figure has colour and black where it is
                    // background. ORed onto a scene and followed by the figure ANDed over it, this
                    // leaves the scene around the figure and the figure's own colour inside.
                    pic.at(maskX + x, rowBlock * 50 + y) = colour == kWhiteRgb ? Rgb{} : kWhiteRgb;
                }
        }
    }
    return pic;
}

// ---------------------------------------------------------------- icons

using Mask32 = std::array<std::array<bool, 32>, 32>;  // [y][x]

Mask32 downArrow() {
    Mask32 m{};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The shaft covers rows 3 to 15 over columns 11 to 20. The head covers rows 16 to 29:
            // at row 16 it spans columns 2 to 29, and it narrows by one pixel a side each row down
            // to columns 15 and 16 at row 29.
            double dx = std::fabs(x + 0.5 - 16);
            if (y >= 3 && y <= 15) m[y][x] = dx <= 5;
            else if (y >= 16 && y <= 29) m[y][x] = dx <= 14.0 - (y - 16);
        }
    return m;
}

Mask32 transform(const Mask32& in, int kind) {
    Mask32 m{};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            switch (kind) {
                // Case 0 flips the arrow vertically. Case 1 swaps x and y, turning the downward
                // tip to the right. The default reads in[31 - x][y], turning it to the left.
                case 0: m[y][x] = in[31 - y][x]; break;  // up
                case 1: m[y][x] = in[x][y]; break;       // right
                default: m[y][x] = in[31 - x][y]; break;  // left
            }
        }
    return m;
}

// A shuttle seen from the side: a round cork below, a flared skirt of feathers above, its
// ribs and thread band left see-through.
Mask32 shuttle() {
    Mask32 m{};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double cx = x + 0.5 - 16, cy = y + 0.5;
            // The cork is the lower part of a circle of radius 6.5 around (16, 23), cut at 22.
            bool cork = cy >= 22 && cx * cx + (cy - 23) * (cy - 23) <= 6.5 * 6.5;
            // The skirt's half-width is 5 at row 20 and widens by half a pixel a row up to 13.5 at
            // row 3. Its top edge, tip, scallops between rows 3 and 4.6.
            double half = 5 + (20 - cy) * 0.5;  // the skirt widens upwards
            double u = cx / half;
            double tip = 3 + 1.6 * std::fabs(std::sin(u * kPi * 1.5));  // feather tips
            bool skirt = cy >= tip && cy < 21 && std::fabs(cx) <= half;
            // The ribs are thin gaps where |u| lies near 0.36 of the half-width. They and the band
            // at rows 12 to 13.5 are cut out of the skirt.
            bool rib = std::fabs(std::fabs(u) - 0.36) * half < 0.55;
            bool band = cy >= 12 && cy < 13.5;
            m[y][x] = cork || (skirt && !rib && !band);
        }
    return m;
}

// One 32 x 32 image, 24-bit colour with its AND mask (set bit = transparent).
Bytes encodeIcon(const Mask32& m, Rgb colour) {
    Bytes out;
    put16(out, 0);
    put16(out, 1);  // icon
    put16(out, 1);  // one image
    // The colour image is 32 rows of 96 bytes, already a multiple of 4. The AND mask uses one bit
    // a pixel, 4 bytes a row.
    const uint32_t xorSize = 32 * 32 * 3, andSize = 32 * 4;
    out.push_back(32);
    out.push_back(32);
    out.push_back(0);  // true colour
    out.push_back(0);
    put16(out, 1);
    put16(out, 24);
    put32(out, 40 + xorSize + andSize);
    // The single image begins right after the 6-byte directory header and its one 16-byte entry.
    put32(out, 6 + 16);
    put32(out, 40);
    put32(out, 32);
    // The height counts the colour image and its mask stacked, 32 + 32.
    put32(out, 64);  // colour and mask stacked
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, xorSize + andSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = 31; y >= 0; --y)
        for (int x = 0; x < 32; ++x) {
            // Pixels outside the shape are black in the colour image, and their mask bit marks
            // them transparent.
            Rgb c = m[y][x] ? colour : Rgb{};
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
    for (int y = 31; y >= 0; --y)
        for (int byte = 0; byte < 4; ++byte) {
            uint8_t bits = 0;
            for (int k = 0; k < 8; ++k)
                if (!m[y][byte * 8 + k]) bits |= uint8_t(0x80 >> k);
            out.push_back(bits);
        }
    return out;
}

// ---------------------------------------------------------------- the game's own icon

// EXTENSION: an icon of the game's own. The ball over the net on the beach, on a rounded
// square: sky, sea and sand as in the background, the black net standing in the middle and
// the red ball (as when it can be struck) at the end of its flight over the net. Defined in
// a unit square, so the same picture comes out at every size and as SVG.
namespace icon {
// All sizes are fractions of the unit square: a margin of one pixel and a corner radius of six at
// 32 x 32.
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

// The colour at (x, y) of the unit square, or nothing outside the rounded square.
bool iconAt(double x, double y, Rgb& c) {
    using namespace icon;
    const double lo = kMargin + kCorner, hi = 1 - kMargin - kCorner;
    // dx and dy measure how far (x, y) lies outside the inner square [lo, hi] on each axis, and
    // are 0 inside it. In a corner they give the offset from the corner circle's centre.
    const double dx = std::max({lo - x, 0.0, x - hi}), dy = std::max({lo - y, 0.0, y - hi});
    if (x < kMargin || x > 1 - kMargin || y < kMargin || y > 1 - kMargin) return false;
    if (dx * dx + dy * dy > kCorner * kCorner) return false;
    // Each later test paints over the earlier ones: bands first, then the arc, the net and the
    // ball on top.
    c = y < kSeaTop ? kIconSky : y < kSandTop ? kIconSea : kIconSand;
    const double fromArc = std::hypot(x - kArcX, y - kArcY) - kArcR;
    // Only the upper half of the circle (y < kArcY) between x 0.14 and 0.74 is drawn, to within
    // half the stroke width of its radius.
    if (x >= kArcFrom && x <= kArcTo && y < kArcY && std::abs(fromArc) <= kArcWidth / 2) c = kArc;
    if (x >= kNetLeft && x < kNetRight && y >= kNetTop && y < kNetBottom) c = kNet;
    if ((x - kBallX) * (x - kBallX) + (y - kBallY) * (y - kBallY) <= kBallR * kBallR) c = kBall;
    return true;
}

// size x size pixels, each the average of 8 x 8 samples (colour weighted by coverage).
std::vector<Rgba8> drawIconPixels(int size) {
    constexpr int kSamples = 8;
    std::vector<Rgba8> out(size_t(size) * size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0;
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    Rgb c;
                    // Sample positions in pixel units are divided by size to land in the unit
                    // square, so every size draws the same shapes.
                    if (!iconAt((px + (sx + 0.5) / kSamples) / size, (py + (sy + 0.5) / kSamples) / size, c)) continue;
                    r += c.r, g += c.g, b += c.b;
                    ++covered;
                }
            Rgba8& p = out[size_t(py) * size + px];
            if (covered == 0) {
                p = {0, 0, 0, 0};
                continue;
            }
            // The colour is the mean of the covered samples only, so edge pixels keep their full
            // colour and coverage goes to alpha. For example, 32 of 64 samples gives alpha
            // lround(127.5) = 128.
            p = {uint8_t(std::lround(r / covered)), uint8_t(std::lround(g / covered)), uint8_t(std::lround(b / covered)),
                 uint8_t(std::lround(255.0 * covered / (kSamples * kSamples)))};
        }
    return out;
}

std::string hex(Rgb c) {
    char s[8];
    std::snprintf(s, sizeof s, "#%02x%02x%02x", c.r, c.g, c.b);
    return s;
}

// The same shapes as iconAt(), in a 256 x 256 view box.
std::string iconSvg() {
    using namespace icon;
    // Scales a unit-square value to the 256 view box. %g prints the shortest form, so kMargin
    // becomes "8".
    auto n = [](double v) {
        char s[32];
        std::snprintf(s, sizeof s, "%g", v * 256);
        return std::string(s);
    };
    // The top of the arc circle at x. The path's end points are taken from it so the SVG arc lies
    // on the same circle iconAt tests.
    auto arcY = [](double x) { return kArcY - std::sqrt(kArcR * kArcR - (x - kArcX) * (x - kArcX)); };
    // 256 * (1 - 2/32) = 240, the rounded square's side. Its corner radius becomes 48.
    const std::string inner = n(1 - 2 * kMargin);
    // The layers are drawn in iconAt's order, so the ball covers the net and the arc, and the clip
    // path plays the role of the rounded-square test.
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

// ---------------------------------------------------------------- sounds

constexpr int kRate = 22050;

using Samples = std::vector<double>;

// seconds * kRate is truncated toward zero to give the sample count.
Samples silence(double seconds) { return Samples(size_t(seconds * kRate), 0.0); }

// Peak to `level` of full scale, with short ramps at both ends so nothing clicks.
Bytes encodeWav(Samples s, double level, double fadeIn, double fadeOut) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    const size_t in = size_t(fadeIn * kRate), out = size_t(fadeOut * kRate);
    for (size_t i = 0; i < s.size(); ++i) {
        // The level is applied relative to the loudest sample. Input that is all zeros gets gain 0
        // and stays silent.
        double g = peak > 0 ? level / peak : 0;
        // The fades are linear: from 0 over the first `in` samples, and down to exactly 0 at the
        // last sample. A length of 0 turns its fade off, since neither condition can then hold.
        if (i < in) g *= double(i) / in;
        if (i + out >= s.size()) g *= double(s.size() - 1 - i) / out;
        s[i] *= g;
    }
    Bytes b;
    const uint32_t dataSize = uint32_t(s.size() * 2);
    for (char c : std::string("RIFF")) b.push_back(c);
    put32(b, 36 + dataSize);
    for (char c : std::string("WAVEfmt ")) b.push_back(c);
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, kRate);
    // For mono 16-bit sound, the byte rate is kRate * 2 and a block is 2 bytes.
    put32(b, kRate * 2);
    put16(b, 2);
    put16(b, 16);
    for (char c : std::string("data")) b.push_back(c);
    put32(b, dataSize);
    for (double v : s) {
        long q = std::lround(v * 32767.0);
        // Clamping to ±32767 rather than down to -32768 keeps positive and negative peaks the same
        // size.
        put16(b, uint16_t(int16_t(std::clamp(q, -32767L, 32767L))));
    }
    return b;
}

// One-pole low-pass, for taming noise.
struct LowPass {
    double a, y = 0;
    // a = 1 - e^(-2 pi fc / rate). Each call moves y toward x by that fraction, starting from 0.
    explicit LowPass(double cutoff) : a(1 - std::exp(-2 * kPi * cutoff / kRate)) {}
    double operator()(double x) { return y += a * (x - y); }
};

Samples shot() {
    Samples s = silence(0.12);
    // Each sound has its own fixed seed, so its noise and the written file are identical on every
    // run.
    Lcg rng{11u};
    LowPass lp(5000);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        // A burst of filtered noise that dies within a few milliseconds, over three decaying
        // sines.
        double click = lp(rng.unit() * 2 - 1) * std::exp(-t * 400);
        double body = std::sin(2 * kPi * 1250 * t) * std::exp(-t * 45) +
                      0.5 * std::sin(2 * kPi * 2480 * t) * std::exp(-t * 70) +
                      0.6 * std::sin(2 * kPi * 620 * t) * std::exp(-t * 35);
        s[i] = 0.9 * click + body;
    }
    return s;
}

Samples zuru() {
    Samples s = silence(0.3);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate, u = t / 0.3;
        // A slide up that falls back a little at the end, with a wobble.
        double f = 320 * std::pow(3.0, std::sin(u * kPi * 0.75)) * (1 + 0.03 * std::sin(2 * kPi * 18 * t));
        // Adding to the phase, rather than computing it from f * t, keeps the wave continuous as
        // the pitch moves.
        phase += 2 * kPi * f / kRate;
        // asin(sin(phase)) scaled by 2/pi is a triangle wave between -1 and 1.
        double tri = 2 / kPi * std::asin(std::sin(phase));
        // Rises over the first twelfth of the sound, then falls linearly to half by the end.
        double env = std::min(1.0, u * 12) * (1 - 0.5 * u);
        s[i] = env * (tri + 0.25 * std::sin(2 * phase));
    }
    return s;
}

Samples netThud() {
    Samples s = silence(0.2);
    Lcg rng{23u};
    LowPass lp(700);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        // The pitch falls from 130 Hz toward 70 Hz.
        phase += 2 * kPi * (70 + 60 * std::exp(-t * 25)) / kRate;
        double thud = std::sin(phase) * std::exp(-t * 18);
        double rustle = lp(rng.unit() * 2 - 1) * std::exp(-t * 30);
        s[i] = thud + 1.2 * rustle;
    }
    return s;
}

Samples drop() {
    Samples s = silence(0.2);
    Lcg rng{31u};
    LowPass lp1(1800), lp2(1800);
    double slow = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        double noise = lp2(lp1(rng.unit() * 2 - 1));
        // slow follows the noise very slowly, so subtracting it removes the low part and leaves a
        // band of hiss.
        slow += (noise - slow) * 0.02;  // remove the rumble: a soft band of hiss
        // A 6 ms attack, then an exponential decay.
        double env = std::min(1.0, t / 0.006) * std::exp(-t * 22);
        s[i] = env * (noise - slow) + 0.3 * std::sin(2 * kPi * 95 * t) * std::exp(-t * 40);
    }
    return s;
}

// A few notes, each a soft bell-like tone; the last one held.
Samples melody(const std::vector<double>& freqs, double step, double last, double bend,
               double brightness) {
    // The length is step * (notes - 1) + last. For both win and lose that is 1.2 s: 0.13 * 3 +
    // 0.81, and 0.2 * 3 + 0.6.
    Samples s = silence(step * (freqs.size() - 1) + last);
    for (size_t n = 0; n < freqs.size(); ++n) {
        const bool final = n + 1 == freqs.size();
        // Earlier notes ring for 1.6 steps, overlapping the next one, and every note is cut off at
        // the end of s.
        const double len = final ? last : step * 1.6;
        const size_t start = size_t(n * step * kRate);
        double phase = 0;
        for (size_t i = 0; start + i < s.size() && i < size_t(len * kRate); ++i) {
            double t = double(i) / kRate;
            // The final note glides by `bend` octaves over its length. Lose's -0.12 ends at
            // 2^-0.12, about 0.92 times its starting pitch.
            double f = freqs[n] * (final ? std::pow(2.0, bend * t / len) : 1.0);
            // A 5.5 Hz vibrato of 0.6% that fades in over the first 0.25 s.
            if (final) f *= 1 + 0.006 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t * 4);
            phase += 2 * kPi * f / kRate;
            double env = std::min(1.0, t / 0.008) * std::exp(-t * (final ? 2.2 : 6.0));
            // The last 40 ms before len ramp down to 0, so a cut-off note does not click.
            env *= std::min(1.0, (len - t) / 0.04);
            double tone = std::sin(phase) + brightness * std::sin(2 * phase) +
                          brightness * 0.5 * std::sin(3 * phase);
            s[start + i] += 0.5 * env * tone;
        }
    }
    return s;
}

Samples win() {
    // C5 E5 G5 C6, then the chord rings.
    Samples s = melody({523.25, 659.26, 783.99, 1046.5}, 0.13, 0.81, 0.0, 0.35);
    // With a step of 0, all three chord notes start together and last 0.81 s. Added at the end of
    // s, the chord begins about where C6 does.
    Samples chord = melody({523.25, 659.26, 783.99}, 0.0, 0.81, 0.0, 0.2);
    for (size_t i = 0; i < chord.size(); ++i) s[s.size() - chord.size() + i] += 0.5 * chord[i];
    return s;
}

Samples lose() {
    // G4 F#4 F4, then a long E4 that sags.
    return melody({392.0, 369.99, 349.23, 329.63}, 0.2, 0.6, -0.12, 0.25);
}

}  // namespace

int main(int argc, char** argv) {
    // The directory is not created here. If it does not exist, every writeFile fails and the exit
    // status is 1.
    const std::string dir = argc > 1 ? argv[1] : "assets";
    auto path = [&dir](const char* name) { return dir + "/" + name; };
    // ok &= keeps going past a failure, so every file is still attempted and each one that fails
    // gets its own message.
    bool ok = true;

    ok &= writeFile(path("background.bmp"), encodeBitmap8(drawBackground(), true));
    ok &= writeFile(path("sprites.bmp"), encodeBitmap8(drawSprites(), false));
    // The net is a 7 x 41 picture in plain black, a palette of one colour.
    ok &= writeFile(path("net.bmp"), encodeBitmap8(Picture(7, 41, Rgb{}), false));

    const Rgb navy{0x00, 0x00, 0x80}, darkRed{0x80, 0x00, 0x00};
    const Mask32 down = downArrow();
    ok &= writeFile(path("arrow_down.ico"), encodeIcon(down, navy));
    ok &= writeFile(path("arrow_up.ico"), encodeIcon(transform(down, 0), navy));
    ok &= writeFile(path("arrow_right.ico"), encodeIcon(transform(down, 1), navy));
    ok &= writeFile(path("arrow_left.ico"), encodeIcon(transform(down, 2), navy));
    ok &= writeFile(path("red_down.ico"), encodeIcon(down, darkRed));
    ok &= writeFile(path("red_up.ico"), encodeIcon(transform(down, 0), darkRed));
    ok &= writeFile(path("serve_computer.ico"), encodeIcon(shuttle(), navy));
    // Both serve icons get the same navy shuttle.
    ok &= writeFile(path("serve_player.ico"), encodeIcon(shuttle(), navy));

    // Each PNG size is drawn afresh from the unit square rather than scaled from another size.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string name = "icon-" + std::to_string(size) + ".png";
        ok &= writeFile(path(name.c_str()), encodePng(drawIconPixels(size), size, size));
    }
    const std::string svg = iconSvg();
    ok &= writeFile(path("icon.svg"), Bytes(svg.begin(), svg.end()));

    ok &= writeFile(path("shot.wav"), encodeWav(shot(), 0.75, 0.001, 0.02));
    ok &= writeFile(path("zuru.wav"), encodeWav(zuru(), 0.32, 0.005, 0.04));
    ok &= writeFile(path("net.wav"), encodeWav(netThud(), 0.7, 0.002, 0.03));
    ok &= writeFile(path("drop.wav"), encodeWav(drop(), 0.6, 0.003, 0.03));
    ok &= writeFile(path("win.wav"), encodeWav(win(), 0.55, 0.004, 0.06));
    ok &= writeFile(path("lose.wav"), encodeWav(lose(), 0.55, 0.004, 0.08));
    return ok ? 0 : 1;
}
