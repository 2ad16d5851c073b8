#!/usr/bin/env bash
# The browser version: installs what is missing, builds it into build-web/site/ (a static
# folder any web server can serve as it is) and serves it on 127.0.0.1.
# Usage: scripts/web.sh [serve [PORT] | build | test | bench]
#   serve (the default)  build, then serve on 127.0.0.1:PORT (8000 unless given), address printed
#   build                build only
#   test                 build, then play it in headless Chromium against the headless driver:
#                        keys, mouse and touch, screens of every size, installing and offline
#   bench                build, then print the page's weight, first-frame time and CPU
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-serve}"

if [[ "$what" == "test" || "$what" == "bench" ]]; then
  scripts/setup.sh --web --test
else
  scripts/setup.sh --web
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
    node --test tests/web/page.test.js tests/web/screen.test.js tests/web/touch.test.js \
      tests/web/offline.test.js tests/web/driver.test.js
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
