# Shared by the shell tests that play in a window: reporting a failure with the last
# screenshot, and a private X server. The sourcing script sets $work (its scratch folder)
# and may set $fail_tag to tell its failures' screenshots apart.

fail() {
  echo "FAIL: $*" >&2
  local keep="${TMPDIR:-/tmp}/beachrally-fail-${fail_tag:-}$(basename "$0" .sh)"
  [[ -f "$work/shot.png" ]] && cp "$work/shot.png" "$keep.png" && echo "last screenshot: $keep.png" >&2
  [[ -f "$work/stderr" ]] && { echo "--- game stderr:"; cat "$work/stderr"; } >&2
  exit 1
}

# start_x [WIDTHxHEIGHT]: the screen is 1280 x 1024 unless given.
start_x() {
  # A server started again within one test must not be taken for the one before it.
  rm -f "$work/display"
  # -noreset: a new client right after the last one left must not meet a server resetting.
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
  [[ -s "$work/display" ]] || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$work/display")"
}
