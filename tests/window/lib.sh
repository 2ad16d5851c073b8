# Shared by the real-window tests: a private X server, the shipped game in it, and reading
# its pixels back from screenshots. Client coordinates are those of the game's client
# area, which sits below our 20 px menu bar.
set -euo pipefail

: "${BEACHRALLY:?path of the beachrally binary}"
# The headless driver and render that recordings are checked with; built beside the game.
: "${BEACHRALLY_SIM:=$(dirname "$BEACHRALLY")/beachrally-sim}"
: "${BEACHRALLY_RENDER:=$(dirname "$BEACHRALLY")/beachrally-render}"
MENU_H=20
# The drop-down under "コマンド": items 22 px high from the bar's bottom edge.
MENU_ITEM_X=40
menu_item_y() { echo $((MENU_H + 12 + 22 * $1)); }
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
wm_pid=""
games=0
rec=""

cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../support/x_server.sh"

# A small window manager on the X server, for what only a managed window meets (frames,
# resizing through the manager, fullscreen). Returns once it manages the screen.
start_wm() {
  command -v openbox >/dev/null || fail "openbox is missing (scripts/setup.sh --test)"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.05
  done
  cat "$work/openbox.log" >&2
  fail "openbox did not start"
}

# Starts the game in an empty working directory, recording the session to $rec; sets
# game_pid and wid. Extra arguments go to the game (then nothing is recorded unless they
# ask for it). The window is at zoom 1 unless BEACHRALLY_ZOOM says otherwise (empty: the
# game's own choice).
start_game() {
  mkdir -p "$work/cwd"
  rm -f "$work"/final-*.png
  local args=("$@")
  if ((${#args[@]} == 0)); then
    games=$((games + 1))
    rec="$work/session-$games.sim"
    args=(--record "$rec")
  fi
  # A script's background job ignores Ctrl+C and Ctrl+\ (SIGINT, SIGQUIT); the game is
  # given them back, as it has them when started from a terminal.
  (cd "$work/cwd" && exec env --default-signal=INT,QUIT SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
     BEACHRALLY_ZOOM="${BEACHRALLY_ZOOM-1}" "$BEACHRALLY" "${args[@]}" 2>"$work/stderr") &
  game_pid=$!
  wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$game_pid" --name '^Form1$' | head -n 1) \
    || fail "no window titled Form1 appeared"
  # The first frame is up when the sky shows at the client's top-left corner.
  for _ in $(seq 100); do
    shot
    [[ "$(px 2 2)" == "80FFFF" ]] && break
    sleep 0.05
  done
  [[ "$(px 2 2)" == "80FFFF" ]] || fail "the beach never appeared"
  xdotool windowfocus --sync "$wid"
}

shot() { import -window "$wid" "$work/shot.png" 2>/dev/null || import -window root "$work/shot.png"; }

# Colour of client pixel X Y in the last screenshot, as RRGGBB.
px() { convert "$work/shot.png" -format "%[hex:p{$1,$(($2 + MENU_H))}]" info:; }

# A fingerprint of the client rectangle X Y W H in the last screenshot.
region() { convert "$work/shot.png" -crop "$3x$4+$1+$(($2 + MENU_H))" +repage -format '%#' info:; }

# How many pixels of client rectangle X Y W H have colour RRGGBB.
count_colour() {
  convert "$work/shot.png" -crop "$3x$4+$1+$(($2 + MENU_H))" +repage "$work/crop.png"
  convert "$work/crop.png" -fill "#$5" -colorize 100 "$work/solid.png"
  local differ
  differ=$(compare -metric AE "$work/crop.png" "$work/solid.png" null: 2>&1 || true)
  echo $(($3 * $4 - differ))
}

key() { xdotool key --delay 30 "$@"; }

click_client() { xdotool mousemove --window "$wid" "$1" "$(($2 + MENU_H))" click 1; }
click_menu() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }

# Waits for the game to end; sets exit_status.
wait_exit() {
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end"
  exit_status=0
  wait "$game_pid" || exit_status=$?
  game_pid=""
}

# Two last screenshots (one of them may catch a pass half sent), Ctrl+X, and the recording
# checked against them.
end_game() {
  last_shots
  key ctrl+x
  wait_exit
  [[ $exit_status == 0 ]] || fail "Ctrl+X gave status $exit_status"
  check_recording
}

last_shots() {
  shot && cp "$work/shot.png" "$work/final-1.png"
  sleep 0.05
  shot && cp "$work/shot.png" "$work/final-2.png"
}

# The client area of screenshot $1 equals the headless render of the first $2 lines of
# the recording.
renders_as() {
  head -n "$2" "$rec" >"$work/upto.sim"
  "$BEACHRALLY_RENDER" "$work/upto.png" "$work/upto.sim" || fail "beachrally-render refused the recording"
  convert "$1" -crop "933x595+0+$MENU_H" +repage "$work/client.png"
  [[ "$(compare -metric AE "$work/client.png" "$work/upto.png" null: 2>&1 || true)" == 0 ]]
}

# The session just ended, replayed headless: its end state exactly the one the game
# wrote, and one of the last screenshots (if any) pixel for pixel the render of the state
# after the whole recording or after one of its last passes (the window shows a pass's
# state until the next pass).
check_recording() {
  check_end_state "$rec" "$BEACHRALLY_SIM"
  check_last_screen "$(wc -l <"$rec")"
}

# One of the final screenshots is the render of the first $1 lines or of the recording up
# to one of its last 40 passes.
check_last_screen() {
  local finals=("$work"/final-*.png) n s
  [[ -e "${finals[0]}" ]] || return 0
  for n in "$1" $(grep -n '^anim' "$rec" | cut -d: -f1 | tail -n 40 | tac); do
    for s in "${finals[@]}"; do
      renders_as "$s" "$n" && return 0
    done
  done
  cp "$rec" "${TMPDIR:-/tmp}/beachrally-fail-$(basename "$0" .sh).sim"
  cp "${finals[-1]}" "$work/shot.png"
  fail "the last screenshot is not the headless render of any of the last passes recorded"
}

# Everything but the figures' rows: where the ball can be seen moving.
play_area() { echo "$(region 0 0 933 447)$(region 0 499 933 96)"; }

# Takes screenshots until the condition (shell code, evaluated after each one) holds, for
# at most $1 seconds.
wait_for() {
  local limit=$1 cond=$2
  local end=$((SECONDS + limit))
  while ((SECONDS < end)); do
    shot
    if eval "$cond"; then return 0; fi
    sleep 0.1
  done
  return 1
}
