#include "shell/sdl/sdl_audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "shell/sdl/quiet_stderr.h"

namespace br {
namespace {

constexpr SDL_AudioFormat kAudioFormat = AUDIO_S16SYS;
constexpr int kFrameBytes = 2 * kAudioChannels;

bool operator==(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f s", seconds);
    return text;
}

}  // namespace

bool SdlAudio::FileKey::operator==(const FileKey& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified == o.modified &&
           changed == o.changed;
}

SdlAudio::SdlAudio(std::string dataDir) : files_(std::move(dataDir)) {
    // A damaged or lying WAV is refused whole rather than played in part.
    // Set over any environment variable of the same name: the game takes no configuration.
    SDL_SetHintWithPriority(SDL_HINT_WAVE_TRUNCATION, "verystrict", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "force", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_WAVE_FACT_CHUNK, "strict", SDL_HINT_OVERRIDE);
}

void SdlAudio::openDevice() {
    if (deviceTried_) return;
    deviceTried_ = true;

    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = kAudioFormat;
    want.channels = kAudioChannels;
    want.samples = 512;  // 23 ms
    {
        QuietStderr quiet;
        subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        // No changes allowed: the queue takes our format, whatever the hardware's.
        if (subsystemStarted_) device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    }
    if (device_ == 0) {
        files_.noDevice(SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::busy() {
    if (device_ == 0) return false;
    if (SDL_GetQueuedAudioSize(device_) > 0) return true;
    if (queuedSinceTrim_) {
        // SDL keeps the drained queue's buffers for reuse; a long sound's are given back.
        SDL_ClearQueuedAudio(device_);
        queuedSinceTrim_ = false;
    }
    return false;
}

void SdlAudio::stopAll() {
    if (device_ == 0) return;
    SDL_ClearQueuedAudio(device_);
    queuedSinceTrim_ = false;
}

void SdlAudio::start(std::string_view name) {
    if (const std::optional<std::string> path = files_.find(name)) playFile(*path);
}

void SdlAudio::playFile(const std::string& path) {
    if (device_ == 0) return;
    const Sound* sound = load(path);
    if (!sound || sound->samples.empty()) return;
    if (SDL_QueueAudio(device_, sound->samples.data(), static_cast<Uint32>(sound->samples.size())) == 0)
        queuedSinceTrim_ = true;
}

// Opened without blocking and checked on the open descriptor, so a FIFO or device put in a
// sound's place can neither hang the game nor slip in between the lookup and the read. An
// unchanged file is not read again: the decoded, converted samples are kept.
const SdlAudio::Sound* SdlAudio::load(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        forget(path);
        files_.cannotPlay(path, std::strerror(err));
        return nullptr;
    }
    struct stat st {};
    std::string problem = ::fstat(fd, &st) == 0 ? fileProblem(st) : std::strerror(errno);
    if (!problem.empty()) {
        ::close(fd);
        forget(path);
        files_.cannotPlay(path, problem);
        return nullptr;
    }
    Sound sound{{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}, {}};
    if (auto it = sounds_.find(path); it != sounds_.end() && it->second.key == sound.key) {
        ::close(fd);
        return &it->second;
    }

    std::vector<unsigned char> bytes(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    ++decodes_;
    problem = wavProblem(bytes.data(), got);
    if (problem.empty()) problem = decode(bytes, got, sound.samples);
    if (!problem.empty()) {
        sound.samples.clear();
        files_.cannotPlay(path, problem);
    }
    return keep(path, std::move(sound));
}

// Decodes with SDL's loader and converts to the queue's format; returns what went wrong.
std::string SdlAudio::decode(const std::vector<unsigned char>& bytes, size_t size, std::vector<uint8_t>& samples) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(size));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return std::string("not playable: ") + SDL_GetError();

    std::string problem;
    const size_t frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    const double seconds = frameBytes ? static_cast<double>(length / frameBytes) / spec.freq : 0;
    const double converted = std::ceil(seconds * kAudioRate) * kFrameBytes;
    if (length == 0 || frameBytes == 0) {
        problem = "no sound data";
    } else if (converted > static_cast<double>(kMaxSoundBytes)) {
        problem = "too long: " + secondsText(seconds) + ", at most " +
                  secondsText(static_cast<double>(kMaxSoundBytes) / kFrameBytes / kAudioRate);
    } else if (spec.format == kAudioFormat && spec.channels == kAudioChannels && spec.freq == kAudioRate) {
        samples.assign(buffer, buffer + length);
    } else {
        // One conversion of the whole sound: exact in length, unlike a stream's flush.
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, kAudioFormat, kAudioChannels,
                              kAudioRate) < 0) {
            problem = std::string("cannot convert: ") + SDL_GetError();
        } else if (static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult) > INT_MAX) {
            problem = "too long to convert";
        } else {
            samples.assign(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult), 0);
            std::memcpy(samples.data(), buffer, length);
            cvt.buf = samples.data();
            cvt.len = static_cast<int>(length);
            if (SDL_ConvertAudio(&cvt) == 0 && cvt.len_cvt > 0) {
                samples.resize(static_cast<size_t>(cvt.len_cvt));
                samples.shrink_to_fit();
            } else {
                problem = std::string("cannot convert: ") + SDL_GetError();
            }
        }
    }
    SDL_FreeWAV(buffer);
    return problem;
}

// The entry for a path is replaced when its file changes. Past the budget the others go:
// ours take 140 KB in all, so only someone's long replacements ever reach it.
const SdlAudio::Sound* SdlAudio::keep(const std::string& path, Sound sound) {
    forget(path);
    if (cachedBytes_ + sound.samples.size() > kMaxSoundBytes) {
        sounds_.clear();
        cachedBytes_ = 0;
    }
    cachedBytes_ += sound.samples.size();
    return &(sounds_[path] = std::move(sound));
}

void SdlAudio::forget(const std::string& path) {
    if (auto it = sounds_.find(path); it != sounds_.end()) {
        cachedBytes_ -= it->second.samples.size();
        sounds_.erase(it);
    }
}

}  // namespace br
