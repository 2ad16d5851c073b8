# Exit from the menu with the mouse, Ctrl+X, and the window's close request all end the
# game with status 0.
source "$(dirname "$0")/lib.sh"
: "${WM_CLOSE:?}"
start_x

start_game
last_shots
click_menu 25 10
sleep 0.3
click_menu "$MENU_ITEM_X" "$(menu_item_y 1)"
wait_exit
[[ $exit_status == 0 ]] || fail "Exit from the menu gave status $exit_status"
check_recording

start_game
key ctrl+z
sleep 0.5
last_shots
key ctrl+x
wait_exit
[[ $exit_status == 0 ]] || fail "Ctrl+X gave status $exit_status"
check_recording

# Closing while the animation loop runs ends it at its next yield.
start_game
key ctrl+z
sleep 0.5
last_shots
"$WM_CLOSE" "$wid"
wait_exit
[[ $exit_status == 0 ]] || fail "closing the window gave status $exit_status"
check_recording
echo "ok"
