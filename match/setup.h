// Where a match starts: the values the window's load handler gives it, and the places of
// the ball and both figures before every serve.
#pragma once

#include "match/match_state.h"
#include "match/services.h"
#include "scene/scene.h"

namespace br {

// The load handler's part of the match: the net at half the client width, the figures'
// first animation columns, the sprite sheet's width. Everything else keeps its zero.
void loadMatch(MatchState& m, Scene& s, const MatchServices& out);

// Where each figure stands for a serve, 200 px either side of the net; the server's place
// is also where its ball starts.
float playerServePlace(const Scene& s);
float computerServePlace(const Scene& s);

// Both figures back to their places, the ball at LaunchLeft on the sand and a serve's
// flight ready to start on the next step. Who serves (LaunchLeft, BallToComputer) is the
// caller's to decide first; jump, held keys, glide speeds, power and the net's height are
// left alone.
void placeForServe(MatchState& m, Scene& s);

}  // namespace br
