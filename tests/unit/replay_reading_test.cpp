// --replay reads as it checks: only the lines that play are kept, nothing past the first
// bad line is read, and a pipe is read without waiting for a writer that may never come.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "shell/desktop/replay_file.h"
#include "shell/script/script_reader.h"
#include "shell/script/sim_script.h"
#include "shell/script/window_replay.h"
#include "tests/support/script_text.h"

namespace br {
namespace {

namespace fs = std::filesystem;

const std::string kHeader = std::string(sim::kRecordingHeader) + "\n";

TEST(WindowReplay, KeepsOnlyTheLinesThatPlay) {
    std::string kept;
    const std::string script = kHeader + "# a note\n\nkey down 32\n  step 3\nanim\nprint\n# {}\n";
    EXPECT_TRUE(sim::checkScript(sim::ScriptText(script).file(), "beachrally", &kept));
    EXPECT_EQ(kept, "key down 32\n  step 3\nanim\nprint\n");
}

TEST(WindowReplay, ReadsNoFurtherThanTheFirstBadLine) {
    std::string error;
    std::FILE* zeros = sim::openScript("/dev/zero", error);
    ASSERT_NE(zeros, nullptr) << error;
    std::string kept;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(sim::checkScript(zeros, "beachrally", &kept));
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("beachrally: line 1: line longer than 4096 bytes: ", 0), 0u);
    EXPECT_LT(std::ftell(zeros), 65536);  // the line, and what stdio read ahead of it
    EXPECT_EQ(kept, "");
    std::fclose(zeros);
}

TEST(WindowReplay, APipeNobodyWritesToIsRefusedAndOneWithAWriterIsRead) {
    std::string pattern = (fs::temp_directory_path() / "beachrally-replay-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    const std::string fifo = (dir / "pipe").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string kept;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(sim::readReplay(fifo, kept, "beachrally"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "beachrally: cannot read " + fifo + ": no program is writing to this pipe (start the writer first)\n");

    std::thread writer([&] {
        std::ofstream out(fifo);  // waits for the reader
        out << kHeader << "key down 32\nstep 2\n";
    });
    // The writer may not have opened its end yet: then the pipe is refused, as above.
    bool read = false;
    for (int attempt = 0; attempt < 500 && !read; ++attempt) {
        testing::internal::CaptureStderr();
        read = sim::readReplay(fifo, kept, "beachrally");
        testing::internal::GetCapturedStderr();
        if (!read) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    writer.join();
    EXPECT_TRUE(read);
    EXPECT_EQ(kept, "key down 32\nstep 2\n");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace br
