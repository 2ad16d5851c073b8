// The WAV check every file-playing output shares tells where a good file's format and
// samples are, past any chunk before them (what it refuses, and why, sdl_audio_test shows).
#include "shell/sound/wav_check.h"

#include <gtest/gtest.h>

#include "tests/unit/wav_file.h"

namespace br {
namespace {

const unsigned char* bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

TEST(WavCheck, AGoodFileSaysWhereItsFormatAndSamplesAre) {
    const std::string data = testing::samples16({1, -2, 3, -4, 5});
    const std::string plain = testing::wavFile({1, 22050, 16}, data);
    WavParts parts;
    ASSERT_EQ(wavProblem(bytes(plain), plain.size(), &parts), "");
    EXPECT_EQ(parts.formatAt, 20u);
    EXPECT_EQ(parts.formatBytes, 16u);
    EXPECT_EQ(parts.dataAt, 44u);
    EXPECT_EQ(parts.dataBytes, 10u);
    EXPECT_EQ(plain.substr(parts.dataAt, parts.dataBytes), data);

    // An odd-sized chunk before the format is passed over with its pad byte.
    std::string listed = plain.substr(0, 12) + "LIST";
    testing::putLe32(listed, 3);
    listed += std::string("abc") + '\0' + plain.substr(12);
    ASSERT_EQ(wavProblem(bytes(listed), listed.size(), &parts), "");
    EXPECT_EQ(parts.formatAt, 32u);
    EXPECT_EQ(parts.dataAt, 56u);
    EXPECT_EQ(listed.substr(parts.dataAt, parts.dataBytes), data);
}

TEST(WavCheck, ARefusedFileLeavesThePartsAlone) {
    const std::string cut = testing::wavFile({1, 22050, 16}, testing::samples16({1, 2}), 400);
    WavParts parts{1, 2, 3, 4};
    EXPECT_EQ(wavProblem(bytes(cut), cut.size(), &parts), "truncated: the sound data claims 400 bytes, the file holds 4");
    EXPECT_EQ(parts.formatAt, 1u);
    EXPECT_EQ(parts.dataBytes, 4u);
}

}  // namespace
}  // namespace br
