#!/usr/bin/env bash
# Set up, build in Release and start the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBEACHRALLY_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target beachrally sounds
exec build/bin/beachrally
