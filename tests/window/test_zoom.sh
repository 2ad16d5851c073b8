# On a 2560 x 1600 screen the game opens at zoom 2: away from the text its client area is
# the headless render enlarged twice, pixel for pixel, and the text is drawn anew at twice
# the size. The menu works with the mouse at that zoom; the rules read the window's width
# in the game's pixels; Ctrl+minus during a rally shrinks the window and the rally goes
# on. Then, under a window manager, F11 fills the screen with the picture centred on black
# and Alt+Enter brings the window back as it was.
source "$(dirname "$0")/lib.sh"
: "${BEACHRALLY_RENDER:?}"

# Label boxes of the load state, with a margin for the text's whole line height, in the
# game's pixels: x0 y0 x1 y1 (inclusive).
text_boxes=("369 28 413 74" "458 28 494 81" "540 28 586 73" "654 28 736 73")

# away_from_text IN OUT ZOOM: the picture with every text box painted black.
away_from_text() {
  local draw=() box x0 y0 x1 y1
  for box in "${text_boxes[@]}"; do
    read -r x0 y0 x1 y1 <<<"$box"
    draw+=(-draw "rectangle $((x0 * $3)),$((y0 * $3)) $((x1 * $3 + $3 - 1)),$((y1 * $3 + $3 - 1))")
  done
  convert "$1" -fill black "${draw[@]}" "$2"
}

# differing A B: how many pixels of two pictures differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# The height of the text's ink in a W x H + X + Y crop, found by trimming the sky away.
ink_height() { convert "$1" -crop "$2" +repage -fuzz 20% -trim -format '%h' info:; }

"$BEACHRALLY_RENDER" "$work/render.png"
convert "$work/render.png" -scale 200% "$work/render2.png"

start_x 2560x1600
BEACHRALLY_ZOOM="" MENU_H=40
start_game
eval "$(xdotool getwindowgeometry --shell "$wid")"
[[ "$WIDTH" == 1866 && "$HEIGHT" == 1230 ]] || fail "the window opened at ${WIDTH}x$HEIGHT, not at zoom 2"
# The window itself keeps the desktop's default icon; the game's own is the launcher's.
xprop -id "$wid" _NET_WM_ICON 2>&1 | grep -q "not found" || fail "the window carries an icon of its own"
shot
convert "$work/shot.png" -crop "1866x1190+0+40" +repage "$work/client.png"
away_from_text "$work/client.png" "$work/client-away.png" 2
away_from_text "$work/render2.png" "$work/render2-away.png" 2
diff=$(differing "$work/client-away.png" "$work/render2-away.png")
[[ "$diff" == 0 ]] || fail "away from the text, zoom 2 differs from the render enlarged twice in $diff pixels"
# The computer's score "0": drawn at twice the size, not the small one enlarged.
small=$(ink_height "$work/render.png" "24x26+379+38")
large=$(ink_height "$work/client.png" "48x52+758+76")
((large >= 2 * small - 2 && large <= 2 * small + 2)) || fail "the score is $large px high at zoom 2, $small at zoom 1"
convert "$work/client.png" -crop "48x52+758+76" +repage "$work/score.png"
convert "$work/render2.png" -crop "48x52+758+76" +repage "$work/score-enlarged.png"
diff=$(differing "$work/score.png" "$work/score-enlarged.png")
[[ "$diff" =~ ^[0-9]+$ && "$diff" != 0 ]] || fail "the score at zoom 2 is the small one enlarged ($diff)"

# The drop-down opened with the mouse and closed with Esc leaves the picture as it was.
click_menu 50 20
sleep 0.3
shot
convert "$work/shot.png" -crop "1866x1190+0+40" +repage "$work/client.png"
diff=$(differing "$work/client.png" "$work/render2.png")
[[ "$diff" =~ ^[0-9]+$ && "$diff" != 0 ]] || fail "the drop-down did not open at zoom 2 ($diff)"
key Escape
sleep 0.3
shot
convert "$work/shot.png" -crop "1866x1190+0+40" +repage "$work/client.png"
away_from_text "$work/client.png" "$work/client-away.png" 2
diff=$(differing "$work/client-away.png" "$work/render2-away.png")
[[ "$diff" == 0 ]] || fail "after the drop-down closed, $diff pixels differ from the render enlarged twice"

# コマンド, then 開始, with the mouse: the first step draws the status icon (a navy arrow).
click_menu 50 20
sleep 0.3
click_menu 80 $((40 + 2 * 12))
wait_for 3 '(($(count_colour 940 124 64 64 000080) > 200))' || fail "開始 at zoom 2 did not start the game"

# The window made 800 px wide holds 400 of the game's pixels: the computer's serve comes
# down near x 780, beyond that width, so it is called OUT and the serve passes to the
# player (at 800 it would be IN and a point for the computer).
key space
sleep 0.2
xdotool windowsize "$wid" 800 1230
wait_for 15 '(($(count_colour 656 76 64 64 000080) == 0))' || fail "the serve did not pass to the player"
xdotool windowsize "$wid" 1866 1230
sleep 0.5
shot
(($(count_colour 1174 76 64 64 000080) > 200)) || fail "the player's serve icon does not show"

# Ctrl+minus while the player's serve is in the air: zoom 1, and play goes on.
sleep 1
key ctrl+minus
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
[[ "$WIDTH" == 933 && "$HEIGHT" == 615 ]] || fail "Ctrl+minus left the window at ${WIDTH}x$HEIGHT"
MENU_H=20
shot
a=$(play_area)
sleep 0.5
shot
[[ "$(play_area)" != "$a" ]] || fail "play stopped after Ctrl+minus"
# Ctrl+plus and Ctrl+0 size it again; 0 returns to the zoom chosen at start.
size_is() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [[ "$WIDTH" == "$1" && "$HEIGHT" == "$2" ]]
}
key ctrl+plus
sleep 0.5
size_is 1866 1230 || fail "Ctrl+plus gave a window of ${WIDTH}x$HEIGHT"
key ctrl+minus
sleep 0.5
size_is 933 615 || fail "Ctrl+minus gave a window of ${WIDTH}x$HEIGHT"
key ctrl+0
sleep 0.5
size_is 1866 1230 || fail "Ctrl+0 gave a window of ${WIDTH}x$HEIGHT"
key ctrl+x
wait_exit
[[ $exit_status == 0 ]] || fail "Ctrl+X gave status $exit_status"
# The rules never saw the zoom: the session, replayed headless with the same keys, steps
# and widths, ends in the state the game ended in.
check_recording

# Fullscreen under a window manager, from zoom 1: the picture at zoom 2 (the largest that
# 2560 x 1600 holds) centred on black, at (347, 205).
start_wm
BEACHRALLY_ZOOM=1
start_game
key F11
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
[[ "$WIDTH" == 2560 && "$HEIGHT" == 1600 ]] || fail "F11 gave a window of ${WIDTH}x$HEIGHT"
import -window root "$work/screen.png"
convert "$work/screen.png" -crop "1866x1190+347+205" +repage "$work/client.png"
away_from_text "$work/client.png" "$work/client-away.png" 2
diff=$(differing "$work/client-away.png" "$work/render2-away.png")
[[ "$diff" == 0 ]] || fail "fullscreen, the picture differs from the render enlarged twice in $diff pixels"
convert "$work/screen.png" -fill black -draw "rectangle 347,205 2212,1394" "$work/black.png"
convert "$work/black.png" -fill black -colorize 100 "$work/solid.png"
diff=$(differing "$work/black.png" "$work/solid.png")
[[ "$diff" == 0 ]] || fail "fullscreen, $diff pixels around the picture are not black"

key alt+Return
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
[[ "$WIDTH" == 933 && "$HEIGHT" == 615 ]] || fail "Alt+Enter gave back a window of ${WIDTH}x$HEIGHT"
shot
convert "$work/shot.png" -crop "933x595+0+20" +repage "$work/client.png"
diff=$(differing "$work/client.png" "$work/render.png")
[[ "$diff" == 0 ]] || fail "back in the window, the client area differs from the render in $diff pixels"
[[ "$(convert "$work/shot.png" -format '%[hex:p{900,10}]' info:)" == F0F0F0 ]] || fail "the menu bar is not back"
key ctrl+x
wait_exit
[[ $exit_status == 0 ]] || fail "Ctrl+X gave status $exit_status"
echo "ok"
