# Start from the menu with the mouse: the ball moves and the figures animate. Pause with
# Ctrl+A: the ball stands still while the figures go on. Ctrl+Z starts again.
source "$(dirname "$0")/lib.sh"
start_x
start_game

# Whether the player's figure shows two different frames within a few seconds. Shots are
# taken at uneven intervals so they cannot keep catching the same phase of the
# 100 ms alternation.
figure_animates() {
  local first="" i
  for i in $(seq 30); do
    shot
    if [[ -z "$first" ]]; then first=$(region 672 448 10 50)
    elif [[ "$(region 672 448 10 50)" != "$first" ]]; then return 0; fi
    sleep "0.0$((i % 7 + 2))"
  done
  return 1
}

click_menu 25 10
sleep 0.3
shot
[[ "$(px 2 2)" != 80FFFF ]] || fail "the drop-down did not open over the client area"
click_menu "$MENU_ITEM_X" "$(menu_item_y 0)"
sleep 0.5
shot
a=$(play_area)
sleep 0.5
shot
[[ "$(play_area)" != "$a" ]] || fail "after Start from the menu the ball does not move"
figure_animates || fail "the figures do not animate"

key ctrl+a
sleep 0.4
shot
a=$(play_area)
sleep 0.8
shot
[[ "$(play_area)" == "$a" ]] || fail "Pause did not freeze the ball"
figure_animates || fail "the figures stopped animating while paused"

key ctrl+z
sleep 0.3
shot
a=$(play_area)
sleep 0.5
shot
[[ "$(play_area)" != "$a" ]] || fail "Ctrl+Z did not start the game again"
end_game
echo "ok"
