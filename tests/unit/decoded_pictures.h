// The game's own pictures, decoded once for all the tests of a run.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "scene/pictures.h"
#include "shell/sdl/picture_decode.h"

namespace br {

inline const Pictures& decodedPictures() {
    static const Pictures pictures = [] {
        Pictures out;
        std::string error;
        if (!decodePictures(out, error)) ADD_FAILURE() << error;
        return out;
    }();
    return pictures;
}

}  // namespace br
