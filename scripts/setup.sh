#!/usr/bin/env bash
# Installs what beachrally needs on Debian 12, and nothing when it is all there already.
# Usage: scripts/setup.sh [--test]   (--test adds the tools the test suite uses)
#        scripts/setup.sh --web [--test] (the browser build; --test adds Chromium and npm)
set -euo pipefail

if [[ "${1:-}" == "--web" ]]; then
  packages=(emscripten cmake make)
  if [[ "${2:-}" == "--test" ]]; then
    # The tests drive Debian's Chromium from node.
    packages+=(chromium)
    command -v npm >/dev/null || packages+=(npm)
  fi
else
  # libx11-dev: the window's real size is asked of the X server itself.
  packages=(g++ cmake make pkg-config libsdl2-dev libfreetype-dev
            libfontconfig-dev libx11-dev fonts-ipafont-gothic)
fi
if [[ "${1:-}" == "--test" ]]; then
  packages+=(libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick x11-utils)
  # The install checks: desktop entry and metainfo validators, the .deb's dependencies.
  packages+=(desktop-file-utils appstream dpkg-dev)
  # The fuzz targets: clang with libFuzzer and its sanitizer runtimes.
  packages+=(clang libclang-rt-14-dev)
  # bench/run-floor-compare watches the window through the X Damage extension.
  packages+=(libxdamage-dev)
  # The window tests that need a window manager (resizing, fullscreen) run under openbox.
  packages+=(openbox)
  # The recording tests read a refused game's peak memory with GNU time.
  packages+=(time)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "beachrally: installing ${missing[*]}" >&2
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
