// The window-system services the game relies on, as one small interface each backend
// implements: the SDL2 window (shell/sdl), the browser (shell/web), Windows (shell/win32)
// and the headless one (shell/headless).
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "match/services.h"
#include "shell/sound/sound_cues.h"

namespace br {

struct Scene;

enum class MenuCommand { Start, Exit, Pause, Reset };

struct Event {
    enum class Kind { KeyDown, KeyUp, Menu, Close } kind;
    int code = 0;  // virtual-key code, or the MenuCommand
};

using EventQueue = std::deque<Event>;

// The window's close, told to the game once however many ways it comes (closing the last
// window may bring a quit too; a stop request may follow the close).
class CloseOnce {
public:
    // Queues the close unless it was queued before; true when it did so now.
    bool push(EventQueue& queue) {
        if (sent_) return false;
        sent_ = true;
        queue.push_back(Event{Event::Kind::Close, 0});
        return true;
    }

private:
    bool sent_ = false;
};

class Platform {
public:
    // Milliseconds since some start; 32-bit and allowed to wrap.
    virtual uint32_t ticks() = 0;
    // Moves the window events that have arrived into the queue, in order, without waiting.
    virtual void collectEvents(EventQueue& queue) = 0;
    // Sleeps up to timeoutMs (or until an event arrives), collecting events as above.
    virtual void waitForEvents(EventQueue& queue, uint32_t timeoutMs) = 0;
    // Shows the scene's current state in the window (a repaint point).
    virtual void present(Scene& scene) = 0;
    virtual int clientWidth() const = 0;
    // Where the game's sounds go; the one-voice rule above it is the game's (SoundCues).
    virtual AudioOutput& audio() = 0;
    // Terminates the program at once.
    [[noreturn]] virtual void endNow() = 0;

    virtual ~Platform() = default;
};

// The game's handlers, called by the event core.
class EventHandlers {
public:
    virtual void keyDown(int vk) = 0;
    virtual void keyUp(int vk) = 0;
    virtual void menuCommand(MenuCommand command) = 0;
    virtual void timerTick(TimerId timer) = 0;
    // A repaint point: show what the handlers changed.
    virtual void paint() = 0;

protected:
    ~EventHandlers() = default;
};

}  // namespace br
