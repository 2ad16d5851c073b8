#include "shell/sdl/keymap.h"

#include "match/keys.h"
#include "shell/menu_model.h"

namespace br {

int virtualKeyOf(SDL_Keycode key) {
    // Letters follow the keyboard layout, as virtual-key codes do.
    switch (key) {
        case SDLK_LEFT: return vk::Left;
        case SDLK_UP: return vk::Up;
        case SDLK_RIGHT: return vk::Right;
        case SDLK_DOWN: return vk::Down;
        case SDLK_SPACE: return vk::Space;
        case SDLK_a: return vk::A;
        case SDLK_d: return vk::D;
        case SDLK_s: return vk::S;
        case SDLK_x: return vk::X;
        case SDLK_z: return vk::Z;
        default: return 0;
    }
}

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
        // Letters follow the layout: SDL's key code of a letter is the letter itself.
        const SDL_Keycode sym = key.keysym.sym;
        if (auto command = sym >= SDLK_a && sym <= SDLK_z ? shortcutCommand(static_cast<char>(sym)) : std::nullopt)
            return Event{Event::Kind::Menu, static_cast<int>(*command)};
    }

    // Every auto-repeat is a new press, as the game expects from a held key.
    const int vk = virtualKeyOf(key.keysym.sym);
    if (vk == 0) return std::nullopt;
    return Event{down ? Event::Kind::KeyDown : Event::Kind::KeyUp, vk};
}

}  // namespace br
