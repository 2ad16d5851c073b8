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
}  // namespace br::vk
