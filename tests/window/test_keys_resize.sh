# The ten keys in the real window, with what each visibly does with no trick points and a
# black ball; then the window made wider with the net staying where it was.
source "$(dirname "$0")/lib.sh"
start_x
start_game

key ctrl+z space
sleep 0.3

# Up: the jump's icon (dark red up arrow) in the status box, and the net 2 px lower.
key Up
wait_for 2 '(($(count_colour 470 62 32 32 800000) > 50))' || fail "Up did not show its icon"
(($(count_colour 466 460 7 2 000000) == 0)) || fail "Up did not lower the net to 462"
(($(count_colour 466 501 7 2 000000) == 14)) || fail "the net does not reach 502"

# Down, A, S, D are tricks and need more than 5 points: with none they change nothing.
key Down a s d
sleep 0.3
shot
(($(count_colour 470 62 32 32 800000) > 50)) || fail "a trick without points changed the icon"
(($(count_colour 466 462 7 41 000000) == 287)) || fail "Down without points moved the net"

# Z and X with the ball out of reach: no shot, the serve flies on to the player's side.
key z x

# Left and Right glide the figure from its serve place at net + 200 (a Space before each
# keeps the serve from landing and laying out the next one).
player_at() { test "$(count_colour "$1" 448 10 50 FFBF3F)" -gt 100; }
key space
wait_for 2 'player_at 666' || fail "Space did not put the player's figure at 666"
xdotool keydown Left; sleep 0.6; xdotool keyup Left
sleep 0.8
shot
player_at 666 && fail "Left did not move the figure"
(($(count_colour 500 448 160 50 FFBF3F) > 100)) || fail "Left did not glide the figure left"
key space
wait_for 2 'player_at 666' || fail "Space did not bring the figure back"
xdotool keydown Right; sleep 0.6; xdotool keyup Right
sleep 0.8
shot
(($(count_colour 680 448 253 50 FFBF3F) > 100)) || fail "Right did not glide the figure right"

# Wider: the drawing stays put, the new area is white.
xdotool windowsize "$wid" 1200 $((595 + MENU_H))
sleep 0.5
shot
eval "$(xdotool getwindowgeometry --shell "$wid")"
[[ "$WIDTH" == 1200 ]] || fail "the window did not get wider"
(($(count_colour 466 462 7 39 000000) == 273)) || fail "the net moved when the window grew"
[[ "$(px 1100 300)" == FFFFFF ]] || fail "the area beyond the picture is not white"
end_game
echo "ok"
