#!/usr/bin/env bash
# Set up, build in Release and run every test (the real-window ones under Xvfb, the browser
# build in Chromium, the Windows build under Wine), then the headless ones under the
# sanitizers, then each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
# The benchmarks are not tests, but they must keep building.
cmake --build build -j"$(nproc)" --target step_bench bench_floor damage_watch
(cd build && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j2)

# The browser build, played in a real headless Chromium against the headless driver.
scripts/web.sh test

# The Windows build, cross-compiled, played under Wine against the headless driver.
scripts/windows.sh test

# Again without the windows, under AddressSanitizer and UndefinedBehaviorSanitizer: the unit
# and scenario tests, the fuzz corpora and the soak. Any report fails the run.
cmake -S . -B build-asan -DBEACHRALLY_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBEACHRALLY_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)" --target br_unit_tests beachrally-sim beachrally-render soak \
  fuzz_script_replay fuzz_wav_replay
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -j2 -L 'unit|scenario|fuzz|soak')

# Each fuzz target for a short while, from the committed seeds.
if command -v clang++ >/dev/null; then
  bench/fuzz 20 --seeds-only
fi
