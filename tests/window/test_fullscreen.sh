# Fullscreen as the player sees it, on a 2560 x 1600 screen: bare (no window manager: the
# game fills the screen itself), under a window manager that ignores fullscreen requests
# (the game stays a window and says so once) and under openbox. In each: F11 during a
# rally, a few seconds of play, F11 again; two presses in a row (also typed within the same
# millisecond, which X reports as a key repeat) end where they started. Every width the
# recording holds is one the window had on screen, and the last screenshot is the headless
# render of the recording.
source "$(dirname "$0")/lib.sh"

# The client area on the screen: X Y WIDTH HEIGHT.
geometry() {
  xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                             /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}
full="0 0 2560 1600"

# is_at GEOMETRY: within 4 s the window is there and stays there for 0.6 s (a press not
# yet acted on would have moved it by then).
is_at() {
  local steady=0
  for _ in $(seq 40); do
    if [[ "$(geometry)" == "$1" ]]; then steady=$((steady + 1)); else steady=0; fi
    ((steady > 6)) && return 0
    sleep 0.1
  done
  return 1
}

# The picture at zoom 2 centred on black: the sky's corner at (347, 205) of the screen.
centred_on_black() {
  import -window root "$work/screen.png"
  local corner edge
  corner=$(convert "$work/screen.png" -format '%[hex:p{349,207}]' info:)
  edge=$(convert "$work/screen.png" -format '%[hex:p{345,207}]%[hex:p{10,10}]%[hex:p{2550,1590}]' info:)
  [[ "$corner" == 80FFFF && "$edge" == 000000000000000000 ]]
}

widths_seen() {
  local other
  other=$(grep '^width ' "$rec" | grep -vx 'width 933' | sort -u | tr '\n' ' ' || true)
  [[ -z "$other" ]] && return 0
  local kept="${TMPDIR:-/tmp}/beachrally-fail-fullscreen.sim"
  cp "$rec" "$kept"
  fail "$1: the rules read $other while the window showed 933 pixels of the game (recording: $kept)"
}

# $1: bare, deaf or wm.
session() {
  start_game
  local window
  window=$(geometry)
  key ctrl+z space
  sleep 0.3
  key F11
  if [[ $1 == deaf ]]; then
    is_at "$window" || fail "$1: unanswered, F11 left the window at $(geometry), not $window"
    sleep 1
    key F11
    is_at "$window" || fail "$1: the second F11 moved the window to $(geometry)"
    local said
    said=$(grep -c "no fullscreen" "$work/stderr" || true)
    [[ "$said" == 1 ]] || fail "$1: the game said $said times that there is no fullscreen"
    [[ $(wc -l <"$work/stderr") == 1 ]] || fail "$1: more on stderr than the one line"
  else
    is_at "$full" || fail "$1: F11 gave $(geometry), not the whole screen"
    sleep 2
    centred_on_black || fail "$1: fullscreen, the picture is not centred on black at zoom 2"
    key F11
    is_at "$window" || fail "$1: F11 gave back $(geometry), not $window"
    # Two presses from a window and from fullscreen, as two commands and as one.
    local twice where
    for where in window full; do
      [[ $where == full ]] && { key F11; is_at "$full" || fail "$1: F11 did not fill the screen again"; }
      for twice in "xdotool key F11; xdotool key F11" "xdotool key --delay 0 F11 F11"; do
        eval "$twice"
        is_at "${!where}" || fail "$1: '$twice' in a $where ended at $(geometry), not ${!where}"
      done
    done
    key F11
    is_at "$window" || fail "$1: the last F11 gave back $(geometry), not $window"
    [[ ! -s "$work/stderr" ]] || fail "$1: the game wrote to stderr"
  fi
  end_game
  widths_seen "$1"
}

start_x 2560x1600
session bare
# A window manager's sign on the root window, with nobody behind it to answer requests.
root=$(xwininfo -root | awk '/Window id/ {print $4}')
xprop -root -f _NET_SUPPORTING_WM_CHECK 32c -set _NET_SUPPORTING_WM_CHECK "$root"
session deaf
xprop -root -remove _NET_SUPPORTING_WM_CHECK
start_wm
session wm
echo "ok"
