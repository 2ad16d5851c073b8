// Sound files the fuzzer found to break the game's audio output, kept as tests. Each is a
// file of legal size that must leave the game running: played or refused, never fatal.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "shell/sdl/mixer_audio.h"

namespace {

void put16(std::string& s, uint16_t v) { s.append({char(v & 0xFF), char(v >> 8)}); }
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// 8-bit mono PCM of `bytes` silent samples at `rate` Hz.
std::string pcm8(uint32_t rate, uint32_t bytes) {
    std::string s = "RIFF";
    put32(s, 36 + bytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, 1);  // channels
    put32(s, rate);
    put32(s, rate);  // bytes a second
    put16(s, 1);     // bytes a frame
    put16(s, 8);
    s += "data";
    put32(s, bytes);
    s.append(bytes, '\x80');
    return s;
}

class SoundFileRegressions : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        char pattern[] = "/tmp/br_sound_regress_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::remove(path().c_str());
        rmdir(dir_.c_str());
    }
    std::string path() const { return dir_ + "/sound.wav"; }
    void write(const std::string& bytes) { std::ofstream(path(), std::ios::binary) << bytes; }

    std::string dir_;
};

// A sample rate of 1 Hz asks the converter to stretch every byte 44100-fold and more: half
// a megabyte of file became a request for about 90 GB, and the allocation failure escaped
// from the cue.
TEST_F(SoundFileRegressions, ATinySampleRateNeitherThrowsNorExhaustsMemory) {
    write(pcm8(1, 512 * 1024));
    br::MixerAudio audio;
    ASSERT_TRUE(audio.open());
    EXPECT_NO_THROW(audio.start(path()));
    audio.stopAll();
}

}  // namespace
