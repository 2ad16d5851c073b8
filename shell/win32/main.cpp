// beachrally for Windows: start-up. Decode the pictures, open the window, run the load
// handler, then deliver events until the window is closed. The shape of the Linux start-up,
// on the Windows platform.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/embedded_pictures.h"
#include "shell/form1.h"
#include "shell/script/recorder.h"
#include "shell/script/window_replay.h"
#include "shell/win32/utf8.h"
#include "shell/win32/win32_platform.h"

namespace {

// A window program started from a console prints nowhere of its own: --help, --version
// and the game's one-line messages go to the console it was started from, when there is
// one and the output is not already redirected.
void useParentConsole() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    const bool outRedirected = out && out != INVALID_HANDLE_VALUE;
    const bool errRedirected = err && err != INVALID_HANDLE_VALUE;
    if ((outRedirected && errRedirected) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!outRedirected) std::freopen("CONOUT$", "w", stdout);
    if (!errRedirected) std::freopen("CONOUT$", "w", stderr);
}

// The command line as Windows holds it, in UTF-16, turned into UTF-8: file names in any
// script, whatever the system's code page, reach the files (C's own argv is in the code page).
std::vector<std::string> utf8Arguments(int argc, char** argv) {
    std::vector<std::string> out;
    int n = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &n)) {
        for (int i = 0; i < n; ++i) out.push_back(br::utf8(wide[i]));
        LocalFree(wide);
    } else {
        out.assign(argv, argv + argc);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    useParentConsole();
    const std::vector<std::string> arguments = utf8Arguments(argc, argv);
    std::vector<const char*> args;
    for (const std::string& a : arguments) args.push_back(a.c_str());
    const br::CommandLine options = br::parseCommandLine(static_cast<int>(args.size()), args.data());
    switch (options.action) {
    case br::CommandLine::Action::Help: std::fputs(br::helpText().c_str(), stdout); return 0;
    case br::CommandLine::Action::Version: std::puts("beachrally " BEACHRALLY_VERSION); return 0;
    case br::CommandLine::Action::Error:
        std::fprintf(stderr, "beachrally: %s\nTry 'beachrally --help' for more information.\n", options.error.c_str());
        return 2;
    case br::CommandLine::Action::Play: break;
    }
    // Both files are dealt with before any window opens: a recording that cannot be
    // written or a replay that cannot be played stops the game from starting at all.
    std::unique_ptr<br::Recorder> recorder;
    std::string replay;
    std::string error;
    if (!options.record.empty()) {
        recorder = br::Recorder::open(options.record, error);
        if (!recorder) {
            std::fprintf(stderr, "beachrally: %s\n", error.c_str());
            return 1;
        }
    }
    if (!options.replay.empty() && !br::sim::readReplay(options.replay, replay, "beachrally")) return 2;

    br::Pictures pictures;
    br::RunPicture background;
    if (!br::readEmbeddedPictures(pictures, background, error)) {
        std::fprintf(stderr, "beachrally: cannot decode the built-in pictures: %s\n", error.c_str());
        return 1;
    }
    auto platform = br::Win32Platform::create(error);
    if (!platform) {
        std::fprintf(stderr, "beachrally: %s\n", error.c_str());
        return 1;
    }
    // A replay sees the client width the recording saw, not the window's.
    br::sim::RecordedWidthPlatform recordedWidth(*platform);
    const bool replaying = !options.replay.empty();
    br::Form1 form(replaying ? static_cast<br::Platform&>(recordedWidth) : *platform, pictures, background);
    form.Form_Load();
    if (replaying) {
        br::sim::playScript(replay, form, recordedWidth);
        return 0;
    }
    form.observe(recorder.get());
    form.core.run();
    form.closing();
    return 0;
}
