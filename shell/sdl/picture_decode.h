// Turns the pictures built into the executable into the game's surfaces and icons.
#pragma once

#include <string>

#include "scene/pictures.h"
#include "scene/run_picture.h"

namespace br {

// Decodes every embedded picture from memory. Needs no SDL video: only the BMP and ICO
// readers and a pixel-format conversion are used. On failure `error` says which picture.
bool decodePictures(Pictures& out, std::string& error);

// The same, but the background goes straight into `background` as runs of one colour and
// out.background stays empty: the window never holds the background's full pixels.
bool decodePictures(Pictures& out, RunPicture& background, std::string& error);

}  // namespace br
