#include "shell/win32/win32_menu.h"

#include <windows.h>

#include <array>
#include <string>

#include "shell/menu_model.h"
#include "shell/win32/utf8.h"

namespace br {
namespace {

// WM_COMMAND identifiers: the game's commands, the display-only titles, the window's keys.
constexpr unsigned kFirstCommandId = 100;
constexpr unsigned kFirstTitleId = 200;
constexpr unsigned kFirstWindowId = 300;

unsigned commandId(MenuCommand c) { return kFirstCommandId + static_cast<unsigned>(c); }
unsigned windowId(WindowKey c) { return kFirstWindowId + static_cast<unsigned>(c); }

}  // namespace

HMENU makeMenuBar() {
    HMENU bar = CreateMenu();
    HMENU commands = CreatePopupMenu();
    if (!bar || !commands) return bar;
    // An item shows its shortcut right-aligned after the tab, as Windows menus do.
    for (const MenuItem& item : kMenuItems)
        AppendMenuW(commands, MF_STRING, commandId(item.command),
                    wide(std::string(item.caption) + "\t" + shortcutText(item)).c_str());
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(commands), wide(kMenuTitle).c_str());
    // The titles only show each command with its shortcut: always disabled.
    unsigned id = kFirstTitleId;
    for (const MenuItem& item : kMenuItems) AppendMenuW(bar, MF_STRING | MF_GRAYED, id++, wide(reminderTitle(item)).c_str());
    return bar;
}

HACCEL makeAccelerators() {
    std::array<ACCEL, kMenuItems.size() + 2 * 6 + 2> table{};
    size_t n = 0;
    // The letters are capitals, which are their keys' virtual-key codes.
    for (const MenuItem& item : kMenuItems)
        table[n++] = ACCEL{FVIRTKEY | FCONTROL, static_cast<WORD>(item.shortcut), static_cast<WORD>(commandId(item.command))};
    // EXTENSION: the zoom and fullscreen keys belong to the window, as on Linux: Ctrl with
    // plus or minus (main keyboard or keypad), Ctrl+0, F11 and Alt+Enter.
    const WORD in = static_cast<WORD>(windowId(WindowKey::ZoomIn));
    const WORD out = static_cast<WORD>(windowId(WindowKey::ZoomOut));
    const WORD start = static_cast<WORD>(windowId(WindowKey::ZoomAtStart));
    const WORD full = static_cast<WORD>(windowId(WindowKey::Fullscreen));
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
    for (const MenuItem& item : kMenuItems)
        if (id == commandId(item.command)) return item.command;
    return std::nullopt;
}

std::optional<WindowKey> windowKeyOf(unsigned id) {
    for (WindowKey c : {WindowKey::ZoomIn, WindowKey::ZoomOut, WindowKey::ZoomAtStart, WindowKey::Fullscreen})
        if (id == windowId(c)) return c;
    return std::nullopt;
}

}  // namespace br
