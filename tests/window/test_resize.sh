# The window at any size while a rally goes on: shrunk to a single pixel, to less than the
# menu bar, narrower and lower than the picture, 900 px wide with the player's figure
# gliding off the right edge, and far larger than the screen. After each the game is still
# running; back at its designed size the client area is exactly the headless render of
# the same state; Ctrl+X ends it with status 0 and the recorded session replays to the same
# state. All of it bare and under a window manager.
source "$(dirname "$0")/lib.sh"
: "${BEACHRALLY_RENDER:?}"

alive() {
  kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid" || true; game_pid=""; fail "the game died at $1"; }
  grep -q "X Error" "$work/stderr" && fail "X error at $1"
  return 0
}

resize() {
  xdotool windowsize "$wid" "$1" "$2"
  sleep "${3:-0.5}"
  alive "$1 x $2"
}

# Both idle frames of the figures, after a Space laid out the computer's serve: the state
# the real game shows once paused right after a Space, whatever came before (no landing,
# no shot, no trick and no jump happened).
cat >"$work/served.sim" <<'EOF'
menu start
step
key down 32
anim
EOF
"$BEACHRALLY_RENDER" "$work/served1.png" "$work/served.sim"
{ cat "$work/served.sim"; echo anim; } >"$work/served2.sim"
"$BEACHRALLY_RENDER" "$work/served2.png" "$work/served2.sim"

run_sequence() {
  start_game
  # Space now and every few seconds: each serve is laid out again before it can land, so
  # no call, score or serve icon changes, and the figures are back at their places.
  key ctrl+z space
  sleep 0.5
  resize 1 1
  resize 100 50
  key space
  resize 400 615
  resize 933 300
  key space
  # The figure glides right from 666.5 and passes x = 900 within two seconds.
  resize 900 615 0.2
  xdotool keydown Right
  sleep 2.5
  xdotool keyup Right
  alive "900 x 615 with the figure beyond 900"
  key space
  resize 2000 1500
  key ctrl+a
  sleep 0.3
  key space
  resize 933 $((595 + MENU_H))
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [[ "$WIDTH" == 933 && "$HEIGHT" == $((595 + MENU_H)) ]] || fail "the window is ${WIDTH}x$HEIGHT, not back at its size"
  local same=""
  for _ in 1 2 3 4 5; do
    shot
    convert "$work/shot.png" -crop "933x595+0+$MENU_H" +repage "$work/client.png"
    for n in 1 2; do
      diff=$(compare -metric AE "$work/client.png" "$work/served$n.png" null: 2>&1 || true)
      [[ "$diff" == 0 ]] && same=yes
    done
    [[ -n "$same" ]] && break
    sleep 0.15
  done
  [[ -n "$same" ]] || fail "after resizing, the client area differs from the headless render in $diff pixels"
  # Ctrl+X ends it with status 0, and the session replayed headless (the widths the rules
  # read included) reaches the same state and the same last picture.
  end_game
}

start_x
run_sequence
start_wm
run_sequence
echo "ok"
