/*
 * Derives the menu's texts and its shortcut lookup from the kMenuItems table. It also gathers the
 * non-ASCII characters of the captions.
 */
#include "shell/menu_model.h"

namespace br {
namespace {

// The captions are our own well-formed UTF-8.
std::u32string decode(std::string_view utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone sets the length. Its payload bits are those below the length marker:
        // for example, 0xE3 gives length 3, and 0xE3 & (0x7F >> 3) = 3.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < utf8.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += c;
        i += static_cast<size_t>(length);
    }
    return out;
}

}  // namespace

std::string shortcutText(const MenuItem& item) { return std::string("Ctrl+") + item.shortcut; }

std::string reminderTitle(const MenuItem& item) { return std::string(item.caption) + "(" + shortcutText(item) + ")"; }

std::optional<MenuCommand> shortcutCommand(char letter) {
    // Only ASCII a–z is folded, so either case of the letter matches.
    const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    for (const MenuItem& item : kMenuItems)
        if (item.shortcut == upper) return item.command;
    return std::nullopt;
}

std::u32string captionCharacters() {
    std::u32string all;
    auto add = [&all](std::string_view caption) {
        for (char32_t c : decode(caption))
            if (c >= 0x80 && all.find(c) == std::u32string::npos) all += c;
    };
    add(kMenuTitle);
    for (const MenuItem& item : kMenuItems) add(item.caption);
    return all;
}

}  // namespace br
