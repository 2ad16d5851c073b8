// Windows speaks UTF-16 where the game's text and file names are UTF-8: the two ways across.
#pragma once

#include <string>
#include <string_view>

namespace br {

std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view text);

}  // namespace br
