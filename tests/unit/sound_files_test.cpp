// Where a sound file is found, and what is said when none is playable.
#include "shell/sound/sound_files.h"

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

// A zero-byte call still creates an empty file. The stream closes as `out` leaves scope, so the
// file is complete before the caller looks it up.
void writeFile(const fs::path& p, size_t bytes) {
    std::ofstream out(p, std::ios::binary);
    out << std::string(bytes, 'x');
}

// A scratch tree: work/ is the working directory during the test, data/ the installed one.
class SoundFiles : public ::testing::Test {
protected:
    // mkdtemp fills in the XXXXXX in place, so `pattern` holds the made name afterwards. The old
    // working directory is saved before the change so that TearDown can go back to it.
    void SetUp() override {
        char pattern[] = "/tmp/br_sound_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::create_directory(work());
        fs::create_directory(data());
        previous_ = fs::current_path();
        fs::current_path(work());
    }
    // The working directory is restored before the tree is removed, so the process is never left
    // inside a deleted directory.
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    fs::path work() const { return root_ / "work"; }
    fs::path data() const { return root_ / "data"; }
    // Only the path of the lookup is compared. It is the bare name when the working directory's
    // copy is used, and the data directory's full path otherwise.
    std::optional<std::string> find(std::string_view name) const { return br::lookUpSound(name, data().string()).path; }

    fs::path root_;
    fs::path previous_;
};

}  // namespace

// The data copy is found until a working-directory copy appears, and then that copy wins. An
// absent name gives nullopt. An empty data directory still finds the working copy.
TEST_F(SoundFiles, WorkingDirectoryComesBeforeDataDirectory) {
    writeFile(data() / "shot.wav", 10);
    EXPECT_EQ(find("shot.wav"), (data() / "shot.wav").string());
    writeFile(work() / "shot.wav", 10);
    EXPECT_EQ(find("shot.wav"), "shot.wav");
    EXPECT_EQ(find("zuru.wav"), std::nullopt);
    EXPECT_EQ(br::lookUpSound("shot.wav", "").path, "shot.wav");
}

// Files do exist at each of these places, so a refusal here comes from the name's form alone:
// separators, parent references, absolute paths, empty, `.` and `..`.
TEST_F(SoundFiles, OnlyBareNamesAreLookedUp) {
    fs::create_directory(work() / "sub");
    writeFile(work() / "sub" / "shot.wav", 10);
    writeFile(root_ / "shot.wav", 10);
    for (const char* name : {"sub/shot.wav", "../shot.wav", "/etc/passwd", "", ".", ".."})
        EXPECT_EQ(find(name), std::nullopt) << name;
}

// Only a regular file of 1 to kMaxSoundFileBytes bytes, both ends included, is found. A link is
// judged by its target, so a link to a sound counts but links to devices or to nothing do not.
// resize_file sets the size without writing the bytes.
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
    // Each case builds shot.wav afresh, and remove_all deletes whatever was made, directory or
    // link itself, so the next case starts with no file there.
    for (const Case& c : cases) {
        const fs::path p = work() / "shot.wav";
        c.make(p);
        EXPECT_EQ(find("shot.wav").has_value(), c.found) << c.what;
        fs::remove_all(p);
    }
}

// A directory in the working directory does not hide the data directory's copy.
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
    // The data copy exists for every case, so each passed-over file falls back to it.
    writeFile(data() / "drop.wav", 10);
    for (const Case& c : cases) {
        const fs::path p = work() / "drop.wav";
        c.make(p);
        const br::SoundLookup found = br::lookUpSound("drop.wav", data().string());
        EXPECT_EQ(found.passedOver, c.why) << c.what;
        // The working copy is used only when nothing was passed over and a file is actually there.
        // The "missing" case therefore also goes to the data copy.
        EXPECT_EQ(found.path, c.why.empty() && fs::exists(p) ? "drop.wav" : (data() / "drop.wav").string()) << c.what;

        // A new SoundFiles for each case, so a notice given in an earlier case cannot hold back
        // this case's notice. Two finds of the same name show that the notice is given once.
        br::SoundFiles files(data().string());
        ::testing::internal::CaptureStderr();
        const bool bothFound = files.find("drop.wav") && files.find("drop.wav");
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(bothFound) << c.what;
        if (c.why.empty()) {
            EXPECT_EQ(said, "") << c.what;
        } else {
            EXPECT_EQ(said, "beachrally: drop.wav in the working directory is " + c.why + "; playing " +
                                (data() / "drop.wav").string() + " instead\n") << c.what;
        }
        fs::remove_all(p);
    }
}

// win.wav is a directory in the working directory and absent from data. Because every find fails,
// `||` runs all three. The second win.wav says nothing more, and lose.wav, missing everywhere,
// gets its own wording.
TEST_F(SoundFiles, NoUsableCopyAnywhereIsSilenceSaidOnce) {
    fs::create_directory(work() / "win.wav");
    br::SoundFiles files(data().string());
    ::testing::internal::CaptureStderr();
    const bool anyFound = files.find("win.wav") || files.find("win.wav") || files.find("lose.wav");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(anyFound);
    EXPECT_EQ(said, "beachrally: win.wav in the working directory is a directory, and there is no playable copy in " +
                        data().string() + "; silent\n"
                        "beachrally: no playable sound file \"lose.wav\" in the working directory or " +
                        data().string() + "; silent\n");
}

// A repeated cannotPlay for the same name and reason, and a repeated noDevice, are each said once,
// while another name is said separately. An empty reason drops the parentheses.
TEST_F(SoundFiles, AnUnplayableFileAndAMissingDeviceAreEachSaidOnce) {
    br::SoundFiles files(data().string());
    ::testing::internal::CaptureStderr();
    files.cannotPlay("shot.wav", "not a WAV file");
    files.cannotPlay("shot.wav", "not a WAV file");
    files.cannotPlay("net.wav", "empty");
    files.noDevice("no such device");
    files.noDevice("no such device");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "beachrally: cannot play shot.wav (not a WAV file); silent\n"
              "beachrally: cannot play net.wav (empty); silent\n"
              "beachrally: no audio device (no such device); playing silently\n");
    br::SoundFiles unexplained("");
    ::testing::internal::CaptureStderr();
    unexplained.noDevice("");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "beachrally: no audio device; playing silently\n");
}
