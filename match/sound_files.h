// The six sounds the game asks for, by bare file name.
#pragma once

#include <string_view>

namespace br::sound {
inline constexpr std::string_view Shot = "shot.wav";  // a shot is accepted, either side's
inline constexpr std::string_view Zuru = "zuru.wav";  // a trick is accepted
inline constexpr std::string_view Net = "net.wav";    // the ball touches the net
inline constexpr std::string_view Drop = "drop.wav";  // the ball lands
inline constexpr std::string_view Win = "win.wav";    // the player reaches 11
inline constexpr std::string_view Lose = "lose.wav";  // the computer reaches 11
}  // namespace br::sound
