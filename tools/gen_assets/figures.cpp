/*
 * Builds the sprite sheet from one character grid that holds six frames. figureColour maps each
 * character to a fixed colour or to one of an Outfit's five colours. drawSprites paints the grid
 * twice: grey in rows 0 to 49, and red and mirrored in rows 50 to 99. Beside each frame it writes
 * a mask that is black where the figure is and white where the frame shows background, which is
 * any pixel that came out pure white.
 */
#include "tools/gen_assets/figures.h"

namespace br::gen {
namespace {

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

// The colours that differ between the two figures: suit for G, light for L, dark for D, front for
// P and back for Q.
struct Outfit {
    Rgb suit, light, dark, front, back;
};

// Fixed colours for the other letters. A '.', the spaces between frames and any unlisted character
// fall to white, which drawSprites turns into background in the mask.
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

}  // namespace

Picture drawSprites() {
    // Every frame and mask lies in columns 0 to 119. Columns 120 to 183 are never written and keep
    // the sand fill.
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
                    // Each frame in the grid is 10 characters plus a two-space gap, hence frame *
                    // 12. For the second figure sx runs backwards, so x 0 reads column 9 of the
                    // frame.
                    char c = kFrames[y][frame * 12 + sx];
                    Rgb colour = figureColour(c, outfit);
                    pic.at(imageX + x, rowBlock * 50 + y) = colour;
                    // Because of this comparison, a figure pixel that came out pure white would
                    // become see-through. That is why the shirt is off-white.
                    pic.at(maskX + x, rowBlock * 50 + y) = colour == kWhiteRgb ? Rgb{} : kWhiteRgb;
                }
        }
    }
    return pic;
}

}  // namespace br::gen
