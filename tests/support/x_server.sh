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

# check_end_state RECORDING SIM: the recording ends in its state, and the headless driver
# SIM replays it to exactly that state.
check_end_state() {
  local rec=$1 sim=$2 want got
  [[ -s "$rec" ]] || fail "no recording was written"
  [[ "$(tail -n 2 "$rec" | head -n 1)" == print ]] || fail "the recording does not end in print"
  want=$(tail -n 1 "$rec")
  want=${want#\# }
  got=$("$sim" "$rec" | tail -n 1) || fail "beachrally-sim refused the recording"
  if [[ "$got" != "$want" ]]; then
    diff <(tr , '\n' <<<"$want") <(tr , '\n' <<<"$got") >&2 || true
    local keep="${TMPDIR:-/tmp}/beachrally-fail-${fail_tag:-}$(basename "$0" .sh).sim"
    cp "$rec" "$keep"
    fail "the replay ends in another state than the game (recording: $keep)"
  fi
}
