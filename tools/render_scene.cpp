// beachrally-render: the client area as the headless backend composes it, written to a
// PNG, after an optional driver script. Makes the README's screenshot and the reference
// the real-window tests compare against.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "shell/form1.h"
#include "shell/headless/headless_platform.h"
#include "shell/sdl/font.h"
#include "shell/sdl/picture_decode.h"
#include "shell/script/sim_runner.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: beachrally-render OUT.png [script]\n");
        return 2;
    }
    br::Pictures pictures;
    std::string error;
    if (!br::decodePictures(pictures, error)) {
        std::fprintf(stderr, "beachrally-render: %s\n", error.c_str());
        return 1;
    }
    br::FontText text;
    br::HeadlessPlatform platform(0, br::kClientWidth);
    platform.setText(&text);
    br::Form1 form(platform, pictures);
    form.Form_Load();
    if (argc == 3) {
        std::FILE* script = std::fopen(argv[2], "rb");
        if (!script) {
            std::fprintf(stderr, "beachrally-render: cannot read %s\n", argv[2]);
            return 2;
        }
        std::ostringstream ignored;
        const int rc = br::sim::runScript(script, form, platform, ignored);
        std::fclose(script);
        if (rc != 0) return rc;
    }
    form.scene.refreshPending = true;
    form.paint();

    const br::Surface& frame = platform.frame();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, frame.width(), frame.height(), 32,
                                                      SDL_PIXELFORMAT_XBGR8888);
    if (!out) return 1;
    for (int y = 0; y < frame.height(); ++y)
        std::copy(frame.row(y), frame.row(y) + frame.width(),
                  reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch));
    const int rc = IMG_SavePNG(out, argv[1]);
    SDL_FreeSurface(out);
    if (rc != 0) {
        std::fprintf(stderr, "beachrally-render: %s\n", IMG_GetError());
        return 1;
    }
    return 0;
}
