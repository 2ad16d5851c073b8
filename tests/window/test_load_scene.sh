# The window as it opens: its title and client size, and a client area identical to the
# headless render of the load state.
source "$(dirname "$0")/lib.sh"
: "${BEACHRALLY_RENDER:?}"
start_x
start_game

[[ "$(xdotool getwindowname "$wid")" == "Form1" ]] || fail "title is not Form1"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[[ "$WIDTH" == 933 && "$HEIGHT" == $((595 + MENU_H)) ]] || fail "window is ${WIDTH}x$HEIGHT"

shot
"$BEACHRALLY_RENDER" "$work/render.png"
convert "$work/shot.png" -crop "933x595+0+$MENU_H" +repage "$work/client.png"
diff=$(compare -metric AE "$work/client.png" "$work/render.png" null: 2>&1 || true)
[[ "$diff" == 0 ]] || fail "the window differs from the headless render in $diff pixels"

# And what that picture holds: the net, the ball, the figure boxes, the serve icons.
[[ $(count_colour 466 460 7 41 000000) == 287 ]] || fail "net not black at 466-472 x 460-500"
[[ "$(px 104 501)" == 000000 ]] || fail "ball not at 99, 496"
[[ $(count_colour 672 448 10 50 FFFF80) == 500 ]] || fail "player's box not in its back colour"
[[ $(count_colour 176 448 10 50 FFFFFF) == 500 ]] || fail "computer's box not in its back colour"
(($(count_colour 328 38 32 32 000080) > 50)) || fail "computer's serve icon missing"
(($(count_colour 587 38 32 32 000080) > 50)) || fail "player's serve icon missing"
(($(count_colour 664 38 62 25 FF0000) > 10)) || fail "red power gauge missing"
(($(count_colour 550 180 50 20 80FFFF) > 900)) || fail "the sky has the wrong colour"
(($(count_colour 550 360 50 20 0020FF) > 800)) || fail "the sea has the wrong colour"
(($(count_colour 550 540 50 20 FFC040) > 800)) || fail "the sand has the wrong colour"
end_game
echo "ok"
