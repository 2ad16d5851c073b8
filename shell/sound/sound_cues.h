// The two ways the game asks for a sound and the one rule they follow, once for every
// backend: the game's player has one voice, so an effect starts only into silence (else the
// request is dropped and the playing sound goes on) and a fanfare stops whatever plays.
// Each backend only gives an AudioOutput: SDL2's queue, WebAudio, the headless list,
// Windows' wave output.
#pragma once

#include <string_view>

#include "shell/sound/sound_requests.h"

namespace br {

enum class SoundKind { Effect, Fanfare };

// Where sounds go.
class AudioOutput {
public:
    // True while a sound of the game is playing (or on its way to playing).
    virtual bool busy() = 0;
    virtual void stopAll() = 0;
    // Starts the sound of this bare file name and returns at once. Where the file is found,
    // and that one that cannot be played is silence, is the output's business.
    virtual void start(std::string_view name) = 0;

protected:
    ~AudioOutput() = default;
};

class SoundCues {
public:
    explicit SoundCues(AudioOutput& output) : output_(output) {}

    // A request is first listed (the driver prints the list, a recording ends with it),
    // whether or not it is heard; then the one-voice rule decides.
    void request(SoundKind kind, std::string_view name);

    SoundRequests& requests() { return requests_; }
    const SoundRequests& requests() const { return requests_; }

private:
    AudioOutput& output_;
    SoundRequests requests_;
};

}  // namespace br
