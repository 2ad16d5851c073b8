// Where a sound of the game is found on a disk: by bare file name, in the working directory
// first, then in the data directory installed beside the game. The outputs that play files
// (the SDL window's, Windows') look sounds up through this.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace br {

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

// Finds each sound as it is asked for (a file replaced meanwhile counts), saying once per
// name on stderr when none is playable or a working directory's file is passed over. The
// outputs that play files say through it, too, what else keeps a sound from being heard.
class SoundFiles {
public:
    explicit SoundFiles(std::string dataDir) : dataDir_(std::move(dataDir)) {}

    std::optional<std::string> find(std::string_view name);

    // EXTENSION: a sound that cannot be played is silence, as ever, and says once a file why.
    void cannotPlay(const std::string& path, const std::string& why);
    // Without a device to play on (why, when it is known) the game plays silently, and says
    // so once.
    void noDevice(const std::string& why);

private:
    std::string dataDir_;
    std::set<std::string, std::less<>> reported_;    // names already said to be missing or passed over
    std::set<std::string, std::less<>> unplayable_;  // files already said to be unplayable
    bool noDeviceSaid_ = false;
};

}  // namespace br
