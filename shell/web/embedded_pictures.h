// The pictures built into the program, read by our own decoder (no SDL in the browser).
#pragma once

#include <string>

#include "scene/pictures.h"
#include "scene/run_picture.h"

namespace br {

// Every picture but the background into `out`, the background as runs into `background`.
// On failure `error` names the picture and says what is wrong with it.
bool readEmbeddedPictures(Pictures& out, RunPicture& background, std::string& error);

}  // namespace br
