// beachrally-render: the client area as the headless backend composes it, written to a
// PNG, after an optional driver script. Makes the README's screenshot and the reference
// the real-window tests compare against.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "shell/freetype/font.h"
#include "shell/headless/headless_game.h"
#include "shell/script/script_reader.h"
#include "shell/script/sim_runner.h"
#include "tools/png_writer.h"
#include "tools/tool_arguments.h"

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

constexpr const char* kHelp =
    "Usage: beachrally-render OUT.png [SCRIPT]\n"
    "Writes the game's client area, as the window shows it, to the PNG picture OUT.png:\n"
    "the scene right after loading, or after running the driver script SCRIPT (a\n"
    "recording, for one) as beachrally-sim runs it.\n"
    "\n"
    "  -h, --help      show this help and exit\n"
    "  -V, --version   show the version and exit\n"
    "\n"
    "OUT.png may be a new or empty file or a PNG picture; any other file is left as it is.\n";

// EXTENSION: the picture is written only where nothing but a picture can be lost: a new
// file, an empty one, a PNG picture, or what is not a file at all (a pipe). A recording
// or a script given as OUT.png by mistake is left as it is.
bool mayWriteOver(const char* path, std::string& why) {
    struct stat about {};
    if (::stat(path, &about) != 0) return true;  // none yet (or opening it will say why)
    if (S_ISDIR(about.st_mode)) {
        why = std::string(path) + " is a directory";
        return false;
    }
    if (!S_ISREG(about.st_mode) || about.st_size == 0) return true;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char start[8] = {};
    std::FILE* file = std::fopen(path, "rb");
    const bool png = file && std::fread(start, 1, sizeof start, file) == sizeof start &&
                     std::memcmp(start, kSignature, sizeof start) == 0;
    if (file) std::fclose(file);
    if (!png) why = std::string(path) + " is not a PNG picture; not writing over it";
    return png;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> files;
    if (const int status = br::tools::readArguments(argc, argv, "beachrally-render", kHelp, files); status >= 0)
        return status;
    if (files.empty()) return br::tools::usage("beachrally-render", "no picture to write (OUT.png)");
    if (files.size() > 2) return br::tools::usage("beachrally-render", "one picture and at most one script");
    std::string why;
    if (!mayWriteOver(files[0], why)) {
        std::fprintf(stderr, "beachrally-render: %s\n", why.c_str());
        return 2;
    }
    std::FILE* script = nullptr;
    if (files.size() == 2) {
        script = br::sim::openScript(files[1], why);
        if (!script) {
            std::fprintf(stderr, "beachrally-render: %s\n", why.c_str());
            return 2;
        }
    }
    auto game = br::HeadlessGame::start("beachrally-render");
    if (!game) return 1;
    br::FontText text;
    game->platform.setText(&text);
    if (script) {
        std::ostringstream ignored;
        const int rc = br::sim::runScript(script, game->form, game->platform, ignored, {"beachrally-render", false});
        std::fclose(script);
        if (rc != 0) return rc;
    }
    game->form.scene.refreshPending = true;
    game->form.paint();
    if (!writePng(game->platform.frame(), files[0])) {
        std::perror((std::string("beachrally-render: cannot write ") + files[0]).c_str());
        return 1;
    }
    return 0;
}
