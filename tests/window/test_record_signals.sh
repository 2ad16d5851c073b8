# The stop signals during a recorded session: SIGHUP (its terminal closed), SIGTERM,
# SIGINT (Ctrl+C) and SIGQUIT (Ctrl+\) each end the game with status 128 + the signal's
# number, and leave a recording that ends with its end state, replays headless to it and
# renders as the window last showed. During --replay a signal just ends the program.
source "$(dirname "$0")/lib.sh"
start_x

for sig in HUP TERM INT QUIT; do
  start_game
  key ctrl+z space
  sleep 0.4
  xdotool keydown Right; sleep 0.4; xdotool keyup Right
  sleep 0.3
  last_shots
  kill -s "$sig" "$game_pid"
  wait_exit
  want=$((128 + $(kill -l "$sig")))
  [[ $exit_status == "$want" ]] || fail "SIG$sig gave status $exit_status, not $want"
  [[ ! -s "$work/stderr" ]] || fail "SIG$sig: the game said: $(cat "$work/stderr")"
  check_recording
done

# Before Start nothing is due and the game waits without end: the signal is heard all the same.
start_game
sleep 0.5
kill -s HUP "$game_pid"
wait_exit
[[ $exit_status == 129 ]] || fail "SIGHUP before Start gave status $exit_status"
check_recording

start_game --replay "$rec"
sleep 0.5
kill -s TERM "$game_pid"
wait_exit
[[ $exit_status == 143 ]] || fail "SIGTERM during --replay gave status $exit_status"
echo "ok"
