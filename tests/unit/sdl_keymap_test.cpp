// SDL keys to virtual-key codes, and the Ctrl shortcuts that belong to the menu.
#include <gtest/gtest.h>

#include "shell/sdl/keymap.h"

namespace {

// The state field follows the type, so SDL_KEYUP events carry SDL_RELEASED. Modifiers and repeat
// default to none.
SDL_KeyboardEvent key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_KeyboardEvent e{};
    e.type = type;
    e.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.repeat = repeat;
    e.keysym.sym = sym;
    e.keysym.mod = mod;
    return e;
}

// Returns true only if an event came back and both its kind and its code match.
bool same(const std::optional<br::Event>& a, br::Event::Kind kind, int code) {
    return a && a->kind == kind && a->code == code;
}

}  // namespace

// Arrows map to 37 to 40, Space to 32, and letters to their uppercase ASCII codes, for example
// SDLK_a to 65. A code of 0 means the key yields no event.
TEST(SdlKeymap, VirtualKeyCodes) {
    const struct {
        SDL_Keycode sym;
        int vk;
    } table[] = {
        {SDLK_LEFT, 37}, {SDLK_UP, 38}, {SDLK_RIGHT, 39}, {SDLK_DOWN, 40}, {SDLK_SPACE, 32},
        {SDLK_a, 65}, {SDLK_d, 68}, {SDLK_s, 83}, {SDLK_x, 88}, {SDLK_z, 90},
        // Keys the game never looks at are dropped, modifiers and letters alike.
        {SDLK_0, 0}, {SDLK_RETURN, 0}, {SDLK_ESCAPE, 0}, {SDLK_LCTRL, 0}, {SDLK_LALT, 0},
        {SDLK_b, 0}, {SDLK_F1, 0}, {SDLK_F11, 0}, {SDLK_KP_4, 0}, {SDLK_DELETE, 0},
        {SDLK_LGUI, 0}, {SDLK_MINUS, 0},
    };
    for (const auto& row : table) {
        EXPECT_EQ(br::virtualKeyOf(row.sym), row.vk) << SDL_GetKeyName(row.sym);
        const auto down = br::translateKey(key(SDL_KEYDOWN, row.sym));
        const auto up = br::translateKey(key(SDL_KEYUP, row.sym));
        // An unmapped key produces nothing on either press or release.
        if (row.vk == 0) {
            EXPECT_FALSE(down.has_value());
            EXPECT_FALSE(up.has_value());
        } else {
            EXPECT_TRUE(same(down, br::Event::Kind::KeyDown, row.vk));
            EXPECT_TRUE(same(up, br::Event::Kind::KeyUp, row.vk));
        }
    }
}

TEST(SdlKeymap, EveryAutoRepeatIsAPress) {
    // A key-down with the repeat flag set still gives a KeyDown with code 39.
    EXPECT_TRUE(same(br::translateKey(key(SDL_KEYDOWN, SDLK_RIGHT, KMOD_NONE, 1)), br::Event::Kind::KeyDown, 39));
}

// Ctrl plus Z, X, A or S on press becomes Start, Exit, Pause or Reset, and Num Lock does not get
// in the way. Releases, Ctrl with other letters, and Ctrl with Alt all stay ordinary keys. So do
// AltGr, Shift and Caps Lock without Ctrl.
TEST(SdlKeymap, CtrlLettersAreMenuCommandsNotKeys) {
    using K = br::Event::Kind;
    const struct {
        SDL_Keycode sym;
        Uint16 mod;
        Uint32 type;
        K kind;
        int code;
    } table[] = {
        {SDLK_z, KMOD_LCTRL, SDL_KEYDOWN, K::Menu, static_cast<int>(br::MenuCommand::Start)},
        {SDLK_x, KMOD_RCTRL, SDL_KEYDOWN, K::Menu, static_cast<int>(br::MenuCommand::Exit)},
        {SDLK_a, KMOD_LCTRL, SDL_KEYDOWN, K::Menu, static_cast<int>(br::MenuCommand::Pause)},
        {SDLK_s, KMOD_LCTRL | KMOD_NUM, SDL_KEYDOWN, K::Menu, static_cast<int>(br::MenuCommand::Reset)},
        {SDLK_z, KMOD_LCTRL, SDL_KEYUP, K::KeyUp, 90},           // releases still pass
        {SDLK_d, KMOD_LCTRL, SDL_KEYDOWN, K::KeyDown, 68},       // not a shortcut
        {SDLK_z, KMOD_LCTRL | KMOD_LALT, SDL_KEYDOWN, K::KeyDown, 90},  // Alt too: a key
        {SDLK_z, KMOD_MODE | KMOD_RALT, SDL_KEYDOWN, K::KeyDown, 90},
        {SDLK_z, KMOD_LSHIFT, SDL_KEYDOWN, K::KeyDown, 90},
        {SDLK_z, KMOD_CAPS, SDL_KEYDOWN, K::KeyDown, 90},
    };
    // Each row's modifiers and event type go into the synthetic event, so one loop covers both
    // presses and releases.
    for (const auto& row : table)
        EXPECT_TRUE(same(br::translateKey(key(row.type, row.sym, row.mod)), row.kind, row.code))
            << SDL_GetKeyName(row.sym) << " mod " << row.mod;
}
