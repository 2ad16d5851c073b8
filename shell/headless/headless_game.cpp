/*
 * Builds headless games: the embedded pictures are read once and shared through a local static,
 * and each game pairs the headless backend with a Form1 whose load handler has already run.
 */
#include "shell/headless/headless_game.h"

#include <cstdio>

#include "scene/scene.h"
#include "shell/embedded_pictures.h"

namespace br {

const Pictures* builtInPictures(std::string& error) {
    // Initialised once, on the first call; a failed read stays failed, and its reason is copied
    // out again on every later call.
    static const struct Read {
        Pictures pictures;
        std::string error;
        bool ok;
        Read() : ok(readEmbeddedPictures(pictures, error)) {}
    } read;
    if (!read.ok) error = read.error;
    return read.ok ? &read.pictures : nullptr;
}

std::unique_ptr<HeadlessGame> HeadlessGame::start(const char* program) {
    std::string error;
    const Pictures* pictures = builtInPictures(error);
    if (!pictures) {
        std::fprintf(stderr, "%s: cannot read the built-in pictures: %s\n", program, error.c_str());
        return nullptr;
    }
    return std::make_unique<HeadlessGame>(*pictures);
}

HeadlessGame::HeadlessGame(const Pictures& pictures) : platform(0, kClientWidth), form(platform, pictures) {
    form.Form_Load();
}

}  // namespace br
