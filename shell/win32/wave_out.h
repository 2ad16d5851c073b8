// The game's sounds through Windows' waveOut player: one voice, which is all the cues need
// (an effect waits until the voice is done, a fanfare resets it). The file's own format is
// handed to the wave mapper, which converts what the device cannot play as it is. Without
// an audio device the game plays silently.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "shell/sound/sound_cues.h"
#include "shell/sound/sound_files.h"

struct HWAVEOUT__;
struct wavehdr_tag;

namespace br {

class WaveOutAudio final : public AudioOutput {
public:
    // Sounds are looked up in the working directory, then in dataDir. Silent until
    // openDevice(): the first frame comes first.
    explicit WaveOutAudio(std::string dataDir);
    ~WaveOutAudio();
    WaveOutAudio(const WaveOutAudio&) = delete;
    WaveOutAudio& operator=(const WaveOutAudio&) = delete;

    // Without a device, says so once; the game then plays silently.
    void openDevice();

    // True until the device has played the whole buffer.
    bool busy() override;
    void stopAll() override;
    void start(std::string_view name) override;
    // The file at `path`, read and played (or said once why not).
    void playFile(const std::string& path);

    bool hasDevice() const { return hasDevice_; }

private:
    void release();

    SoundFiles files_;
    bool deviceTried_ = false;
    bool hasDevice_ = false;
    HWAVEOUT__* device_ = nullptr;  // open while a sound plays or has just played
    std::unique_ptr<wavehdr_tag> header_;  // the one buffer the device plays
    std::vector<unsigned char> samples_;
};

}  // namespace br
