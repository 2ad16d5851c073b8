// EXTENSION: a way in beyond the keyboard.
// Game controllers drive the same handlers as the keyboard: the D-pad is the arrows, the
// face and shoulder buttons are the shot, trick and serve keys, Start and Back are the
// Start and Pause commands.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>
#include <optional>
#include <set>

#include "shell/platform/platform.h"

namespace br {

// The event a controller button becomes, pressed or released; none for buttons the game
// does not use. Releases of the command buttons are dropped.
std::optional<Event> translateButton(int button, bool pressed);

class Controllers {
public:
    Controllers() = default;
    ~Controllers();
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;

    // Starts listening for controllers (and opens those already connected). Kept out of
    // the window's start-up, as scanning the devices must not delay the first frame.
    void start();
    // Handles controller events; others are left alone.
    void handle(const SDL_Event& e, EventQueue& queue);

private:
    void open(int deviceIndex);
    void close(SDL_JoystickID id, EventQueue& queue);

    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
    // The keys each controller holds down, so unplugging it releases them.
    std::map<SDL_JoystickID, std::set<int>> held_;
};

}  // namespace br
