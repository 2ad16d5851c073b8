/*
 * Decodes 8-bit bitmap files, plain or RLE8, and the first 24-bit image of an icon file into the
 * scene's picture types. Every read goes through Reader, so sizes and offsets in the header are
 * checked against the buffer before any byte is used. A bad file fails with a short reason in
 * `error`. The colour readBitmap decodes to an IndexedPicture first, then looks each index up in
 * the palette. That lookup relies on the indexed reader having checked every index against the
 * palette.
 */
#include "scene/picture_files.h"

#include <algorithm>
#include <cstdlib>

namespace br {
namespace {

// Little-endian reads that never look past the end: a short file reads as "bad", not as
// whatever lies beyond it.
struct Reader {
    const uint8_t* data;
    size_t size;
    // Comparing n with size - at, after checking at <= size, keeps at + n from wrapping around.
    // For example, with size 10 and at 8, n 2 passes and n 3 fails.
    bool has(size_t at, size_t n) const { return at <= size && n <= size - at; }
    uint32_t u16(size_t at) const { return data[at] | (uint32_t{data[at + 1]} << 8); }
    uint32_t u32(size_t at) const { return u16(at) | (u16(at + 2) << 16); }
    int32_t s32(size_t at) const { return static_cast<int32_t>(u32(at)); }
};

constexpr uint32_t kPlain = 0;  // BI_RGB
constexpr uint32_t kRle8 = 1;   // BI_RLE8
constexpr int kLargestSide = 16384;

bool fail(std::string& error, const char* why) {
    error = why;
    return false;
}

// Run-length coded rows, bottom-up; pixels the code skips keep index 0.
bool readRle8(const Reader& r, size_t at, IndexedPicture& out, bool bottomUp, std::string& error) {
    int x = 0, row = 0;  // row counts from the first row stored
    // put refuses any pixel outside the picture, so a run that overruns fails instead of writing
    // past `indices`. Rows count upward from the first stored row and are mirrored when bottomUp.
    auto put = [&](uint8_t index) {
        if (x >= out.width || row >= out.height) return false;
        const int y = bottomUp ? out.height - 1 - row : row;
        out.indices[static_cast<size_t>(y) * out.width + x] = index;
        ++x;
        return true;
    };
    for (;;) {
        if (!r.has(at, 2)) return fail(error, "run-length data cut short");
        const uint8_t count = r.data[at], value = r.data[at + 1];
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                if (!put(value)) return fail(error, "run-length data runs past the picture");
            continue;
        }
        switch (value) {
        case 0:  // end of line
            x = 0;
            ++row;
            break;
        case 1:  // end of picture
            return true;
        // The two bytes are a rightward and an upward step. Because rows count from the bottom
        // stored row, moving up means a larger row count.
        case 2:  // move right and up
            if (!r.has(at, 2)) return fail(error, "run-length data cut short");
            x += r.data[at];
            row += r.data[at + 1];
            at += 2;
            break;
        default: {  // `value` pixels as they are, padded to a whole word
            if (!r.has(at, value)) return fail(error, "run-length data cut short");
            for (int i = 0; i < value; ++i)
                if (!put(r.data[at + i])) return fail(error, "run-length data runs past the picture");
            // A literal run is padded to an even length, so 3 pixels use 4 bytes.
            at += value + (value & 1);
            break;
        }
        }
        // An end of line after the last row leaves row equal to height, which is allowed because
        // put still refuses pixels there. Anything beyond that fails.
        if (row > out.height) return fail(error, "run-length data runs past the picture");
    }
}

}  // namespace

bool readBitmap(const uint8_t* data, size_t size, IndexedPicture& out, std::string& error) {
    const Reader r{data, size};
    if (!r.has(0, 54) || data[0] != 'B' || data[1] != 'M') return fail(error, "not a bitmap file");
    const uint32_t pixelsAt = r.u32(10);
    const uint32_t headerSize = r.u32(14);
    // The header must hold at least the 40-byte fields read below; the 54 bytes checked above
    // cover their offsets.
    if (headerSize < 40 || !r.has(14, headerSize)) return fail(error, "bitmap header cut short");
    const int32_t width = r.s32(18), height = r.s32(22);
    const uint32_t bits = r.u16(28), compression = r.u32(30);
    uint32_t colours = r.u32(46);
    if (bits != 8) return fail(error, "only 256-colour bitmaps are read");
    if (compression != kPlain && compression != kRle8) return fail(error, "unknown bitmap compression");
    // A positive height means rows are stored bottom-up and a negative one means top-down. Zero
    // height, or a width that is not positive, is rejected.
    if (width <= 0 || width > kLargestSide || height == 0 || std::abs(height) > kLargestSide)
        return fail(error, "bitmap size out of range");
    // A stored count of 0 means the full 256-entry palette.
    if (colours == 0) colours = 256;
    if (colours > 256) return fail(error, "bitmap palette too large");
    const size_t paletteAt = 14 + size_t{headerSize};
    // The palette follows the info header, four bytes per entry.
    if (!r.has(paletteAt, size_t{colours} * 4)) return fail(error, "bitmap palette cut short");

    const bool bottomUp = height > 0;
    out.width = width;
    out.height = std::abs(height);
    out.palette.resize(colours);
    for (uint32_t i = 0; i < colours; ++i) {
        const size_t p = paletteAt + size_t{i} * 4;  // blue, green, red, unused
        out.palette[i] = bgr(data[p + 2], data[p + 1], data[p]);
    }
    out.indices.assign(static_cast<size_t>(out.width) * out.height, 0);
    if (compression == kRle8) {
        if (!bottomUp) return fail(error, "a run-length bitmap must be stored bottom-up");
        if (!readRle8(r, pixelsAt, out, true, error)) return false;
    } else {
        // Plain rows are padded to a multiple of 4 bytes, so a width of 5 gives a stride of 8.
        const size_t stride = (static_cast<size_t>(out.width) + 3) & ~size_t{3};
        if (!r.has(pixelsAt, stride * out.height)) return fail(error, "bitmap pixels cut short");
        for (int row = 0; row < out.height; ++row) {
            const int y = bottomUp ? out.height - 1 - row : row;
            const uint8_t* src = data + pixelsAt + stride * row;
            std::copy(src, src + out.width, out.indices.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
        }
    }
    // Pixels the RLE code skips keep index 0, which is always in range because colours is at least
    // 1 here. Any other out-of-range index fails the whole read.
    for (uint8_t index : out.indices)
        if (index >= colours) return fail(error, "bitmap pixel outside its palette");
    return true;
}

// Expands the indexed picture through its palette into a Surface, top row first.
bool readBitmap(const uint8_t* data, size_t size, Surface& out, std::string& error) {
    IndexedPicture picture;
    if (!readBitmap(data, size, picture, error)) return false;
    out = Surface(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        Color* row = out.row(y);
        const uint8_t* src = picture.indices.data() + static_cast<size_t>(y) * picture.width;
        for (int x = 0; x < picture.width; ++x) row[x] = picture.palette[src[x]];
    }
    return true;
}

bool readIcon(const uint8_t* data, size_t size, Icon& out, std::string& error) {
    const Reader r{data, size};
    // The 6-byte icon header needs reserved 0, type 1 and a nonzero image count. The first
    // directory entry follows it, with its image offset at byte 18.
    if (!r.has(0, 6 + 16) || r.u16(0) != 0 || r.u16(2) != 1 || r.u16(4) == 0) return fail(error, "not an icon file");
    const uint32_t imageAt = r.u32(6 + 12);
    if (!r.has(imageAt, 40) || r.u32(imageAt) < 40) return fail(error, "icon header cut short");
    const int32_t width = r.s32(imageAt + 4), doubleHeight = r.s32(imageAt + 8);
    const uint32_t bits = r.u16(imageAt + 14), compression = r.u32(imageAt + 16);
    if (bits != 24 || compression != kPlain) return fail(error, "only 24-bit icons are read");
    // The stored height counts the colour rows and the mask rows together.
    const int height = doubleHeight / 2;
    if (width <= 0 || width > 256 || height <= 0 || height > 256) return fail(error, "icon size out of range");
    // The colour rows start after the image header, whose size is its own first field.
    const size_t pixelsAt = imageAt + r.u32(imageAt);
    const size_t colourStride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    // The mask has one bit per pixel, with rows padded to 4 bytes, so a width of 20 gives 4 bytes.
    // Colour rows use 3 bytes per pixel, padded likewise, so a width of 5 gives 16 bytes.
    const size_t maskStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
    const size_t maskAt = pixelsAt + colourStride * height;
    if (!r.has(pixelsAt, colourStride * height + maskStride * height)) return fail(error, "icon pixels cut short");

    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<size_t>(width) * height, 0);
    out.opaque.assign(out.pixels.size(), 0);
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;  // bottom-up, as bitmaps are
        const uint8_t* colour = data + pixelsAt + colourStride * row;
        const uint8_t* mask = data + maskAt + maskStride * row;
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            out.pixels[i] = bgr(colour[x * 3 + 2], colour[x * 3 + 1], colour[x * 3]);
            // Mask bits run from the high bit down, so x 9 tests bit 0x40 of byte 1.
            out.opaque[i] = (mask[x / 8] & (0x80 >> (x % 8))) == 0;
        }
    }
    return true;
}

}  // namespace br
