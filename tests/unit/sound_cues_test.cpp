// The two sound requests and the lookup of sound files.
#include "shell/sound_cues.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct RecordingOutput final : br::AudioOutput {
    bool playing = false;
    std::vector<std::string> calls;
    bool busy() override { return playing; }
    void stopAll() override {
        calls.push_back("stop");
        playing = false;
    }
    void start(const std::string& path) override {
        calls.push_back("start " + path);
        playing = true;
    }
};

void writeFile(const fs::path& p, size_t bytes) {
    std::ofstream out(p, std::ios::binary);
    out << std::string(bytes, 'x');
}

// A scratch tree: work/ is the working directory during the test, data/ the installed one.
class SoundFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/br_sound_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::create_directory(work());
        fs::create_directory(data());
        previous_ = fs::current_path();
        fs::current_path(work());
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    fs::path work() const { return root_ / "work"; }
    fs::path data() const { return root_ / "data"; }
    std::optional<std::string> find(std::string_view name) const { return br::findSound(name, data().string()); }

    fs::path root_;
    fs::path previous_;
};

}  // namespace

TEST(SoundCues, EffectPlaysOnlyWhenNothingPlays) {
    // The requests go through the real lookup, so the sounds are real files.
    char dir[] = "/tmp/br_cue_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    writeFile(fs::path(dir) / "shot.wav", 10);
    writeFile(fs::path(dir) / "net.wav", 10);
    RecordingOutput out;
    br::SoundCues cues(out, dir);
    const std::string shot = std::string(dir) + "/shot.wav";
    const std::string net = std::string(dir) + "/net.wav";

    cues.playEffect("net.wav");    // idle: starts
    cues.playEffect("shot.wav");   // net.wav still playing: dropped, no stop
    out.playing = false;              // net.wav ended
    cues.playEffect("shot.wav");   // starts
    EXPECT_EQ(out.calls, (std::vector<std::string>{"start " + net, "start " + shot}));
    fs::remove_all(dir);
}

TEST(SoundCues, FanfareStopsWhateverPlaysThenStarts) {
    char dir[] = "/tmp/br_cue_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    writeFile(fs::path(dir) / "drop.wav", 10);
    writeFile(fs::path(dir) / "win.wav", 10);
    RecordingOutput out;
    br::SoundCues cues(out, dir);
    cues.playEffect("drop.wav");
    cues.playFanfare("win.wav");
    const std::string d(dir);
    EXPECT_EQ(out.calls, (std::vector<std::string>{"start " + d + "/drop.wav", "stop", "start " + d + "/win.wav"}));
    fs::remove_all(dir);
}

TEST(SoundCues, MissingFileIsSilenceButStillStopsForAFanfare) {
    RecordingOutput out;
    out.playing = true;
    br::SoundCues cues(out, "/nonexistent");
    cues.playEffect("no_such_sound.wav");
    cues.playFanfare("no_such_sound.wav");
    EXPECT_EQ(out.calls, (std::vector<std::string>{"stop"}));
}

TEST_F(SoundFiles, WorkingDirectoryComesBeforeDataDirectory) {
    writeFile(data() / "shot.wav", 10);
    EXPECT_EQ(find("shot.wav"), (data() / "shot.wav").string());
    writeFile(work() / "shot.wav", 10);
    EXPECT_EQ(find("shot.wav"), "shot.wav");
    EXPECT_EQ(find("zuru.wav"), std::nullopt);
    EXPECT_EQ(br::findSound("shot.wav", ""), "shot.wav");
}

TEST_F(SoundFiles, OnlyBareNamesAreLookedUp) {
    fs::create_directory(work() / "sub");
    writeFile(work() / "sub" / "shot.wav", 10);
    writeFile(root_ / "shot.wav", 10);
    for (const char* name : {"sub/shot.wav", "../shot.wav", "/etc/passwd", "", ".", ".."})
        EXPECT_EQ(find(name), std::nullopt) << name;
}

TEST_F(SoundFiles, OnlyRegularFilesOfASaneSizeCount) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool found;
    };
    const std::vector<Case> cases = {
        {"directory", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, false},
        {"empty file", [](const fs::path& p) { writeFile(p, 0); }, false},
        {"16 MiB + 1", [](const fs::path& p) { writeFile(p, 0); fs::resize_file(p, br::kMaxSoundFileBytes + 1); }, false},
        {"exactly 16 MiB", [](const fs::path& p) { writeFile(p, 0); fs::resize_file(p, br::kMaxSoundFileBytes); }, true},
        {"one byte", [](const fs::path& p) { writeFile(p, 1); }, true},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false},
        {"link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, false},
        {"dangling link", [](const fs::path& p) { fs::create_symlink("nowhere.wav", p); }, false},
        {"link to a sound", [&](const fs::path& p) { writeFile(work() / "real.wav", 10); fs::create_symlink("real.wav", p); }, true},
    };
    for (const Case& c : cases) {
        const fs::path p = work() / "shot.wav";
        c.make(p);
        EXPECT_EQ(find("shot.wav").has_value(), c.found) << c.what;
        fs::remove_all(p);
    }
}

TEST_F(SoundFiles, UnusableFileInWorkingDirectoryFallsBackToDataDirectory) {
    fs::create_directory(work() / "drop.wav");
    writeFile(data() / "drop.wav", 10);
    EXPECT_EQ(find("drop.wav"), (data() / "drop.wav").string());
}

// What a file in the working directory that cannot be a sound gives: the data directory's
// copy, and one line saying why, for every kind of such file.
TEST_F(SoundFiles, WhyAWorkingDirectoryFileIsPassedOver) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"directory", [](const fs::path& p) { fs::create_directory(p); }, "a directory"},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "a FIFO"},
        {"empty file", [](const fs::path& p) { writeFile(p, 0); }, "empty"},
        {"16 MiB + 1", [](const fs::path& p) { writeFile(p, 0); fs::resize_file(p, br::kMaxSoundFileBytes + 1); },
         "too big (16777217 bytes, at most 16 MiB)"},
        {"link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "a device"},
        {"dangling link", [](const fs::path& p) { fs::create_symlink("nowhere.wav", p); }, "a symbolic link to nothing"},
        {"looping link", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, "a symbolic link loop"},
        {"missing", [](const fs::path&) {}, ""},
        {"a sound", [](const fs::path& p) { writeFile(p, 10); }, ""},
    };
    writeFile(data() / "drop.wav", 10);
    for (const Case& c : cases) {
        const fs::path p = work() / "drop.wav";
        c.make(p);
        const br::SoundLookup found = br::lookUpSound("drop.wav", data().string());
        EXPECT_EQ(found.passedOver, c.why) << c.what;
        EXPECT_EQ(found.path, c.why.empty() && fs::exists(p) ? "drop.wav" : (data() / "drop.wav").string()) << c.what;

        RecordingOutput out;
        br::SoundCues cues(out, data().string());
        ::testing::internal::CaptureStderr();
        cues.playEffect("drop.wav");
        out.playing = false;
        cues.playEffect("drop.wav");
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(out.calls.size(), 2u) << c.what;
        if (c.why.empty()) {
            EXPECT_EQ(said, "") << c.what;
        } else {
            EXPECT_EQ(said, "beachrally: drop.wav in the working directory is " + c.why + "; playing " +
                                (data() / "drop.wav").string() + " instead\n") << c.what;
        }
        fs::remove_all(p);
    }
}

TEST_F(SoundFiles, NoUsableCopyAnywhereIsSilenceSaidOnce) {
    fs::create_directory(work() / "win.wav");
    RecordingOutput out;
    br::SoundCues cues(out, data().string());
    ::testing::internal::CaptureStderr();
    cues.playFanfare("win.wav");
    cues.playFanfare("win.wav");
    cues.playFanfare("lose.wav");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.calls, (std::vector<std::string>{"stop", "stop", "stop"}));
    EXPECT_EQ(said, "beachrally: win.wav in the working directory is a directory, and there is no playable copy in " +
                        data().string() + "; silent\n"
                        "beachrally: no playable sound file \"lose.wav\" in the working directory or " +
                        data().string() + "; silent\n");
}
