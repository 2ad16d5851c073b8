#!/usr/bin/env bash
# The Windows version, cross-compiled here: installs what is missing, builds beachrally.exe,
# the driver beachrally-sim.exe, the installer beachrally-setup.exe and a zip into
# build-win/, and tests them under Wine.
# Usage: scripts/windows.sh [build | test | package]
#   build (the default)  the executables, the installer and the zip
#   package              the same, then says where the installer and the zip are
#   test                 build, then every test in tests/windows/ under Wine, each in a
#                        private X server and a fresh Wine prefix
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-build}"

scripts/setup.sh --windows

build() {
  cmake -S shell/win32 -B build-win -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-win -j2
}

case "$what" in
  build)
    build
    ;;
  package)
    build
    echo "installer: build-win/beachrally-setup.exe"
    echo "zip:       build-win/beachrally-windows.zip"
    ;;
  test)
    build
    # The Linux driver and renderer are the reference the Windows build is held to.
    scripts/setup.sh --test
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build -j2 --target beachrally-sim beachrally-render
    passed=0
    failed=0
    for t in tests/windows/test_*.sh; do
      echo "--- $t"
      if WIN_BUILD="$PWD/build-win" LINUX_BIN="$PWD/build/bin" bash "$t"; then
        passed=$((passed + 1))
      else
        failed=$((failed + 1))
        echo "FAILED: $t"
      fi
    done
    echo "windows: $passed passed, $failed failed"
    ((failed == 0))
    ;;
  *)
    echo "usage: scripts/windows.sh [build | test | package]" >&2
    exit 2
    ;;
esac
