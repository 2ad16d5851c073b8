#!/usr/bin/env bash
# No audio device: the game plays silently, says so once, and quits normally.
BEACHRALLY=$(realpath "$1")
source "$(dirname "$0")/env_lib.sh"
start_x
run_and_quit SDL_AUDIODRIVER=nonexistent
[[ $exit_status -eq 0 ]] || fail "exit status $exit_status, expected 0"
expect_one_line '^beachrally: .*audio'
echo "ok: $(cat "$work/stderr")"
