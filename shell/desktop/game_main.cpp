#include "shell/desktop/game_main.h"

#include <cstdio>
#include <cstdlib>

#include "shell/command_line.h"
#include "shell/desktop/replay_file.h"
#include "shell/embedded_pictures.h"
#include "shell/form1.h"
#include "shell/platform/stop_request.h"
#include "shell/script/recorder.h"
#include "shell/script/window_replay.h"

namespace br {

int playGame(int argc, const char* const* argv, OpenWindow openWindow) {
    const CommandLine options = parseCommandLine(argc, argv);
    switch (options.action) {
    case CommandLine::Action::Help: std::fputs(helpText().c_str(), stdout); return 0;
    case CommandLine::Action::Version: std::puts("beachrally " BEACHRALLY_VERSION); return 0;
    case CommandLine::Action::Error:
        std::fprintf(stderr, "beachrally: %s\nTry 'beachrally --help' for more information.\n",
                     options.error.c_str());
        return 2;
    case CommandLine::Action::Play: break;
    }
    // Both files are dealt with before any window opens: a recording that cannot be
    // written or a replay that cannot be played stops the game from starting at all.
    std::unique_ptr<Recorder> recorder;
    std::string replay;
    std::string error;
    if (!options.record.empty()) {
        recorder = Recorder::open(options.record, error);
        if (!recorder) {
            std::fprintf(stderr, "beachrally: %s\n", error.c_str());
            return 1;
        }
    }
    // Each line is checked as it is read, and only what plays is kept: a file that is no
    // script is refused at its first line, whatever its size. A pipe works too.
    if (!options.replay.empty() && !sim::readReplay(options.replay, replay, "beachrally")) return 2;
    // From here on a stop request ends the game as closing the window does.
    catchStopSignals();

    Pictures pictures;
    // The background is kept as runs of one colour, not as two megabytes of pixels.
    RunPicture background;
    if (!readEmbeddedPictures(pictures, background, error)) {
        std::fprintf(stderr, "beachrally: cannot decode the built-in pictures: %s\n", error.c_str());
        return 1;
    }
    const std::unique_ptr<Platform> platform = openWindow(error);
    if (!platform) {
        std::fprintf(stderr, "beachrally: %s\n", error.c_str());
        return 1;
    }
    StopOnSignal window(*platform);
    // A replay sees the client width the recording saw, not the window's.
    sim::RecordedWidthPlatform recordedWidth(window);
    const bool replaying = !options.replay.empty();
    Form1 form(replaying ? static_cast<Platform&>(recordedWidth) : window, pictures, background);
    form.Form_Load();
    if (replaying) {
        sim::playScript(replay, form, recordedWidth);
    } else {
        form.observe(recorder.get());
        form.core.run();
        form.closing();
    }
    // Stopped by a request: the status says which, as a shell shows a program ended by a signal.
    return stopStatus();
}

void endProcessNow() {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}

}  // namespace br
