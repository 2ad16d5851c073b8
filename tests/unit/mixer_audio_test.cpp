// The real SDL2_mixer output, through SDL's disk audio driver: what we play must arrive in
// the output file sample for sample, and a damaged WAV or a FIFO must play nothing.
#include "shell/sdl/mixer_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void put16(std::string& s, uint16_t v) { s.append({char(v & 0xFF), char(v >> 8)}); }
void put32(std::string& s, uint32_t v) { put16(s, v & 0xFFFF); put16(s, v >> 16); }

// 16-bit stereo PCM at 44100 Hz, the output format, so no conversion touches the samples.
// claimedBytes lets a test write a header that promises more data than follows.
std::string wav(const std::vector<int16_t>& samples, uint32_t claimedBytes = 0) {
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    const uint32_t claimed = claimedBytes ? claimedBytes : bytes;
    std::string s = "RIFF";
    put32(s, 36 + claimed);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);          // PCM
    put16(s, 2);          // channels
    put32(s, 44100);
    put32(s, 44100 * 4);  // bytes a second
    put16(s, 4);          // bytes a frame
    put16(s, 16);
    s += "data";
    put32(s, claimed);
    for (int16_t v : samples) put16(s, static_cast<uint16_t>(v));
    return s;
}

class MixerAudioDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The disk driver is chosen when the audio subsystem starts, so it must not be running.
        ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "audio already started by an earlier test";
        char pattern[] = "/tmp/br_mixer_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output().c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
    }
    void TearDown() override {
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::remove_all(dir_);
    }
    std::string output() const { return (dir_ / "out.raw").string(); }
    std::string write(const std::string& name, const std::string& content) const {
        std::ofstream(dir_ / name, std::ios::binary) << content;
        return (dir_ / name).string();
    }
    std::string readOutput() const {
        std::ifstream in(output(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Waits until the mixer has handed every sample to the device; a bound only guards
    // against a hang, it is never reached when things work.
    static bool waitUntilQuiet(br::MixerAudio& audio) {
        for (int i = 0; i < 2000 && audio.busy(); ++i) SDL_Delay(5);
        return !audio.busy();
    }

    fs::path dir_;
};

}  // namespace

TEST_F(MixerAudioDisk, PlayedSamplesReachTheDevice) {
    std::vector<int16_t> samples;
    for (int i = 0; i < 3000; ++i) {
        samples.push_back(static_cast<int16_t>(1000 + 7 * i));     // left
        samples.push_back(static_cast<int16_t>(-2000 - 5 * i));    // right
    }
    const std::string path = write("tone.wav", wav(samples));
    {
        br::MixerAudio audio;
        ASSERT_TRUE(audio.open());
        audio.start(path);
        EXPECT_TRUE(audio.busy());
        ASSERT_TRUE(waitUntilQuiet(audio));
        audio.reap();
    }  // closing the device writes out the last buffer
    const std::string expected = wav(samples).substr(44);
    const std::string played = readOutput();
    EXPECT_NE(played.find(expected), std::string::npos) << "output has " << played.size() << " bytes";
}

TEST_F(MixerAudioDisk, StopAllSilencesAtOnce) {
    std::vector<int16_t> samples(44100 * 2 * 2, 1234);  // two seconds
    const std::string path = write("long.wav", wav(samples));
    br::MixerAudio audio;
    ASSERT_TRUE(audio.open());
    audio.start(path);
    EXPECT_TRUE(audio.busy());
    audio.stopAll();
    EXPECT_FALSE(audio.busy());
}

TEST_F(MixerAudioDisk, DamagedOrSpecialFilesPlayNothing) {
    std::vector<int16_t> samples(200, 500);
    const std::string truncated = write("truncated.wav", wav(samples, 8000));
    const std::string notWav = write("text.wav", std::string(100, 'a'));
    const std::string fifo = (dir_ / "fifo.wav").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    br::MixerAudio audio;
    ASSERT_TRUE(audio.open());
    for (const std::string& path : {truncated, notWav, fifo, (dir_ / "missing.wav").string(), dir_.string()}) {
        audio.start(path);  // the FIFO has no writer: opening must not wait for one
        EXPECT_FALSE(audio.busy()) << path;
    }
}
