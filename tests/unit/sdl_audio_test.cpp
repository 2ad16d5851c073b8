// The real audio output, through SDL's disk audio driver: what we play must arrive in the
// output file sample for sample, an unchanged file is decoded once, and a damaged WAV, a
// FIFO or anything else that is no sound plays nothing and says why.
#include "shell/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/unit/wav_file.h"

namespace fs = std::filesystem;
using br::testing::samples16;
using br::testing::wavFile;

namespace {

// The queue's own format, so no conversion touches the samples.
const br::testing::WavFormat kDeviceFormat{br::kAudioChannels, br::kAudioRate, 16};

std::vector<int16_t> ramp(int count, int from, int step) {
    std::vector<int16_t> samples;
    for (int i = 0; i < count; ++i) samples.push_back(static_cast<int16_t>(from + step * i));
    return samples;
}

class SdlAudioDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The disk driver is chosen when the audio subsystem starts, so it must not be running.
        ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "audio already started by an earlier test";
        char pattern[] = "/tmp/br_audio_XXXXXX";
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
    // Waits until every queued sample has gone to the device; a bound only guards against
    // a hang, it is never reached when things work.
    static bool waitUntilQuiet(br::SdlAudio& audio) {
        for (int i = 0; i < 2000 && audio.busy(); ++i) SDL_Delay(5);
        return !audio.busy();
    }

    fs::path dir_;
};

}  // namespace

TEST_F(SdlAudioDisk, PlayedSamplesReachTheDevice) {
    const std::string samples = samples16(ramp(6000, -9000, 3));
    const std::string path = write("tone.wav", wavFile(kDeviceFormat, samples));
    {
        br::SdlAudio audio("");
        audio.openDevice();
        ASSERT_TRUE(audio.open());
        audio.playFile(path);
        EXPECT_TRUE(audio.busy());
        ASSERT_TRUE(waitUntilQuiet(audio));
    }  // closing the device writes out the last buffer
    const std::string played = readOutput();
    EXPECT_NE(played.find(samples), std::string::npos) << "output has " << played.size() << " bytes";
}

// 44100 Hz stereo 8-bit in, the queue's 22050 Hz mono 16-bit out: half the frames, the
// channels mixed, the level kept.
TEST_F(SdlAudioDisk, ASoundInAnotherFormatIsConvertedToTheDevices) {
    std::string frames;
    for (int i = 0; i < 44100; ++i) frames += "\xa0\xa0";  // a steady level of 32/128
    const std::string path = write("stereo.wav", wavFile({2, 44100, 8}, frames));
    {
        br::SdlAudio audio("");
        audio.openDevice();
        ASSERT_TRUE(audio.open());
        audio.playFile(path);
        ASSERT_TRUE(waitUntilQuiet(audio));
    }
    const std::string played = readOutput();
    std::vector<int16_t> out(played.size() / 2);
    std::memcpy(out.data(), played.data(), out.size() * 2);
    int steady = 0;
    for (int16_t v : out) steady += (v >= 8192 - 64 && v <= 8192 + 64);
    EXPECT_GE(steady, 22050 - 100);
    EXPECT_LE(steady, 22050 + 100);
}

TEST_F(SdlAudioDisk, StopAllSilencesAtOnce) {
    const std::string path = write("long.wav", wavFile(kDeviceFormat, samples16(std::vector<int16_t>(br::kAudioRate * 2, 1234))));
    br::SdlAudio audio("");
    audio.openDevice();
    ASSERT_TRUE(audio.open());
    audio.playFile(path);
    EXPECT_TRUE(audio.busy());
    audio.stopAll();
    EXPECT_FALSE(audio.busy());
}

// The lookup is made at every request; the decoding only when the file is new or changed.
TEST_F(SdlAudioDisk, AnUnchangedFileIsDecodedOnceAndAChangedOneAgain) {
    const std::string first = samples16(ramp(3000, 100, 7));
    const std::string second = samples16(ramp(3000, -100, -5));
    const std::string third = samples16(ramp(2000, 4000, 11));
    const std::string path = write("shot.wav", wavFile(kDeviceFormat, first));
    {
        br::SdlAudio audio("");
        audio.openDevice();
        ASSERT_TRUE(audio.open());
        for (int i = 0; i < 3; ++i) {
            audio.playFile(path);
            ASSERT_TRUE(waitUntilQuiet(audio));
        }
        EXPECT_EQ(audio.decodes(), 1u);

        // Replaced the way an editor saves: a new file renamed over the old one.
        const std::string staged = write("staged.wav", wavFile(kDeviceFormat, second));
        fs::rename(staged, path);
        audio.playFile(path);
        ASSERT_TRUE(waitUntilQuiet(audio));
        EXPECT_EQ(audio.decodes(), 2u);

        // Rewritten in place, a different length.
        write("shot.wav", wavFile(kDeviceFormat, third));
        audio.playFile(path);
        ASSERT_TRUE(waitUntilQuiet(audio));
        EXPECT_EQ(audio.decodes(), 3u);

        // Removed: silence, however well the sound was known.
        fs::remove(path);
        audio.playFile(path);
        EXPECT_FALSE(audio.busy());
    }
    const std::string played = readOutput();
    const size_t a = played.find(first), b = played.find(second), c = played.find(third);
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    ASSERT_NE(c, std::string::npos);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
}

// Long replacements cannot pile up: past the budget, the sounds kept before are let go and
// read again when next asked for.
TEST_F(SdlAudioDisk, TheKeptSoundsStayWithinTheirBudget) {
    const size_t bytes = br::kMaxSoundBytes * 5 / 8;  // two of them do not fit together
    const std::string a = write("a.wav", wavFile(kDeviceFormat, std::string(bytes, '\1')));
    const std::string b = write("b.wav", wavFile(kDeviceFormat, std::string(bytes, '\2')));
    br::SdlAudio audio("");
    audio.openDevice();
    ASSERT_TRUE(audio.open());
    for (const std::string& path : {a, a, b, b, a}) {
        audio.playFile(path);
        EXPECT_TRUE(audio.busy()) << path;
        audio.stopAll();
    }
    EXPECT_EQ(audio.decodes(), 3u);  // a, b, then a again
}

// Every way a file of a sound's name can fail to be a sound: silent, and one line that
// says what is wrong with it.
TEST_F(SdlAudioDisk, BrokenFilesPlayNothingAndSayWhy) {
    const std::string good = samples16(std::vector<int16_t>(400, 500));
    const std::string wav = wavFile(kDeviceFormat, good);
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* says;
    };
    auto bytes = [](std::string content) {
        return [content](const fs::path& p) { std::ofstream(p, std::ios::binary) << content; };
    };
    const std::vector<Case> cases = {
        {"empty", bytes(""), "(empty)"},
        {"truncated", bytes(wav.substr(0, 300)), "(truncated: the sound data claims 800 bytes, the file holds 256)"},
        {"header cut off", bytes(wav.substr(0, 30)), "(truncated: the format chunk is cut off)"},
        {"lying header", bytes(wavFile(kDeviceFormat, good, 0x7FFFFFFF)), "(truncated: the sound data claims 2147483647 bytes, the file holds 800)"},
        {"huge", [](const fs::path& p) { std::ofstream(p).close(); fs::resize_file(p, 1LL << 30); },
         "(too big (1073741824 bytes, at most 16 MiB))"},
        {"directory", [](const fs::path& p) { fs::create_directory(p); }, "(a directory)"},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "(a FIFO)"},
        {"1 Hz", bytes(wavFile({1, 1, 8}, std::string(512, '\x80'))), "(sample rate 1 Hz out of range (1000 to 384000 Hz))"},
        {"9 channels", bytes(wavFile({9, 22050, 16}, std::string(9 * 2 * 100, '\0'))), "(9 channels out of range (1 to 8))"},
        {"not a WAV", bytes("this is not a sound\n"), "(not a WAV file)"},
        {"400 s", bytes(wavFile({1, 1000, 8}, std::string(400000, '\x80'))), "(too long: 400 s, at most 380 s)"},
        {"missing", [](const fs::path&) {}, "(No such file or directory)"},
        {"unknown encoding", bytes([&] { std::string w = wav; w[20] = 0x55; return w; }()), "(not playable: "},
    };
    br::SdlAudio audio("");
    audio.openDevice();
    ASSERT_TRUE(audio.open());
    for (const Case& c : cases) {
        const fs::path p = dir_ / (std::string(c.what) + ".wav");
        c.make(p);
        ::testing::internal::CaptureStderr();
        audio.playFile(p.string());  // the FIFO has no writer: opening must not wait for one
        audio.playFile(p.string());  // said once
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(audio.busy()) << c.what;
        EXPECT_EQ(said.rfind("beachrally: cannot play " + p.string() + " " + c.says, 0), 0u) << c.what << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
    }
}

TEST(WavProblem, SaysWhatIsWrongWithTheBytes) {
    using br::testing::WavFormat;
    const std::string pcm = samples16(std::vector<int16_t>(100, 7));
    const std::string wav = wavFile({1, 22050, 16}, pcm);
    auto withChunkBeforeData = [&](const std::string& id, uint32_t length, const std::string& body) {
        std::string w = wav.substr(0, 36) + id;
        br::testing::putLe32(w, length);
        return w + body + wav.substr(36);
    };
    struct Case {
        std::string bytes;
        std::string says;
    } cases[] = {
        {wav, ""},
        {wavFile({8, 384000, 16}, pcm), ""},
        {wavFile({1, 1000, 8}, "\x80"), ""},
        {withChunkBeforeData("LIST", 3, std::string("abc\0", 4)), ""},  // padded to an even length
        {"", "not a WAV file"},
        {"RIFF\x10\0\0\0WAVX", "not a WAV file"},
        {wav.substr(0, 12), "no format chunk"},
        {wav.substr(0, 16), "truncated: a chunk header is cut off"},
        {wav.substr(0, 36), "no sound data: no data chunk after the format"},
        {wav.substr(0, 40), "truncated: a chunk header is cut off"},
        {wav.substr(0, 44 + 99), "truncated: the sound data claims 200 bytes, the file holds 99"},
        {wavFile({1, 22050, 16}, ""), "no sound data: the data chunk is empty"},
        {wavFile({1, 999, 16}, pcm), "sample rate 999 Hz out of range (1000 to 384000 Hz)"},
        {wavFile({1, 384001, 16}, pcm), "sample rate 384001 Hz out of range (1000 to 384000 Hz)"},
        {wavFile({0, 22050, 16}, pcm), "0 channels out of range (1 to 8)"},
        {wavFile({9, 22050, 16}, pcm), "9 channels out of range (1 to 8)"},
        {withChunkBeforeData("LIST", 1000, "abc"), "truncated: a chunk claims more bytes than the file holds"},
        {[&] { std::string w = wav; w[16] = 14; return w; }(), "damaged: a format chunk of 14 bytes"},
    };
    for (const Case& c : cases) {
        const auto* data = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(br::wavProblem(data, c.bytes.size()), c.says) << c.says;
    }
}
