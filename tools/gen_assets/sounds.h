// The six sounds, synthesised: 22,050 Hz mono, 16-bit PCM WAV files.
#pragma once

#include <vector>

#include "tools/gen_assets/common.h"

namespace br::gen {

using Samples = std::vector<double>;

// Peak to `level` of full scale, with short ramps at both ends so nothing clicks.
Bytes encodeWav(Samples s, double level, double fadeIn, double fadeOut);

Samples shot();
Samples zuru();
Samples netThud();
Samples drop();
Samples win();
Samples lose();

}  // namespace br::gen
