// Virtual-key codes of the keys the game reacts to.
#pragma once

namespace br::vk {
constexpr int Space = 32;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int A = 65;
constexpr int D = 68;
constexpr int S = 83;
constexpr int X = 88;
constexpr int Z = 90;

// The ten keys above. Only these reach the key handlers from a window, whatever the
// backend: the handlers ignore every other key anyway, and a recording then holds the same
// key lines whichever backend played it.
constexpr bool isGameKey(int code) {
    switch (code) {
    case Space: case Left: case Up: case Right: case Down: case A: case D: case S: case X: case Z: return true;
    default: return false;
    }
}
}  // namespace br::vk
