# A session played in the Windows window with keys, accelerators and the menu, recorded
# with --record: the Linux driver replays the recording to the state the game wrote at its
# end, bit for bit, and the last screenshot is the headless render of the recording. The
# figures keep moving while the menu is open. A second game cannot record to the same file.
# Closing the window ends the recording too.
# --replay, --help and --version as on Linux.
source "$(dirname "$0")/lib.sh"
start_x
make_prefix
exe="$WIN_BIN/beachrally.exe"

# Ctrl+Z and Ctrl+A through the accelerator table, the game keys by their virtual-key codes.
start_game "$exe" --record session.sim
key space ctrl+z
sleep 1
key Right Right Up z
sleep 0.5
key Left x Down a d s
sleep 0.5
key ctrl+a
sleep 0.4
# A second game recording to the same file is refused before any window opens, and the
# first one's file is left whole: the checks below replay it.
status=0
(cd "$work/cwd" && wine "$exe" --record session.sim >"$work/second.out" 2>"$work/second.err") || status=$?
[[ $status == 1 ]] || fail "a second game recording to the same file gave status $status"
[[ "$(cat "$work/second.err")" == "beachrally: cannot write the recording session.sim: another game is recording to it" ]] ||
  fail "a second game recording to the same file said: $(cat "$work/second.err")"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
key ctrl+s
key ctrl+z Left Left
sleep 0.6

# The menu opened with the mouse: Windows runs its own loop while it is open, and the
# figures go on; then Pause chosen in it.
xdotool mousemove --window "$wid" $((cx + 25)) $((cy - 9)) click 1
sleep 0.3
shot
a=$(play_area)
sleep 0.5
shot
[[ "$(play_area)" != "$a" ]] || fail "nothing moved while the menu was open"
xdotool mousemove --window "$wid" $((cx + 30)) $((cy + 42)) click 1
sleep 0.5
last_shots
last_key ctrl+x
wait_exit 5
[[ $exit_status == 0 ]] || fail "Ctrl+X gave status $exit_status"
rec="$work/cwd/session.sim"
for line in "menu start" "menu pause" "menu reset" "key down 32" "key down 39" "key down 38" "key down 90" \
            "key down 88" "key down 40" "key down 65" "key down 68" "key down 83" "key up 37"; do
  grep -qx "$line" "$rec" || fail "the recording has no '$line'"
done
(($(grep -c '^menu pause$' "$rec") == 2)) || fail "Pause from the menu did not arrive ($(grep -c '^menu pause$' "$rec") pauses)"
check_recording "$rec"
echo "session: $(grep -c '^anim' "$rec") passes, $(grep -c '^step' "$rec") steps, replayed by Linux to the same state and picture"

# Closing the window (Alt+F4, the system menu's Close) ends the game after its pass, with
# the recording ended by the state.
rm -f "$work"/final-*.png
start_game "$exe" --record closed.sim
key space ctrl+z
sleep 1.5
last_shots
last_key alt+F4
wait_exit 5
[[ $exit_status == 0 ]] || fail "closing the window gave status $exit_status"
check_recording "$work/cwd/closed.sim"
echo "closing the window: status 0, the recording ends with the state"

# A short script replayed in the window ends on its last frame, the render's.
printf 'key down 32\nkey up 32\nmenu start\nstep 3\nanim\nstep\nanim\nkey down 39\nstep 2\nanim\n' >"$work/cwd/short.sim"
start_game "$exe" --replay short.sim
sleep 1
last_shots
renders_as "$work/final-2.png" 100 "$work/cwd/short.sim" || fail "the replay does not end on the render of its script"
last_key ctrl+x
wait_exit 5
echo "replay: ends on the render"

# A console's Ctrl+C is the stop request the game hears as its window's close (the loop's
# part is the Linux build's, tested there): noted as SIGINT, status 130. A program with a
# window hears it only from a console it is attached to, which Wine gives none here, so a
# console program catches it as the game does.
wine "$WIN_BIN/console_stop_check.exe" >"$work/stop.out" 2>"$work/stop.err" &
stop_pid=$!
for _ in $(seq 200); do grep -q ready "$work/stop.err" && break; sleep 0.05; done
kill -INT "$stop_pid"
status=0
wait "$stop_pid" || status=$?
[[ $status == 130 && "$(cat "$work/stop.out")" == "noted 2, status 130" ]] ||
  fail "Ctrl+C on the console: status $status, $(cat "$work/stop.out" "$work/stop.err")"
echo "Ctrl+C: noted as SIGINT, status 130"

[[ "$(wine "$exe" --version 2>&1)" == "beachrally 1.0.0" ]] || fail "--version says $(wine "$exe" --version 2>&1)"
wine "$exe" --help 2>&1 | grep -q -- '--record FILE' || fail "--help does not list --record"
status=0
wine "$exe" --bogus >/dev/null 2>&1 || status=$?
[[ $status == 2 ]] || fail "an unknown option gave status $status"
echo "ok"
