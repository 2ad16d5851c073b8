// The two ways the game asks for a sound, kept apart from the audio device so the rules
// (an effect never interrupts, a fanfare always does) can be tested without one.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace br {

// Where sounds go. The SDL backend plays through SDL2's queued audio; tests use a double.
class AudioOutput {
public:
    // True while a sound of the game is playing.
    virtual bool busy() = 0;
    virtual void stopAll() = 0;
    // Starts playing the file and returns at once; a file that cannot be played is silence.
    virtual void start(const std::string& path) = 0;

protected:
    ~AudioOutput() = default;
};

// The largest sound file we agree to read; ours are a few kilobytes.
constexpr long long kMaxSoundFileBytes = 16LL * 1024 * 1024;

// EXTENSION: the sounds are looked for beside the installed game too, and only in files
// that are safe to open.

// What makes a file unfit to be a sound, judged by its status alone ("a directory",
// "empty", "too big: ..."), or "" when it may be opened and read.
std::string fileProblem(const struct stat& st);

struct SoundLookup {
    std::optional<std::string> path;  // the file to play, if any
    std::string passedOver;           // why a file of that name in the working directory was not
};

// Looks a sound up by bare file name: in the working directory first, then in dataDir.
// Only a regular file (symbolic links followed) of 1 byte to 16 MiB counts, so a
// directory, FIFO or device of that name is never opened. A name with a '/' is refused.
SoundLookup lookUpSound(std::string_view name, const std::string& dataDir);
std::optional<std::string> findSound(std::string_view name, const std::string& dataDir);

class SoundCues {
public:
    SoundCues(AudioOutput& output, std::string dataDir);

    // Starts the sound only when nothing of ours is playing; otherwise the request is
    // dropped and the playing sound goes on.
    void playEffect(std::string_view name);
    // Cuts off whatever plays and starts this one.
    void playFanfare(std::string_view name);

private:
    void start(std::string_view name);

    AudioOutput& output_;
    std::string dataDir_;
    std::set<std::string, std::less<>> reported_;  // names already said to be missing or passed over
};

}  // namespace br
