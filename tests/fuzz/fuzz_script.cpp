// Fuzz target: any bytes as a driver script, replayed line by line on a freshly loaded
// game window, and the final scene composed. Nothing may crash, hang or be undefined.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "shell/form1.h"
#include "shell/headless/headless_game.h"
#include "shell/script/sim_runner.h"
#include "shell/script/sim_script.h"
#include "shell/script/window_replay.h"

namespace {

// Steps and animation passes one input may ask for in all. A script may legally ask for
// a thousand million steps; the fuzzer would only spend its time waiting on such inputs.
constexpr int64_t kMaxRepeats = 2000;

const br::Pictures& pictures() {
    std::string error;
    const br::Pictures* p = br::builtInPictures(error);
    if (!p) {
        std::fprintf(stderr, "fuzz_script: %s\n", error.c_str());
        std::abort();
    }
    return *p;
}

bool withinBudget(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    int64_t repeats = 0;
    while (std::getline(lines, line)) {
        const auto cmd = br::sim::parseLine(line);
        if (!cmd) break;  // the runner stops at the first bad line
        if (cmd->kind == br::sim::Command::Kind::Step || cmd->kind == br::sim::Command::Kind::Anim) {
            repeats += cmd->number;
            if (repeats > kMaxRepeats) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pictures();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!withinBudget(text)) return 0;
    br::HeadlessGame game(pictures());
    std::ostringstream out;
    br::sim::runScript(br::sim::ScriptText(text).file(), game.form, game.platform, out);
    game.form.scene.refreshPending = true;
    game.form.paint();
    return 0;
}
