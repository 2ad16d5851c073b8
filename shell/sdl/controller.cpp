/*
 * Turns game-controller buttons into the same key and menu events the keyboard produces. start()
 * initialises SDL's controller subsystem once. Controllers opens each controller when SDL reports
 * it added. For every button event it translates the button, records which keys that controller
 * holds down, and queues the event. When a controller is removed, its held keys are released
 * through queued KeyUp events before it is closed.
 */
#include "shell/sdl/controller.h"

#include <SDL.h>

#include "match/keys.h"

namespace br {

std::optional<Event> translateButton(int button, bool pressed) {
    const Event::Kind kind = pressed ? Event::Kind::KeyDown : Event::Kind::KeyUp;
    auto key = [kind](int vk) { return Event{kind, vk}; };
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return key(vk::Left);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return key(vk::Right);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return key(vk::Up);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return key(vk::Down);
    case SDL_CONTROLLER_BUTTON_A: return key(vk::Z);           // south: strong shot
    case SDL_CONTROLLER_BUTTON_B: return key(vk::X);           // east: soft shot
    case SDL_CONTROLLER_BUTTON_X: return key(vk::A);           // west: shove left
    case SDL_CONTROLLER_BUTTON_Y: return key(vk::S);           // north: drop
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return key(vk::D);  // shove right
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return key(vk::Space);
    case SDL_CONTROLLER_BUTTON_START:
        // Only the press becomes a command; the release yields no event, so Start or Back acts
        // once per press.
        if (pressed) return Event{Event::Kind::Menu, static_cast<int>(MenuCommand::Start)};
        return std::nullopt;
    case SDL_CONTROLLER_BUTTON_BACK:
        if (pressed) return Event{Event::Kind::Menu, static_cast<int>(MenuCommand::Pause)};
        return std::nullopt;
    default: return std::nullopt;
    }
}

Controllers::~Controllers() {
    for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
}

void Controllers::start() {
    // Set before the attempt, so a failed start is not retried.
    if (started_) return;
    started_ = true;
    // Controllers are a bonus: without the subsystem the keyboard still plays.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    // Devices present now arrive as "added" events too, so nothing is opened here.
}

void Controllers::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    // Added events carry a device index, but removal and button events carry the joystick instance
    // id, so controllers are stored under that id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (open_.count(id)) {
        SDL_GameControllerClose(controller);  // already ours; SDL counts opens
        return;
    }
    open_[id] = controller;
}

void Controllers::close(SDL_JoystickID id, EventQueue& queue) {
    // A controller pulled out with a direction held must not leave the figure gliding.
    for (int vk : held_[id]) queue.push_back(Event{Event::Kind::KeyUp, vk});
    held_.erase(id);
    auto it = open_.find(id);
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second);
    open_.erase(it);
}

void Controllers::handle(const SDL_Event& e, EventQueue& queue) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which, queue); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool pressed = e.type == SDL_CONTROLLERBUTTONDOWN;
        const std::optional<Event> event = translateButton(e.cbutton.button, pressed);
        if (!event) break;
        // Only key events are tracked. A key pressed twice is held once, and releasing a key that
        // is not held erases nothing.
        if (event->kind == Event::Kind::KeyDown) held_[e.cbutton.which].insert(event->code);
        if (event->kind == Event::Kind::KeyUp) held_[e.cbutton.which].erase(event->code);
        queue.push_back(*event);
        break;
    }
    default: break;
    }
}

}  // namespace br
