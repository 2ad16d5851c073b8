# Shared by the environment tests: a private X server, and the game started in it with a
# changed environment and ended with Ctrl+X, its stderr and exit status kept.
set -euo pipefail

: "${BEACHRALLY:?path of the beachrally binary}"
work=$(mktemp -d)
xvfb_pid=""
game_pid=""

cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -f "$work/stderr" ]] && { echo "--- game stderr:"; cat "$work/stderr"; } >&2
  exit 1
}

start_x() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
  [[ -s "$work/display" ]] || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$work/display")"
}

# Runs the game with the extra environment given as NAME=VALUE arguments until its window
# shows, then presses Ctrl+X. Sets exit_status; the game's stderr is in $work/stderr.
run_and_quit() {
  mkdir -p "$work/cwd"
  (cd "$work/cwd" && exec env "$@" "$BEACHRALLY" 2>"$work/stderr") &
  game_pid=$!
  local wid
  wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" --name '^Form1$' | head -n 1) \
    || fail "no window titled Form1 appeared"
  xdotool windowfocus --sync "$wid"
  xdotool key --delay 30 ctrl+x
  for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on Ctrl+X"
  exit_status=0
  wait "$game_pid" || exit_status=$?
  game_pid=""
}

# The game's stderr must be exactly one line, matching the extended regex $1.
expect_one_line() {
  local lines
  lines=$(wc -l <"$work/stderr")
  [[ $lines -eq 1 ]] || fail "expected one line on stderr, got $lines"
  grep -q -E "$1" "$work/stderr" || fail "the line on stderr does not match /$1/"
}
