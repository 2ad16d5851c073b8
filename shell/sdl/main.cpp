// beachrally: start-up. Decode the pictures, open the window, run the load handler, then
// deliver events until the window is closed.
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "shell/command_line.h"
#include "shell/form1.h"
#include "shell/platform/stop_request.h"
#include "shell/script/recorder.h"
#include "shell/embedded_pictures.h"
#include "shell/sdl/sdl_platform.h"
#include "shell/script/window_replay.h"

int main(int argc, char** argv) {
    const br::CommandLine options = br::parseCommandLine(argc, argv);
    switch (options.action) {
    case br::CommandLine::Action::Help: std::fputs(br::helpText().c_str(), stdout); return 0;
    case br::CommandLine::Action::Version: std::puts("beachrally " BEACHRALLY_VERSION); return 0;
    case br::CommandLine::Action::Error:
        std::fprintf(stderr, "beachrally: %s\nTry 'beachrally --help' for more information.\n",
                     options.error.c_str());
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
    // Each line is checked as it is read, and only what plays is kept: a file that is no
    // script is refused at its first line, whatever its size. A pipe works too.
    if (!options.replay.empty() && !br::sim::readReplay(options.replay, replay, "beachrally")) return 2;
    // From here on a stop signal ends the game as closing the window does.
    br::catchStopSignals();

    br::Pictures pictures;
    // The background is kept as runs of one colour, not as two megabytes of pixels.
    br::RunPicture background;
    if (!br::readEmbeddedPictures(pictures, background, error)) {
        std::fprintf(stderr, "beachrally: cannot decode the built-in pictures: %s\n", error.c_str());
        return 1;
    }
    auto platform = br::SdlPlatform::create(error);
    if (!platform) {
        std::fprintf(stderr, "beachrally: %s\n", error.c_str());
        return 1;
    }
    br::StopOnSignal window(*platform);
    // A replay sees the client width the recording saw, not the window's.
    br::sim::RecordedWidthPlatform recordedWidth(window);
    const bool replaying = !options.replay.empty();
    br::Form1 form(replaying ? static_cast<br::Platform&>(recordedWidth) : window, pictures, background);
    form.Form_Load();
    if (replaying) {
        br::sim::playScript(replay, form, recordedWidth);
    } else {
        form.observe(recorder.get());
        form.core.run();
        form.closing();
    }
    // Stopped by a signal: the status says which, as a shell shows a program ended by one.
    return br::stopStatus();
}
