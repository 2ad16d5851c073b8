#!/usr/bin/env bash
# The browser version: installs what is missing, builds it into build-web/site/ (a static
# folder any web server can serve as it is) and serves it on 127.0.0.1.
# Usage: scripts/web.sh [serve [PORT] | build | test | bench]
#   serve (the default)  build, then serve on 127.0.0.1:PORT (8000 unless given), address printed
#   build                build only
#   test                 build, then play it in headless Chromium against the headless driver
#   bench                build, then print the page's weight, first-frame time and CPU
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-serve}"

packages=(emscripten cmake make)
if [[ "$what" == "test" || "$what" == "bench" ]]; then
  # The tests drive Debian's Chromium from node; the desktop build's driver replays them.
  packages+=(chromium)
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "beachrally: installing ${missing[*]}" >&2
  sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# emcc's link step runs node with Debian's acorn, which a node from elsewhere cannot find
# unless told where Debian keeps its node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

build() {
  emcmake cmake -S shell/web -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-web -j2
}

case "$what" in
  build)
    build
    ;;
  serve)
    build
    exec node shell/web/serve.js build-web/site "${2:-8000}"
    ;;
  test)
    build
    # The headless driver and renderer of the desktop build are the reference.
    scripts/setup.sh --test
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build -j2 --target beachrally-sim beachrally-render
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    node --test tests/web/page.test.js tests/web/driver.test.js
    ;;
  bench)
    build
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    node bench/web/bench.js build-web/site
    ;;
  *)
    echo "usage: scripts/web.sh [serve [PORT] | build | test | bench]" >&2
    exit 2
    ;;
esac
