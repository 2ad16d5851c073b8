# The window and the screen. At zoom 2 on 2560 x 1600 under openbox, Ctrl+plus never makes
# the window larger than the screen; Ctrl+0 brings a window resized by hand, and a
# maximised one, back to 1866 x 1230, and the rules read 933 again. On screens smaller than
# the window, bare and under openbox, the window's top-left corner and its menu bar are on
# the screen.
source "$(dirname "$0")/lib.sh"

# The client area on the screen: X Y WIDTH HEIGHT.
geometry() {
  xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                             /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}
# size_becomes W H: within 3 s.
size_becomes() {
  local x y w h
  for _ in $(seq 30); do
    read -r x y w h <<<"$(geometry)"
    [[ "$w $h" == "$1 $2" ]] && return 0
    sleep 0.1
  done
  return 1
}

start_x 2560x1600
start_wm
BEACHRALLY_ZOOM="" MENU_H=40
start_game
size_becomes 1866 1230 || fail "the window opened at $(geometry), not at zoom 2"
key ctrl+z
for _ in 1 2 3; do
  key ctrl+plus
  sleep 0.3
  read -r x y w h <<<"$(geometry)"
  ((w <= 2560 && h <= 1600)) || fail "Ctrl+plus made the window ${w}x$h on a 2560 x 1600 screen"
done
size_becomes 1866 1230 || fail "Ctrl+plus changed the window to $(geometry)"

# Dragged to 933 px, the window holds 466 of the game's pixels; Ctrl+0 gives back 933.
xdotool windowsize "$wid" 933 1230
size_becomes 933 1230 || fail "the window was not resized by hand"
sleep 0.5
key ctrl+0
size_becomes 1866 1230 || fail "Ctrl+0 after a resize by hand gave $(geometry)"
sleep 0.5
[[ "$(grep '^width ' "$rec" | tr '\n' ' ')" == "width 466 width 933 " ]] ||
  fail "the rules read $(grep '^width ' "$rec" | tr '\n' ' '), not 466 and then 933"

# Maximised by a double click on the title bar, then Ctrl+0.
read -r x y w h <<<"$(geometry)"
xdotool mousemove "$((x + 300))" "$((y - 8))" click --repeat 2 --delay 80 1
maximised() { xprop -id "$wid" _NET_WM_STATE | grep -q MAXIMIZED_HORZ; }
for _ in $(seq 30); do maximised && break; sleep 0.1; done
maximised || fail "the title bar's double click did not maximise the window"
sleep 0.3
key ctrl+0
size_becomes 1866 1230 || fail "Ctrl+0 left the maximised window at $(geometry)"
sleep 0.5
last=$(grep '^width ' "$rec" | tail -n 1)
[[ "$last" == "width 933" ]] || fail "after Ctrl+0 from maximised the rules read $last"
key ctrl+x
wait_exit
[[ $exit_status == 0 ]] || fail "Ctrl+X gave status $exit_status"
check_recording

# Smaller screens: the window opens with its top-left corner on the screen, so the menu
# (コマンド at its left end) can be reached.
BEACHRALLY_ZOOM="" MENU_H=20
for screen in 800x600 640x480; do
  kill "$wm_pid" "$xvfb_pid"
  wait "$wm_pid" "$xvfb_pid" 2>/dev/null || true
  wm_pid=""
  # start_x waits for the new server to write its number here.
  rm -f "$work/display"
  start_x "$screen"
  for manager in bare openbox; do
    [[ $manager == openbox ]] && start_wm
    start_game
    read -r x y w h <<<"$(geometry)"
    ((x >= 0 && y >= 0)) || fail "on $screen ($manager) the window's top-left corner is at $x, $y"
    import -window root "$work/screen.png"
    [[ "$(convert "$work/screen.png" -format "%[hex:p{$((x + 600)),$((y + 10))}]" info:)" == F0F0F0 ]] ||
      fail "on $screen ($manager) the menu bar does not show"
    key ctrl+x
    wait_exit
  done
done
echo "ok"
