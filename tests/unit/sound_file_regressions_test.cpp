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

#include "shell/sdl/sdl_audio.h"
#include "tests/unit/wav_file.h"

namespace {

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
    write(br::testing::wavFile({1, 1, 8}, std::string(512 * 1024, '\x80')));
    br::SdlAudio audio("");
    audio.openDevice();
    ASSERT_TRUE(audio.open());
    EXPECT_NO_THROW(audio.playFile(path()));
    EXPECT_FALSE(audio.busy());
    audio.stopAll();
}

}  // namespace
