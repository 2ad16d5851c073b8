#include "shell/sdl/keymap.h"

namespace br {

int virtualKeyOf(SDL_Keycode key) {
    // Letters follow the keyboard layout, as virtual-key codes do.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
    switch (key) {
        case SDLK_LEFT: return 37;
        case SDLK_UP: return 38;
        case SDLK_RIGHT: return 39;
        case SDLK_DOWN: return 40;
        case SDLK_SPACE: return 32;
        case SDLK_RETURN: return 13;
        case SDLK_ESCAPE: return 27;
        case SDLK_TAB: return 9;
        case SDLK_BACKSPACE: return 8;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return 16;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return 17;
        case SDLK_LALT:
        case SDLK_RALT: return 18;
        default: return 0;
    }
}

namespace {

std::optional<MenuCommand> shortcutOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_z: return MenuCommand::Start;
        case SDLK_x: return MenuCommand::Exit;
        case SDLK_a: return MenuCommand::Pause;
        case SDLK_s: return MenuCommand::Reset;
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<Event> translateKey(const SDL_KeyboardEvent& key) {
    const bool down = key.type == SDL_KEYDOWN;
    if (!down && key.type != SDL_KEYUP) return std::nullopt;

    // Ctrl+Z, X, A and S belong to the menu and only to it. Z, X, A and S are also the
    // shot and trick keys; a Start, Pause or Reset that also fired a shot or spent power
    // on a trick would surprise the player, so the press never reaches the key handlers
    // as the plain letter. The release still does: the key-up handler ignores letters.
    // With Alt also held (AltGr on many layouts) the press stays a key.
    const Uint16 mod = key.keysym.mod;
    if (down && (mod & KMOD_CTRL) && !(mod & KMOD_ALT)) {
        if (auto command = shortcutOf(key.keysym.sym))
            return Event{Event::Kind::Menu, static_cast<int>(*command)};
    }

    // Every auto-repeat is a new press, as the game expects from a held key.
    const int vk = virtualKeyOf(key.keysym.sym);
    if (vk == 0) return std::nullopt;
    return Event{down ? Event::Kind::KeyDown : Event::Kind::KeyUp, vk};
}

}  // namespace br
