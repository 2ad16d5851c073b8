/*
 * Turns a full-colour Picture into an 8-bit Windows bitmap file. choosePalette picks up to 256
 * colours by how often they occur, and indexPixels maps each pixel to one palette slot.
 * encodeBitmap8 then lays the index rows out bottom-up, either padded or run-length coded, behind
 * the headers and a 256-entry palette.
 */
#include "tools/gen_assets/bitmap8.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace br::gen {
namespace {

// The palette keeps the most frequent colours exactly, so the big plain areas keep their
// exact values; any rare colour beyond 256 takes its nearest neighbour.
std::vector<Rgb> choosePalette(const Picture& pic) {
    std::map<uint32_t, size_t> counts;
    for (const Rgb& c : pic.pixels) ++counts[c.key()];
    std::vector<std::pair<size_t, uint32_t>> byCount;
    for (auto [key, n] : counts) byCount.push_back({n, key});
    // Most frequent first. Equal counts fall back to the smaller colour key, so the order, and the
    // file, are the same on every run.
    std::sort(byCount.begin(), byCount.end(), [](auto a, auto b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    if (byCount.size() > 256) byCount.resize(256);
    std::vector<Rgb> palette;
    for (auto [n, key] : byCount)
        palette.push_back({uint8_t(key >> 16), uint8_t(key >> 8), uint8_t(key)});
    return palette;
}

// Each distinct colour is searched once and its slot is cached in lookup. A colour that is in the
// palette has distance 0, so it maps to itself.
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
                long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
                if (bestDist < 0 || d < bestDist) bestDist = d, best = int(i);
            }
            it = lookup.emplace(c.key(), uint8_t(best)).first;
        }
        out.push_back(it->second);
    }
    return out;
}

}  // namespace

// Rows bottom-up as the format wants them; RLE8 keeps the mostly plain background small.
Bytes encodeBitmap8(const Picture& pic, bool rle) {
    std::vector<Rgb> palette = choosePalette(pic);
    std::vector<uint8_t> index = indexPixels(pic, palette);
    Bytes data;
    // Plain rows are padded to a multiple of four bytes: a width of 7 gives a stride of 8, so one
    // zero byte is added per row.
    const int stride = (pic.width + 3) & ~3;
    for (int y = pic.height - 1; y >= 0; --y) {
        const uint8_t* row = index.data() + size_t(y) * pic.width;
        if (!rle) {
            data.insert(data.end(), row, row + pic.width);
            data.resize(data.size() + stride - pic.width, 0);
            continue;
        }
        // Each run is a count byte, at most 255, followed by an index. A row of indices 5 5 5 2
        // becomes 3 5 1 2, then the 0 0 end of line.
        for (int x = 0; x < pic.width;) {
            int run = 1;
            while (x + run < pic.width && run < 255 && row[x + run] == row[x]) ++run;
            data.push_back(uint8_t(run));
            data.push_back(row[x]);
            x += run;
        }
        data.push_back(0);
        data.push_back(y == 0 ? 1 : 0);  // end of line, or of the bitmap after the last
    }
    Bytes out;
    // 14 + 40 + 1024 = 1078 bytes come before the pixel data, so this is also the data offset
    // written below.
    const uint32_t headers = 14 + 40 + 256 * 4;
    out.push_back('B');
    out.push_back('M');
    put32(out, headers + uint32_t(data.size()));
    put32(out, 0);
    put32(out, headers);
    put32(out, 40);
    put32(out, pic.width);
    put32(out, pic.height);
    put16(out, 1);
    put16(out, 8);
    put32(out, rle ? 1 : 0);  // BI_RLE8 or BI_RGB
    put32(out, uint32_t(data.size()));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 256);
    put32(out, 0);
    // Slots beyond the palette are written black, so the table always has 256 entries, each stored
    // as blue, green, red and a zero byte.
    for (int i = 0; i < 256; ++i) {
        Rgb c = i < int(palette.size()) ? palette[i] : Rgb{};
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace br::gen
