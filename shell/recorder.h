// EXTENSION: a session recorded for bug reports and for proving the window and the driver one.
// Writes a session, while it is played, as a script for the headless driver: every handled
// key, menu command, simulation step and animation pass in the order the game handled them,
// so that beachrally-sim replays it to the same bits. Plain C++, no SDL: the window and the
// headless tests record the same way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "match/match_state.h"
#include "scene/scene.h"
#include "shell/platform/platform.h"
#include "shell/sound_requests.h"

namespace br {

class Recorder {
public:
    // The driver starts at this client width; a session that sees another says so.
    static constexpr int kDriverWidth = kClientWidth;

    // Creates or truncates `path`. Null, with a one-line reason in `error`, when it cannot.
    static std::unique_ptr<Recorder> open(const std::string& path, std::string& error);
    // Writes into an open descriptor, which it then owns.
    explicit Recorder(int fd);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Right after the load handler: whatever of the load differs from the driver's start.
    void loaded(const Scene& scene, int loadWidth);
    void key(bool down, int vk);
    // Start, Pause and Reset; Exit ends the file through finish().
    void menu(MenuCommand command);
    void step(int clientWidth);
    // One animation pass. The file on disk then holds the session up to here.
    void pass(int clientWidth);
    void sound(std::string_view mode, std::string_view file);
    // The closing `print` and the state in the driver's JSON form as a comment. Only the
    // first call writes; nothing is recorded after it.
    void finish(const MatchState& m, const Scene& s, unsigned timer1, unsigned timer2);

    // The driver's printed line for this state and the sound requests heard so far.
    std::string stateLine(const MatchState& m, const Scene& s, unsigned timer1,
                          unsigned timer2) const;

private:
    void line(std::string_view text);
    void widthSeen(int w);
    void flush();

    int fd_;
    std::string pending_;  // whole lines not yet written
    int width_ = kDriverWidth;
    SoundRequests sounds_;
    bool finished_ = false;
    bool failed_ = false;
    int passesSinceSync_ = 0;
};

}  // namespace br
