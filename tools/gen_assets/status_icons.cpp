/*
 * Draws 32 x 32 masks for the status icons and writes each as a one-image 24-bit ICO file.
 * downArrow and shuttle build the masks, and transform turns the arrow to point up, right or left.
 * encodeIcon writes the icon directory, a bitmap header, the colour rows and then the AND-mask
 * rows.
 */
#include "tools/gen_assets/status_icons.h"

#include <cmath>

namespace br::gen {

Mask32 downArrow() {
    Mask32 m{};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double dx = std::fabs(x + 0.5 - 16);
            // The shaft covers x 11 to 20 in rows 3 to 15. The head spans x 2 to 29 in row 16 and
            // narrows by one pixel on each side per row, down to x 15 and 16 in row 29.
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
                // Case 0 flips the rows. Case 1 swaps the axes, which moves the tip to the right
                // edge. The default also swaps the axes, but reads the rows reversed, so the tip
                // lands on the left.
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
            bool cork = cy >= 22 && cx * cx + (cy - 23) * (cy - 23) <= 6.5 * 6.5;
            double half = 5 + (20 - cy) * 0.5;  // the skirt widens upwards
            double u = cx / half;
            double tip = 3 + 1.6 * std::fabs(std::sin(u * kPi * 1.5));  // feather tips
            bool skirt = cy >= tip && cy < 21 && std::fabs(cx) <= half;
            bool rib = std::fabs(std::fabs(u) - 0.36) * half < 0.55;
            bool band = cy >= 12 && cy < 13.5;
            m[y][x] = cork || (skirt && !rib && !band);
        }
    return m;
}

Bytes encodeIcon(const Mask32& m, Rgb colour) {
    Bytes out;
    put16(out, 0);
    put16(out, 1);  // icon
    put16(out, 1);  // one image
    const uint32_t xorSize = 32 * 32 * 3, andSize = 32 * 4;
    out.push_back(32);
    out.push_back(32);
    out.push_back(0);  // true colour
    out.push_back(0);
    put16(out, 1);
    put16(out, 24);
    put32(out, 40 + xorSize + andSize);
    put32(out, 6 + 16);
    put32(out, 40);
    put32(out, 32);
    // The height is given as 64 because the colour image and the AND mask are stored one after the
    // other.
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

}  // namespace br::gen
