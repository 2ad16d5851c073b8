// The tools as a user runs them: beachrally-sim and beachrally-render refuse what they
// cannot use with one line and status 2, say why a file cannot be read, answer --help and
// --version, and never write over a file that is not a picture.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

// Passed to posix_spawn so that each tool runs with the test's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

using br::test_support::readFile;

// Every directory these tests make carries the same "beachrally-tools" name prefix.
struct TempDir : br::test_support::TempDir {
    TempDir() : br::test_support::TempDir("beachrally-tools") {}
};

// The temporary stream is closed at the end of the statement, so the file is complete before any
// tool is started.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// status stays -1 when the spawn itself fails. out and err are read back from the files the child
// wrote, even then.
struct Ran {
    int status = -1;
    std::string out, err;
};

// Runs bin/TOOL with `args` in `cwd`, standard input from `input`, and waits for it.
Ran run(const char* tool, std::vector<std::string> args, const TempDir& cwd, const std::string& input = "") {
    // The tool is taken from bin/ under BEACHRALLY_BINARY_DIR rather than looked up on PATH.
    const std::string exe = std::string(BEACHRALLY_BINARY_DIR) + "/bin/" + tool;
    // Standard input comes from a file rather than a pipe, so the child reads it all without the
    // parent writing at the same time. Empty input gives an at-once ended stdin.
    writeFile(cwd / ".stdin", input);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, (cwd / ".stdin").c_str(), O_RDONLY, 0);
    // Both output files are truncated at every run, so a result holds only that run's output.
    posix_spawn_file_actions_addopen(&files, 1, (cwd / ".stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, (cwd / ".stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The directory changes in the child only, so relative script and picture names in args
    // resolve inside the temporary directory.
    posix_spawn_file_actions_addchdir_np(&files, cwd.path.c_str());
    // argv[0] is the tool's path. Each argument points into args, which is taken by value so its
    // strings can be handed out as char* and live until the spawn.
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Ran ran;
    if (posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A death by signal is reported as 128 plus the signal number, as shells do, so a crash
        // can never pass for status 0 or 2.
        ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&files);
    ran.out = readFile(cwd / ".stdout");
    ran.err = readFile(cwd / ".stderr");
    return ran;
}

TEST(Tools, TheDriverRefusesWhatItCannotRunWithOneLineAndStatusTwo) {
    TempDir dir;
    writeFile(dir / "huge.sim", "print\nstep 1099511627776\n");
    writeFile(dir / "cut.sim", "print\nkey down 3");
    writeFile(dir / "later.sim", "# beachrally recording 3: from a later game\nprint\n");
    fs::create_directory(dir / "folder");
    writeFile(dir / "plain", "");
    // A FIFO with no writer behind it. The tool is expected to name the missing writer rather than
    // wait on it.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int status;
        size_t prints;
        std::string said;  // the whole of stderr
    };
    const Case cases[] = {
        // A count it could not finish in weeks is refused by its line, before it runs.
        {{"huge.sim"}, "", 2, 1, "beachrally-sim: line 2: count above 1000000000, the most a line may ask for: step 1099511627776\n"},
        {{}, "anim 2000000000\n", 2, 0, "beachrally-sim: line 1: count above 1000000000, the most a line may ask for: anim 2000000000\n"},
        // Files it cannot read, with the system's reason.
        {{"folder"}, "", 2, 0, "beachrally-sim: cannot read folder: Is a directory\n"},
        {{"missing.sim"}, "", 2, 0, "beachrally-sim: cannot read missing.sim: No such file or directory\n"},
        {{"plain/x.sim"}, "", 2, 0, "beachrally-sim: cannot read plain/x.sim: Not a directory\n"},
        {{"pipe"}, "", 2, 0, "beachrally-sim: cannot read pipe: no program is writing to this pipe (start the writer first)\n"},
        {{"later.sim"}, "", 2, 0,
         "beachrally-sim: line 1: a recording of a newer version than this program reads (1 to 2): "
         "# beachrally recording 3: from a later game\n"},
        // A last line without its end of line is left out, as --replay leaves it out.
        {{"cut.sim"}, "", 0, 1, "beachrally-sim: line 2: no end of line, so cut short; left out: key down 3\n"},
        {{"-"}, "print\nprint\n", 0, 2, ""},
        {{"--bogus"}, "", 2, 0,
         "beachrally-sim: unrecognized option '--bogus'\nTry 'beachrally-sim --help' for more information.\n"},
        {{"a.sim", "b.sim"}, "", 2, 0,
         "beachrally-sim: only one script at a time\nTry 'beachrally-sim --help' for more information.\n"},
    };
    for (const Case& c : cases) {
        const Ran r = run("beachrally-sim", c.args, dir, c.input);
        // Failures are labelled with the first argument, or with the stdin text when there is
        // none.
        const std::string shown = c.args.empty() ? c.input : c.args[0];
        EXPECT_EQ(r.status, c.status) << shown;
        // Each print writes one line, so the newline count of stdout equals the prints run.
        // cut.sim still prints once because only its unterminated last line is left out.
        EXPECT_EQ(static_cast<size_t>(std::count(r.out.begin(), r.out.end(), '\n')), c.prints) << shown;
        EXPECT_EQ(r.err, c.said) << shown;
    }
}

TEST(Tools, BothToolsAnswerHelpAndVersion) {
    TempDir dir;
    for (const char* tool : {"beachrally-sim", "beachrally-render"}) {
        for (const char* ask : {"--help", "-h"}) {
            const Ran r = run(tool, {ask}, dir);
            EXPECT_EQ(r.status, 0) << tool << ask;
            // rfind at position 0 checks that stdout starts with the usage line.
            EXPECT_EQ(r.out.rfind("Usage: " + std::string(tool) + " ", 0), 0u) << tool << ask;
            EXPECT_EQ(r.err, "") << tool << ask;
        }
        for (const char* ask : {"--version", "-V"}) {
            const Ran r = run(tool, {ask}, dir);
            EXPECT_EQ(r.status, 0) << tool << ask;
            // BEACHRALLY_VERSION is pasted next to "\n" as adjacent literals, so it must itself be
            // a string literal.
            EXPECT_EQ(r.out, std::string(tool) + " " + BEACHRALLY_VERSION "\n") << tool << ask;
        }
    }
    // Not a picture named --help.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator{}), 3);  // .stdin .stdout .stderr
}

TEST(Tools, TheRenderWritesOverNothingButAPicture) {
    TempDir dir;
    const std::string recording = "# beachrally recording 2: replay\nkey down 32\nmenu start\nstep 5\nanim\n";
    writeFile(dir / "rec.sim", recording);
    // The output name forgotten: the recording is taken for the picture, and kept.
    Ran r = run("beachrally-render", {"rec.sim"}, dir);
    // With one argument, rec.sim is taken as the output picture. It does not start with the PNG
    // signature, so it is refused and kept byte for byte.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "beachrally-render: rec.sim is not a PNG picture; not writing over it\n");
    EXPECT_EQ(readFile(dir / "rec.sim"), recording);
    // The same name given as both picture and recording is refused as well, and the recording is
    // kept.
    r = run("beachrally-render", {"rec.sim", "rec.sim"}, dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(readFile(dir / "rec.sim"), recording);

    // A new file, then the same PNG written again.
    r = run("beachrally-render", {"shot.png", "rec.sim"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string picture = readFile(dir / "shot.png");
    // The new file must begin with the eight-byte PNG signature.
    ASSERT_EQ(picture.rfind("\x89PNG\r\n\x1A\n", 0), 0u);
    r = run("beachrally-render", {"shot.png", "rec.sim"}, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    // Writing over an existing PNG is allowed, and the same recording gives identical bytes.
    EXPECT_EQ(readFile(dir / "shot.png"), picture);

    fs::create_directory(dir / "folder");
    r = run("beachrally-render", {"folder"}, dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "beachrally-render: folder is a directory\n");
    r = run("beachrally-render", {"--bogus", "x.png"}, dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "beachrally-render: unrecognized option '--bogus'\nTry 'beachrally-render --help' for more information.\n");
    // A bad option stops the tool before it creates the output named after it.
    EXPECT_FALSE(fs::exists(dir / "x.png"));
    r = run("beachrally-render", {"x.png", "missing.sim"}, dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "beachrally-render: cannot read missing.sim: No such file or directory\n");
}

}  // namespace
