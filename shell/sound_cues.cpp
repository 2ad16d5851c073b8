/*
 * Resolves a sound's bare file name to a playable file and starts it through the AudioOutput: an
 * effect is skipped while something plays, and a fanfare stops everything first. A lookup tries
 * the working directory, then dataDir; a name that finds nothing stays silent and is reported on
 * stderr only once per SoundCues.
 */
#include "shell/sound_cues.h"

#include <sys/stat.h>

#include <cstdio>

namespace br {
namespace {

bool isBareName(std::string_view name) {
    // A '/' would reach another directory and a NUL would cut the path short at c_str(), so such
    // names are refused before any stat.
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// stat() follows symbolic links, so a link is judged by what it points to.
bool isPlayableFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    // An empty file, a directory, a device or a file over kMaxSoundFileBytes fails.
    return S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= kMaxSoundFileBytes;
}

}  // namespace

std::optional<std::string> findSound(std::string_view name, const std::string& dataDir) {
    if (!isBareName(name)) return std::nullopt;
    std::string inWorkingDir(name);
    if (isPlayableFile(inWorkingDir)) return inWorkingDir;
    if (!dataDir.empty()) {
        std::string inDataDir = dataDir;
        // "data" and "data/" both give "data/boom.wav" for "boom.wav".
        if (inDataDir.back() != '/') inDataDir += '/';
        inDataDir += name;
        if (isPlayableFile(inDataDir)) return inDataDir;
    }
    return std::nullopt;
}

SoundCues::SoundCues(AudioOutput& output, std::string dataDir)
    : output_(output), dataDir_(std::move(dataDir)) {}

void SoundCues::playEffect(std::string_view name) {
    if (output_.busy()) return;
    start(name);
}

void SoundCues::playFanfare(std::string_view name) {
    output_.stopAll();
    start(name);
}

void SoundCues::start(std::string_view name) {
    if (auto path = findSound(name, dataDir_)) {
        output_.start(*path);
        return;
    }
    // Silence is the rule for a missing sound; saying so once helps whoever wonders why.
    if (reported_.insert(std::string(name)).second) {
        std::fprintf(stderr, "beachrally: no playable sound file \"%.*s\" in the working directory%s%s; silent\n",
                     static_cast<int>(name.size()), name.data(), dataDir_.empty() ? "" : " or ",
                     dataDir_.c_str());
    }
}

}  // namespace br
