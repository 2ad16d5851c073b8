// The game's sounds through SDL2_mixer. Without an audio device the game plays silently.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "shell/sound_cues.h"

struct Mix_Chunk;

namespace br {

class MixerAudio final : public AudioOutput {
public:
    MixerAudio();
    ~MixerAudio();
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool busy() override;
    void stopAll() override;
    void start(const std::string& path) override;

    bool open() const { return open_; }
    // Frees the sounds that have finished. Called from the main thread only: the mixer's
    // own finished callback runs on the audio thread, where no mixer call is allowed.
    void reap();

private:
    struct Playing {
        int channel;
        Mix_Chunk* chunk;
    };
    Mix_Chunk* load(const std::string& path);
    void reportOnce(const std::string& path, const std::string& why);

    bool open_ = false;
    bool subsystemStarted_ = false;
    std::vector<Playing> playing_;
    std::vector<unsigned char> buffer_;
    std::set<std::string> reported_;
};

}  // namespace br
