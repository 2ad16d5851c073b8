// beachrally: start-up. Decode the pictures, open the window, run the load handler, then
// deliver events until the window is closed.
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "shell/command_line.h"
#include "shell/form1.h"
#include "shell/recorder.h"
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
    if (!options.replay.empty()) {
        // Read once into memory: checked first, then played, also from a pipe.
        if (!br::sim::readScriptFile(options.replay, replay, error)) {
            std::fprintf(stderr, "beachrally: %s\n", error.c_str());
            return 2;
        }
        if (!br::sim::checkScript(br::sim::ScriptText(replay).file(), "beachrally")) return 2;
    }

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
    // A replay sees the client width the recording saw, not the window's.
    br::sim::RecordedWidthPlatform recordedWidth(*platform);
    const bool replaying = !options.replay.empty();
    br::Form1 form(replaying ? static_cast<br::Platform&>(recordedWidth) : *platform, pictures, background);
    form.Form_Load();
    if (replaying) {
        br::sim::playScript(br::sim::ScriptText(replay).file(), form, recordedWidth);
        return 0;
    }
    form.attachRecorder(recorder.get());
    form.core.run();
    form.finishRecording();
    return 0;
}
