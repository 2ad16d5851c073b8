// Fuzz target: any bytes as a sound file, played through the game's own audio output: read
// from disk, checked by our own reading of the chunks, decoded by SDL's WAV loader and
// converted to the device's format exactly as a cue does it. The dummy audio driver stands
// in for a sound card. The file is rewritten for every input.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "shell/sdl/sdl_audio.h"

namespace {

std::unique_ptr<br::SdlAudio> audio;
long long inputs = 0;
std::string soundPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/beachrally-fuzz-XXXXXX";
    if (!mkdtemp(dir.data())) {
        std::perror("fuzz_wav: mkdtemp");
        std::abort();
    }
    soundPath = dir + "/sound.wav";
    audio = std::make_unique<br::SdlAudio>("");
    audio->openDevice();
    if (!audio->open()) {
        std::fprintf(stderr, "fuzz_wav: the dummy audio device did not open\n");
        std::abort();
    }
    // The directory goes when the run ends, however it ends.
    static const struct Cleanup {
        std::string file, dir;
        ~Cleanup() {
            std::remove(file.c_str());
            rmdir(dir.c_str());
        }
    } cleanup{soundPath, dir};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(soundPath.c_str(), "wb");
    if (!f) std::abort();
    if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    // Inputs come faster than the file system's clock ticks: a time of its own for each, so
    // the output never takes one for the unchanged file it has already decoded.
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(++inputs), 0}};
    if (std::fflush(f) != 0 || ::futimens(fileno(f), times) != 0) std::abort();
    std::fclose(f);
    audio->playFile(soundPath);
    audio->stopAll();  // the next input must not queue behind this one
    return 0;
}
