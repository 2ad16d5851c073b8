#include "shell/sound/sound_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace br {
namespace {

bool isBareName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Why the file at path is no sound to play: "" when it is one, or when there is nothing
// there at all (missing is the usual case, not a fault). stat() follows symbolic links,
// so a link is judged by what it points to.
std::string pathProblem(const std::string& path, bool& exists) {
    struct stat st {};
    exists = true;
    if (::stat(path.c_str(), &st) == 0) return fileProblem(st);
    const int err = errno;
    if (err == ENOENT) {
#ifdef S_ISLNK  // Windows' C library knows no symbolic links
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return "a symbolic link to nothing";
#endif
        exists = false;
        return {};
    }
    if (err == ELOOP) return "a symbolic link loop";
    return std::string("unreadable (") + std::strerror(err) + ")";
}

}  // namespace

std::string fileProblem(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "a directory";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
#ifdef S_ISSOCK  // nor sockets in the file system
    if (S_ISSOCK(st.st_mode)) return "a socket";
#endif
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    if (st.st_size <= 0) return "empty";
    if (st.st_size > kMaxSoundFileBytes)
        return "too big (" + std::to_string(st.st_size) + " bytes, at most " +
               std::to_string(kMaxSoundFileBytes / (1024 * 1024)) + " MiB)";
    return {};
}

SoundLookup lookUpSound(std::string_view name, const std::string& dataDir) {
    SoundLookup found;
    if (!isBareName(name)) return found;
    std::string inWorkingDir(name);
    bool exists = false;
    found.passedOver = pathProblem(inWorkingDir, exists);
    if (exists && found.passedOver.empty()) {
        found.path = inWorkingDir;
        return found;
    }
    if (!dataDir.empty()) {
        std::string inDataDir = dataDir;
        if (inDataDir.back() != '/') inDataDir += '/';
        inDataDir += name;
        if (pathProblem(inDataDir, exists).empty() && exists) found.path = inDataDir;
    }
    return found;
}

std::optional<std::string> SoundFiles::find(std::string_view name) {
    const SoundLookup found = lookUpSound(name, dataDir_);
    // EXTENSION: silence is the rule for a missing sound, and a working directory's file
    // that cannot be a sound gives way to the installed one; saying so once helps whoever
    // wonders why.
    const bool quiet = found.path && found.passedOver.empty();
    if (!quiet && reported_.insert(std::string(name)).second) {
        const int n = static_cast<int>(name.size());
        if (found.path) {
            std::fprintf(stderr, "beachrally: %.*s in the working directory is %s; playing %s instead\n", n,
                         name.data(), found.passedOver.c_str(), found.path->c_str());
        } else if (!found.passedOver.empty()) {
            std::fprintf(stderr, "beachrally: %.*s in the working directory is %s, and there is no playable copy%s%s; silent\n",
                         n, name.data(), found.passedOver.c_str(), dataDir_.empty() ? "" : " in ",
                         dataDir_.c_str());
        } else {
            std::fprintf(stderr, "beachrally: no playable sound file \"%.*s\" in the working directory%s%s; silent\n",
                         n, name.data(), dataDir_.empty() ? "" : " or ", dataDir_.c_str());
        }
    }
    return found.path;
}

void SoundFiles::cannotPlay(const std::string& path, const std::string& why) {
    if (unplayable_.insert(path).second)
        std::fprintf(stderr, "beachrally: cannot play %s (%s); silent\n", path.c_str(), why.c_str());
}

void SoundFiles::noDevice(const std::string& why) {
    if (noDeviceSaid_) return;
    noDeviceSaid_ = true;
    if (why.empty()) std::fprintf(stderr, "beachrally: no audio device; playing silently\n");
    else std::fprintf(stderr, "beachrally: no audio device (%s); playing silently\n", why.c_str());
}

}  // namespace br
