// Draws the game's pictures and synthesises its sounds into a directory (argv[1], default
// "assets"). No libraries: the files are written byte by byte, and the output is the same
// on every run, so the committed assets can always be regenerated and compared.
#include <cstdio>
#include <string>

#include "tools/gen_assets/beach.h"
#include "tools/gen_assets/bitmap8.h"
#include "tools/gen_assets/figures.h"
#include "tools/gen_assets/game_icon.h"
#include "tools/gen_assets/sounds.h"
#include "tools/gen_assets/status_icons.h"
#include "tools/png_writer.h"

using namespace br::gen;

namespace {

bool writeFile(const std::string& path, const Bytes& data) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "gen-assets: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "assets";
    auto path = [&dir](const char* name) { return dir + "/" + name; };
    bool ok = true;

    ok &= writeFile(path("background.bmp"), encodeBitmap8(drawBackground(), true));
    ok &= writeFile(path("sprites.bmp"), encodeBitmap8(drawSprites(), false));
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
    ok &= writeFile(path("serve_player.ico"), encodeIcon(shuttle(), navy));

    // 192 and 512 are the sizes a web page's manifest offers to phones and desktops.
    for (int size : {16, 24, 32, 48, 64, 128, 192, 256, 512}) {
        const std::string name = "icon-" + std::to_string(size) + ".png";
        ok &= writeFile(path(name.c_str()), br::tools::encodePng(drawIconPixels(size), size, size));
    }
    ok &= writeFile(path("icon-maskable-512.png"), br::tools::encodePng(drawMaskableIconPixels(512), 512, 512));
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
