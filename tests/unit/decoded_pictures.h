// The game's own pictures, decoded once for all the tests of a run.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "scene/pictures.h"
#include "shell/headless/headless_game.h"

namespace br {

inline const Pictures& decodedPictures() {
    static const Pictures none;
    std::string error;
    const Pictures* pictures = builtInPictures(error);
    if (!pictures) ADD_FAILURE() << error;
    return pictures ? *pictures : none;
}

}  // namespace br
