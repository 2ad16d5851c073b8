// Turns the pictures built into the executable into the game's surfaces and icons.
#pragma once

#include <string>

#include "scene/pictures.h"

namespace br {

// Decodes every embedded picture from memory. Needs no SDL video: only the BMP and ICO
// readers and a pixel-format conversion are used. On failure `error` says which picture.
bool decodePictures(Pictures& out, std::string& error);

}  // namespace br
