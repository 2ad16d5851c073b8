// EXTENSION: a recorded session watched in the window.
// A recorded session played in the real window: the driver's script, paced like the game
// paces itself, with the player's own keys left out.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/form1.h"
#include "shell/platform/platform.h"

namespace br::sim {

// The window's services, except that the client width is the one the recording says the
// game saw, whatever size the window has now.
class RecordedWidthPlatform final : public Platform {
public:
    explicit RecordedWidthPlatform(Platform& window) : window_(window) {}
    void setClientWidth(int w) { width_ = w; }

    uint32_t ticks() override { return window_.ticks(); }
    void collectEvents(EventQueue& queue) override { window_.collectEvents(queue); }
    void waitForEvents(EventQueue& queue, uint32_t timeoutMs) override { window_.waitForEvents(queue, timeoutMs); }
    void present(Scene& scene) override { window_.present(scene); }
    int clientWidth() const override { return width_; }
    AudioOutput& audio() override { return window_.audio(); }
    [[noreturn]] void endNow() override {
        window_.endNow();
        std::abort();  // not reached: the window's end does not return either
    }

private:
    Platform& window_;
    int width_ = kClientWidth;
};

// Reads a script line by line, checking each line as it comes under the driver's rules
// (script_reader.h), and keeps the lines to play in `kept` (when given): only whole
// lines that act, so what is held is the script's useful size, never a junk file's. At the
// first line the driver would refuse, names it on stderr after `program` and returns false
// without reading further.
bool checkScript(std::FILE* in, const char* program, std::string* kept = nullptr);

// Plays the lines checkScript kept, from the start: keys and menu commands act when reached, each
// animation pass 100 ms after the one before, steps before the first pass 10 ms apart.
// Of the player's own input only Exit, closing the window, Pause (holds the playback) and
// Start (goes on) count. At the end the last frame stays, until the window is closed.
void playScript(std::string_view kept, Form1& form, RecordedWidthPlatform& platform);

}  // namespace br::sim
