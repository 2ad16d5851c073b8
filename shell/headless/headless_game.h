// A game without a window, started the one way the driver, the renderer, the soak, the
// benchmarks, the fuzz targets and the tests all need it: the built-in pictures, the
// headless backend at the designed client width, and Form1 after its load handler.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "scene/pictures.h"
#include "shell/form1.h"
#include "shell/headless/headless_platform.h"

namespace br {

// The built-in pictures, read once for the whole process and shared by every headless game
// in it. Null, with the reason in `error`, only when the build carries a broken picture.
const Pictures* builtInPictures(std::string& error);

struct HeadlessGame {
    // Null after saying "<program>: <reason>" on stderr when the pictures cannot be read.
    static std::unique_ptr<HeadlessGame> start(const char* program);

    explicit HeadlessGame(const Pictures& pictures);

    HeadlessPlatform platform;
    Form1 form;
};

}  // namespace br
