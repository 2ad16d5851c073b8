# Shared by the environment tests: a private X server, and the game started in it with a
# changed environment and ended with Ctrl+X, its stderr and exit status kept.
# The private X server, clean-up and failure report are the real-window tests' own.
source "$(dirname "${BASH_SOURCE[0]}")/../window/lib.sh"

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
