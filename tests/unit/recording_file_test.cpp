// Where a recording goes, and how it ends: a file another game records to is refused and
// left whole; a pipe nobody reads is refused at once; a reader that goes away or falls
// behind never kills the game or freezes it, and one that keeps up misses no line.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>

#include "shell/script/recorder.h"
#include "shell/script/sim_script.h"
#include "tests/support/temp_dir.h"

namespace br {
namespace {

namespace fs = std::filesystem;

using br::test_support::readFile;

struct TempDir : br::test_support::TempDir {
    TempDir() : br::test_support::TempDir("beachrally-rec") {}
};

std::string readAll(int fd) {
    std::string out;
    char buf[65536];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    return out;
}

const std::string kHeader = std::string(sim::kRecordingHeader) + "\n";

TEST(RecordingFile, StartsWithTheLineThatNamesItsVersion) {
    TempDir dir;
    std::string error;
    {
        auto recorder = Recorder::open(dir / "a.sim", error);
        ASSERT_TRUE(recorder) << error;
        recorder->key(true, 32);
    }
    EXPECT_EQ(readFile(dir / "a.sim"), kHeader + "key down 32\n");
    EXPECT_EQ(sim::recordingVersion(sim::kRecordingHeader), 2);
}

TEST(RecordingFile, AFileAnotherGameRecordsToIsRefusedAndLeftWhole) {
    TempDir dir;
    const std::string path = dir / "shared.sim";
    std::string error;
    auto first = Recorder::open(path, error);
    ASSERT_TRUE(first) << error;
    first->key(true, 32);
    first->pass(Recorder::kDriverWidth);
    const std::string before = readFile(path);
    ASSERT_EQ(before, kHeader + "key down 32\nanim\n");

    EXPECT_EQ(Recorder::open(path, error), nullptr);
    EXPECT_EQ(error, "cannot write the recording " + path + ": another game is recording to it");
    EXPECT_EQ(readFile(path), before);  // not emptied by the refused game

    first->key(false, 32);
    first.reset();
    EXPECT_EQ(readFile(path), before + "key up 32\n");
    // Once the first game has ended, a new recording has the file, from its start.
    auto second = Recorder::open(path, error);
    ASSERT_TRUE(second) << error;
    second.reset();
    EXPECT_EQ(readFile(path), kHeader);
}

TEST(RecordingFile, APipeNobodyReadsIsRefusedAtOnce) {
    TempDir dir;
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Recorder::open(fifo, error), nullptr);
    // Not a speed goal: a refusal that waited for a reader would wait for ever.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(error, "cannot write the recording " + fifo + ": no program is reading this pipe (start the reader first)");
}

// A pipe with a reader that has not read anything yet; the recorder writes into it.
struct ReadPipe {
    TempDir dir;
    std::string path = dir / "pipe";
    int reader = -1;
    std::unique_ptr<Recorder> recorder;
    ReadPipe() {
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        std::string error;
        recorder = Recorder::open(path, error);
        EXPECT_TRUE(recorder) << error;
        ::fcntl(reader, F_SETFL, 0);  // the reader's reads wait for what comes
    }
    ~ReadPipe() {
        recorder.reset();
        if (reader >= 0) ::close(reader);
    }
};

TEST(RecordingFile, AReaderThatGoesAwayEndsTheRecordingInOneLineAndTheGameLivesOn) {
    ReadPipe pipe;
    pipe.recorder->key(true, 32);
    char got[256] = {};
    ASSERT_EQ(::read(pipe.reader, got, sizeof got), static_cast<ssize_t>(kHeader.size() + 12));
    ::close(pipe.reader);
    pipe.reader = -1;
    // Without the recorder's care the first write below would end this process (SIGPIPE).
    testing::internal::CaptureStderr();
    pipe.recorder->key(false, 32);
    pipe.recorder->pass(Recorder::kDriverWidth);
    pipe.recorder->closing(MatchState{}, Scene{}, 0, 0, {});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "beachrally: the recording stopped: nothing reads it any more; the game goes on without it\n");
}

TEST(RecordingFile, AReaderThatFallsBehindMissesNoLine) {
    ReadPipe pipe;
    // Far more than a pipe holds (64 KiB), written while nobody reads: none of it blocks.
    constexpr int kPasses = 40000;
    testing::internal::CaptureStderr();
    for (int i = 0; i < kPasses; ++i) pipe.recorder->pass(Recorder::kDriverWidth);
    std::string got;
    std::thread reader([&] { got = readAll(pipe.reader); });
    pipe.recorder->closing(MatchState{}, Scene{}, 0, 0, {});
    pipe.recorder.reset();  // the end of the file for the reader
    reader.join();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    std::string anims;
    for (int i = 0; i < kPasses; ++i) anims += "anim\n";
    ASSERT_EQ(got.rfind(kHeader + anims + "set FrameStart 0\nprint\n# {", 0), 0u) << got.substr(0, 200);
    EXPECT_EQ(got.back(), '\n');
}

TEST(RecordingFile, AReaderThatTakesNothingIsGivenUpAfterAMebibyteAndTheGameGoesOn) {
    ReadPipe pipe;
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 300000; ++i) pipe.recorder->pass(Recorder::kDriverWidth);  // 1.5 MB
    pipe.recorder->closing(MatchState{}, Scene{}, 0, 0, {});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::regex_match(said, std::regex("beachrally: the recording stopped: its reader has left "
                                                  "10[0-9][0-9] KiB unread; the game goes on without it\n")))
        << said;
    // The end found nothing left to wait for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(Recorder::kLastLinesWaitMs));
}

TEST(RecordingFile, TheLastLinesWaitForASlowReaderOnlyAWhile) {
    ReadPipe pipe;
    for (int i = 0; i < 20000; ++i) pipe.recorder->pass(Recorder::kDriverWidth);  // more than the pipe holds
    testing::internal::CaptureStderr();
    pipe.recorder->closing(MatchState{}, Scene{}, 0, 0, {});
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind(
                  "beachrally: the recording stopped: its reader did not take the last ", 0),
              0u);
}

}  // namespace
}  // namespace br
