// How fast the rules and the drawing run without a window: the simulation step alone, and
// one whole animation pass (both figures' frames, the step, the composed frame: whole, and
// only the changed areas as the window does it), on the headless backend with the real
// pictures and fonts. Prints steps (passes) per second.
//   cmake --build build --target step_bench && build/bin/step_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "match/keys.h"
#include "match/simulation_step.h"
#include "scene/compositor.h"
#include "shell/form1.h"
#include "shell/headless/headless_game.h"
#include "shell/freetype/font.h"

namespace {

const br::Pictures& pictures() {
    std::string error;
    const br::Pictures* p = br::builtInPictures(error);
    if (!p) {
        std::fprintf(stderr, "step_bench: %s\n", error.c_str());
        std::exit(1);
    }
    return *p;
}

// A match after load and Start with a rally served by the computer.
struct Match {
    br::HeadlessPlatform platform;
    br::Form1 form{platform, pictures()};
    uint64_t count = 0;

    Match() {
        form.Form_Load();
        form.MenuC1_Click();
        form.keyDown(br::vk::Space);
    }

    // Now and then what a player does: glide, strike, serve again, and after many rallies
    // clear the scores so the match never ends.
    void keys() {
        ++count;
        if (count % 16 != 0) return;
        switch ((count / 16) % 8) {
        case 0: form.keyDown(br::vk::Right); break;
        case 1: form.keyUp(br::vk::Right); break;
        case 2: form.keyDown(br::vk::Z); break;
        case 3: form.keyDown(br::vk::Left); break;
        case 4: form.keyUp(br::vk::Left); break;
        case 5: form.keyDown(br::vk::X); break;
        case 6: form.keyDown(br::vk::Up); break;
        case 7:
            form.keyDown(br::vk::Space);
            if (count % 4096 == 0) form.MenuC4_Click();
            form.sounds.requests().clear();
            break;
        }
    }
};

void SimulationStepOnly(benchmark::State& state) {
    Match m;
    for (auto _ : state) {
        m.keys();
        br::SimulationStep(m.form.M, m.form.scene, m.form);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.SetLabel("items = steps");
}
BENCHMARK(SimulationStepOnly);

// What one pass of the animation loop does apart from waiting: the figures' next frames,
// the due step, and the frame composed for the window.
void AnimationPassWithComposition(benchmark::State& state) {
    Match m;
    br::FontText text;
    br::Compositor compositor(&text);
    br::Surface frame(br::kClientWidth, br::kClientHeight);
    compositor.compose(m.form.scene, frame);
    for (auto _ : state) {
        m.keys();
        m.form.animateFigures();
        m.form.timerTick(br::TimerId::Timer1);
        compositor.compose(m.form.scene, frame);
        m.form.scene.refreshPending = false;
        benchmark::DoNotOptimize(frame.row(0));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.SetLabel("items = passes");
}
BENCHMARK(AnimationPassWithComposition);

// The same pass as the window does it: only the areas that changed are composed (and
// would then be converted and sent to the X server).
void AnimationPassChangedAreas(benchmark::State& state) {
    Match m;
    br::FontText text;
    br::Compositor compositor(&text);
    br::Surface piece;
    compositor.changedAreas(m.form.scene);
    int64_t pixels = 0;
    for (auto _ : state) {
        m.keys();
        m.form.animateFigures();
        m.form.timerTick(br::TimerId::Timer1);
        for (const br::Rect& r : compositor.changedAreas(m.form.scene)) {
            compositor.composeArea(m.form.scene, r, piece);
            pixels += static_cast<int64_t>(r.w) * r.h;
        }
        m.form.scene.refreshPending = false;
        benchmark::DoNotOptimize(piece.row(0));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["pixels_per_pass"] = static_cast<double>(pixels) / static_cast<double>(state.iterations());
    state.SetLabel("items = passes");
}
BENCHMARK(AnimationPassChangedAreas);

}  // namespace

BENCHMARK_MAIN();
