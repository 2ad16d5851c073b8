// EXTENSION: what the game window handled, told as it happens to whoever listens (the
// recorder, which writes it down as a script). The handlers do not know who listens; the
// listener sees each event before its handler runs, in the order the game handled them.
#pragma once

#include "match/match_state.h"
#include "scene/scene.h"
#include "shell/platform/platform.h"
#include "shell/sound/sound_requests.h"

namespace br {

class FormObserver {
public:
    // Right after the load handler, at the client width the load saw.
    virtual void loaded(const Scene& scene, int clientWidth) = 0;
    virtual void key(bool down, int vk) = 0;
    // Start, Pause and Reset; Exit ends the game, which closing() tells.
    virtual void menu(MenuCommand command) = 0;
    // A simulation step and an animation pass, each at the client width the rules read.
    virtual void step(int clientWidth) = 0;
    virtual void pass(int clientWidth) = 0;
    // The window is about to go: the state the game ends in, with the sound requests made
    // since the observing began (the first kListed of them).
    virtual void closing(const MatchState& m, const Scene& s, unsigned timer1, unsigned timer2,
                         const SoundRequests& sounds) = 0;

protected:
    ~FormObserver() = default;
};

}  // namespace br
