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
#include "shell/form_observer.h"
#include "shell/platform/platform.h"
#include "shell/sound/sound_requests.h"

namespace br {

namespace sim {
struct Command;
}

class Recorder final : public FormObserver {
public:
    // The driver starts at this client width; a session that sees another says so.
    static constexpr int kDriverWidth = kClientWidth;
    // A reader that leaves this much unread (about three hours of play) has stopped reading:
    // the recording ends there, and the game plays on.
    static constexpr size_t kMostWaiting = size_t{1} << 20;
    // At the end, how long the last lines wait for a slow reader before they are given up.
    static constexpr int kLastLinesWaitMs = 5000;

    // Creates `path`, or empties it once it is ours. Null, with a one-line reason in
    // `error`, when it cannot: no directory, no permission, a pipe no program reads, a file
    // another game is recording to (it is left as it is). Never waits. From then on the
    // process is not ended by a pipe's reader going away (recording_file.cpp).
    static std::unique_ptr<Recorder> open(const std::string& path, std::string& error);
    // Writes into an open descriptor, which it then owns. On a descriptor that does not
    // block, what a slow reader has not taken yet waits in memory, up to kMostWaiting.
    explicit Recorder(int fd);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Right after the load handler: whatever of the load differs from the driver's start.
    void loaded(const Scene& scene, int loadWidth) override;
    void key(bool down, int vk) override;
    // Start, Pause and Reset; Exit ends the file through closing().
    void menu(MenuCommand command) override;
    void step(int clientWidth) override;
    // One animation pass. The file on disk then holds the session up to here.
    void pass(int clientWidth) override;
    // The closing `print` and the state in the driver's JSON form as a comment. Only the
    // first call writes; nothing is recorded after it.
    void closing(const MatchState& m, const Scene& s, unsigned timer1, unsigned timer2,
                 const SoundRequests& sounds) override;

private:
    void line(std::string_view text);
    void command(const sim::Command& c);
    void widthSeen(int w);
    void flush();
    // Writes everything still waiting, waiting for a slow reader up to kLastLinesWaitMs.
    void drain();
    void stop(const std::string& why);

    int fd_;
    std::string pending_;  // lines not yet written (a slow reader may have taken a part)
    int width_ = kDriverWidth;
    bool finished_ = false;
    bool failed_ = false;
    int passesSinceSync_ = 0;
};

}  // namespace br
