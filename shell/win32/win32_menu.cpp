#include "shell/win32/win32_menu.h"

#include <windows.h>

#include <array>
#include <string>
#include <string_view>

namespace br {
namespace {

struct Command {
    MenuCommand command;
    const char* caption;
    char letter;  // with Ctrl
};

// In the menu's order, which is not the commands' own.
constexpr std::array<Command, 4> kCommands = {{{MenuCommand::Start, "開始", 'Z'},
                                               {MenuCommand::Exit, "終了", 'X'},
                                               {MenuCommand::Pause, "一時停止", 'A'},
                                               {MenuCommand::Reset, "リセット", 'S'}}};
constexpr const char* kDropDownTitle = "コマンド";

// WM_COMMAND identifiers: the game's commands, the display-only titles, the window's keys.
constexpr unsigned kFirstCommandId = 100;
constexpr unsigned kFirstTitleId = 200;
constexpr unsigned kFirstWindowId = 300;

unsigned commandId(MenuCommand c) { return kFirstCommandId + static_cast<unsigned>(c); }
unsigned windowId(WindowCommand c) { return kFirstWindowId + static_cast<unsigned>(c); }

std::wstring wide(std::string_view utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string shortcut(char letter) { return std::string("Ctrl+") + letter; }

}  // namespace

HMENU makeMenuBar() {
    HMENU bar = CreateMenu();
    HMENU commands = CreatePopupMenu();
    if (!bar || !commands) return bar;
    // An item shows its shortcut right-aligned after the tab, as Windows menus do.
    for (const Command& c : kCommands)
        AppendMenuW(commands, MF_STRING, commandId(c.command), wide(std::string(c.caption) + "\t" + shortcut(c.letter)).c_str());
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(commands), wide(kDropDownTitle).c_str());
    // The titles only show each command with its shortcut: always disabled.
    unsigned id = kFirstTitleId;
    for (const Command& c : kCommands)
        AppendMenuW(bar, MF_STRING | MF_GRAYED, id++, wide(std::string(c.caption) + "(" + shortcut(c.letter) + ")").c_str());
    return bar;
}

HACCEL makeAccelerators() {
    std::array<ACCEL, 4 + 2 * 6 + 2> table{};
    size_t n = 0;
    for (const Command& c : kCommands)
        table[n++] = ACCEL{FVIRTKEY | FCONTROL, static_cast<WORD>(c.letter), static_cast<WORD>(commandId(c.command))};
    // EXTENSION: the zoom and fullscreen keys belong to the window, as on Linux: Ctrl with
    // plus or minus (main keyboard or keypad), Ctrl+0, F11 and Alt+Enter.
    const WORD in = static_cast<WORD>(windowId(WindowCommand::ZoomIn));
    const WORD out = static_cast<WORD>(windowId(WindowCommand::ZoomOut));
    const WORD start = static_cast<WORD>(windowId(WindowCommand::ZoomAtStart));
    const WORD full = static_cast<WORD>(windowId(WindowCommand::Fullscreen));
    // With Shift too: on many layouts plus is a shifted key.
    for (const BYTE mods : {BYTE(FVIRTKEY | FCONTROL), BYTE(FVIRTKEY | FCONTROL | FSHIFT)}) {
        table[n++] = ACCEL{mods, VK_OEM_PLUS, in};
        table[n++] = ACCEL{mods, VK_ADD, in};
        table[n++] = ACCEL{mods, VK_OEM_MINUS, out};
        table[n++] = ACCEL{mods, VK_SUBTRACT, out};
        table[n++] = ACCEL{mods, '0', start};
        table[n++] = ACCEL{mods, VK_NUMPAD0, start};
    }
    table[n++] = ACCEL{FVIRTKEY, VK_F11, full};
    table[n++] = ACCEL{FVIRTKEY | FALT, VK_RETURN, full};
    return CreateAcceleratorTableW(table.data(), static_cast<int>(n));
}

std::optional<MenuCommand> menuCommandOf(unsigned id) {
    for (const Command& c : kCommands)
        if (id == commandId(c.command)) return c.command;
    return std::nullopt;
}

std::optional<WindowCommand> windowCommandOf(unsigned id) {
    for (WindowCommand c : {WindowCommand::ZoomIn, WindowCommand::ZoomOut, WindowCommand::ZoomAtStart, WindowCommand::Fullscreen})
        if (id == windowId(c)) return c;
    return std::nullopt;
}

}  // namespace br
