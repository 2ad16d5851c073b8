// beachrally-render: the client area as the headless backend composes it, written to a
// PNG, after an optional driver script. Makes the README's screenshot and the reference
// the real-window tests compare against.
#include <cstdio>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "shell/freetype/font.h"
#include "shell/headless/headless_game.h"
#include "shell/script/sim_runner.h"
#include "tools/png_writer.h"

namespace {

bool writePng(const br::Surface& frame, const char* path) {
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(frame.width()) * frame.height() * 3);
    for (int y = 0; y < frame.height(); ++y)
        for (const br::Color c : std::span(frame.row(y), static_cast<size_t>(frame.width())))
            rgb.insert(rgb.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
    const std::vector<uint8_t> png = br::tools::encodePngRgb(rgb, frame.width(), frame.height());
    std::FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size();
    return std::fclose(out) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: beachrally-render OUT.png [script]\n");
        return 2;
    }
    auto game = br::HeadlessGame::start("beachrally-render");
    if (!game) return 1;
    br::FontText text;
    game->platform.setText(&text);
    if (argc == 3) {
        std::FILE* script = std::fopen(argv[2], "rb");
        if (!script) {
            std::fprintf(stderr, "beachrally-render: cannot read %s\n", argv[2]);
            return 2;
        }
        std::ostringstream ignored;
        const int rc = br::sim::runScript(script, game->form, game->platform, ignored);
        std::fclose(script);
        if (rc != 0) return rc;
    }
    game->form.scene.refreshPending = true;
    game->form.paint();
    if (!writePng(game->platform.frame(), argv[1])) {
        std::perror((std::string("beachrally-render: cannot write ") + argv[1]).c_str());
        return 1;
    }
    return 0;
}
