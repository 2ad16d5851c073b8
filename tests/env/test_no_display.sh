#!/usr/bin/env bash
# No display at all: one clear message and exit status 1, no crash and no core.
BEACHRALLY=$(realpath "$1")
source "$(dirname "$0")/env_lib.sh"
status=0
(cd "$work" && ulimit -c 0 && exec env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 \
  SDL_AUDIODRIVER=dummy "$BEACHRALLY" 2>"$work/stderr") || status=$?
[[ $status -eq 1 ]] || fail "exit status $status, expected 1"
expect_one_line '^beachrally: .*display'
echo "ok: $(cat "$work/stderr")"
