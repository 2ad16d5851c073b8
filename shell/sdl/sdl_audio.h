// The game's sounds through SDL2's queued audio device: one voice, which is all the cues
// need (an effect waits for silence, a fanfare clears the queue). Without an audio device
// the game plays silently.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

#include "shell/sound/sound_cues.h"
#include "shell/sound/sound_files.h"
#include "shell/sound/wav_check.h"  // SDL's loader is given only what wavProblem() passes

namespace br {

// What every sound is converted to before it is queued: the format of the game's own
// sounds, so they are queued as they are read. SDL converts for the hardware itself.
constexpr int kAudioRate = 22050;
constexpr int kAudioChannels = 1;  // 16-bit signed samples in the machine's byte order

// The longest sound we agree to hold, converted: about six minutes.
constexpr size_t kMaxSoundBytes = 16u * 1024 * 1024;

class SdlAudio final : public AudioOutput {
public:
    // Sounds are looked up in the working directory, then in dataDir. Silent until
    // openDevice(): opening the device takes a while, and the first frame comes first.
    explicit SdlAudio(std::string dataDir);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Without a device, says so once; the game then plays silently.
    void openDevice();

    // True while queued samples remain.
    bool busy() override;
    void stopAll() override;
    void start(std::string_view name) override;
    // The file at `path`, read, decoded and queued (or said once why not).
    void playFile(const std::string& path);

    bool open() const { return device_ != 0; }
    // Files read and decoded so far; a cue repeated on an unchanged file adds nothing.
    size_t decodes() const { return decodes_; }

private:
    // A file is the same file while none of these change.
    struct FileKey {
        dev_t device;
        ino_t inode;
        off_t size;
        timespec modified;
        timespec changed;
        bool operator==(const FileKey& o) const;
    };
    struct Sound {
        FileKey key;
        std::vector<uint8_t> samples;  // converted; empty when the file cannot be played
    };
    const Sound* load(const std::string& path);
    static std::string decode(const std::vector<unsigned char>& bytes, size_t size, std::vector<uint8_t>& samples);
    const Sound* keep(const std::string& path, Sound sound);
    void forget(const std::string& path);

    SoundFiles files_;
    uint32_t device_ = 0;
    bool deviceTried_ = false;
    bool subsystemStarted_ = false;
    bool queuedSinceTrim_ = false;
    size_t decodes_ = 0;
    size_t cachedBytes_ = 0;
    std::unordered_map<std::string, Sound> sounds_;  // by path as looked up
};

}  // namespace br
