// The court's measures, in the scene's pixels, that the rules are written in. Each stands
// here once; the rules and the layout read them from here.
#pragma once

namespace br {

// A figure reaches the ball within this distance: the player's shot is accepted (and the
// ball shows red), the computer returns the ball.
constexpr double kReach = 50;

// The sand. A ball whose Top passes it has landed; the net sunk by the Down trick has its
// top here.
constexpr double kGround = 500;

// A figure's Top when it stands on the sand.
constexpr double kStanding = 448;

// A ball below the net's top and closer to its x than this is caught by the net.
constexpr double kNetReach = 20;

// Neither figure moves toward the net once it is this close: the player's leftward glide
// and the computer's chase both stop here.
constexpr double kNetClearance = 50;

}  // namespace br
