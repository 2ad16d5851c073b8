// The pictures built into the program, read by our own reader of their BMP and ICO files:
// the same code, and so the same pixels, in every build.
#pragma once

#include <string>

#include "scene/pictures.h"
#include "scene/run_picture.h"

namespace br {

// Every picture into `out`. On failure `error` names the picture and says what is wrong.
bool readEmbeddedPictures(Pictures& out, std::string& error);

// The same, but the background goes straight into `background` as runs of one colour and
// out.background stays empty: a window never holds the background's full pixels.
bool readEmbeddedPictures(Pictures& out, RunPicture& background, std::string& error);

}  // namespace br
