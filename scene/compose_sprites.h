#pragma once

#include "scene/surface.h"

namespace br {

// Turns the stored sprite sheet into ready frames: masks ORed onto the sand columns, then
// the figure images ANDed over them, leaving six frames on sand in columns 120-179.
void composeSpriteFrames(Surface& sheet);

}  // namespace br
