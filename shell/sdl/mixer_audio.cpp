#include "shell/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>

#include "shell/sdl/quiet_stderr.h"

namespace br {

MixerAudio::MixerAudio() {
    // A damaged or lying WAV is refused whole rather than played in part.
    // Set over any environment variable of the same name: the game takes no configuration.
    SDL_SetHintWithPriority(SDL_HINT_WAVE_TRUNCATION, "verystrict", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "force", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_WAVE_FACT_CHUNK, "strict", SDL_HINT_OVERRIDE);

    bool started = false;
    {
        QuietStderr quiet;
        subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        started = subsystemStarted_ && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    if (!started) {
        std::fprintf(stderr, "beachrally: no audio device (%s); playing silently\n", SDL_GetError());
        return;
    }
    open_ = true;
}

MixerAudio::~MixerAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (const Playing& p : playing_) Mix_FreeChunk(p.chunk);
        Mix_CloseAudio();
    }
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::busy() {
    if (!open_) return false;
    return Mix_Playing(-1) > 0;
}

void MixerAudio::stopAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    reap();
}

void MixerAudio::reap() {
    if (!open_) return;
    for (size_t i = 0; i < playing_.size();) {
        const Playing& p = playing_[i];
        if (Mix_Playing(p.channel) && Mix_GetChunk(p.channel) == p.chunk) {
            ++i;
            continue;
        }
        Mix_FreeChunk(p.chunk);
        playing_[i] = playing_.back();
        playing_.pop_back();
    }
}

void MixerAudio::reportOnce(const std::string& path, const std::string& why) {
    if (reported_.insert(path).second)
        std::fprintf(stderr, "beachrally: cannot play %s (%s); silent\n", path.c_str(), why.c_str());
}

namespace {

uint32_t le32(const unsigned char* p) {
    return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// The format chunk's rate and channels, checked before the mixer sees the file: the mixer
// converts every sound to the device's rate, so a file claiming 1 Hz would be stretched
// into gigabytes (or seconds of stalled play) before it was refused.
bool saneFormat(const unsigned char* data, size_t size) {
    size_t at = 12;
    while (at + 8 <= size) {
        const uint32_t length = le32(data + at + 4);
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            if (length < 16 || at + 8 + 16 > size) return false;
            const unsigned channels = data[at + 10] | (unsigned{data[at + 11]} << 8);
            const uint32_t rate = le32(data + at + 12);
            return channels >= 1 && channels <= 8 && rate >= 1000 && rate <= 384000;
        }
        at += 8 + static_cast<size_t>(length) + (length & 1);
    }
    return false;
}

}  // namespace

// Reads the whole file before decoding. Opened without blocking and checked on the open
// descriptor, so a FIFO or device put in a sound's place can neither hang the game nor
// slip in between the lookup and the read.
Mix_Chunk* MixerAudio::load(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reportOnce(path, std::strerror(errno));
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
        st.st_size > kMaxSoundFileBytes) {
        ::close(fd);
        reportOnce(path, "not a regular file of a sane size");
        return nullptr;
    }
    buffer_.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < buffer_.size()) {
        const ssize_t n = ::read(fd, buffer_.data() + got, buffer_.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got < 12 || std::memcmp(buffer_.data(), "RIFF", 4) != 0 ||
        std::memcmp(buffer_.data() + 8, "WAVE", 4) != 0) {
        reportOnce(path, "not a WAV file");
        return nullptr;
    }
    if (!saneFormat(buffer_.data(), got)) {
        reportOnce(path, "sample rate or channel count out of range");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(buffer_.data(), static_cast<int>(got));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) reportOnce(path, Mix_GetError());
    return chunk;
}

void MixerAudio::start(const std::string& path) {
    if (!open_) return;
    reap();
    Mix_Chunk* chunk = load(path);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        Mix_FreeChunk(chunk);
        return;
    }
    playing_.push_back({channel, chunk});
}

}  // namespace br
