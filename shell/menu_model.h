// What the menu bar holds, the same in every backend: the "コマンド" drop-down with the four
// commands and their Ctrl shortcuts, then four titles, always disabled, that only remind of
// each command's shortcut. The SDL window draws it, the page makes it HTML, Windows makes
// it a real menu with an accelerator table; all of them read it from here.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "shell/platform/platform.h"

namespace br {

struct MenuItem {
    MenuCommand command;
    std::string_view caption;  // UTF-8
    char shortcut;             // the letter held with Ctrl
};

inline constexpr std::string_view kMenuTitle = "コマンド";

// In the drop-down's order: 開始, 終了, 一時停止, リセット.
inline constexpr std::array<MenuItem, 4> kMenuItems = {{
    {MenuCommand::Start, "開始", 'Z'},
    {MenuCommand::Exit, "終了", 'X'},
    {MenuCommand::Pause, "一時停止", 'A'},
    {MenuCommand::Reset, "リセット", 'S'},
}};

// "Ctrl+Z".
std::string shortcutText(const MenuItem& item);
// "開始(Ctrl+Z)": the disabled title that shows the command with its shortcut.
std::string reminderTitle(const MenuItem& item);
// The command of Ctrl with this letter, in either case.
std::optional<MenuCommand> shortcutCommand(char letter);
// Every character of every caption, once each: what a face must have to draw the menu.
std::u32string captionCharacters();

}  // namespace br
