# Recordings in the real window: a session with held keys, tricks, a pause, a reset and a
# wider window replays headless to its state and last picture; a session killed mid-rally
# leaves a recording that replays up to its last pass; --replay shows a recording in the
# window and stays on its last frame; broken files, a later version's recording and bad
# options stop the game before any window opens.
source "$(dirname "$0")/lib.sh"
start_x

# A session of everything.
start_game
key ctrl+z space
sleep 0.3
xdotool keydown Right; sleep 0.8; xdotool keyup Right
key z x Down a s d Up
sleep 1
key ctrl+a
xdotool keydown Left; sleep 0.5
key ctrl+s
sleep 0.5
key ctrl+z
xdotool keyup Left
sleep 0.5
xdotool windowsize "$wid" 1100 $((595 + MENU_H))
key space
sleep 1.5
end_game
first=$rec
grep -qx 'width 1100' "$first" || fail "the wider window was not recorded"
grep -qx 'menu reset' "$first" || fail "Reset was not recorded"
grep -qx 'key down 37' "$first" || fail "the held Left was not recorded"
[[ "$(head -n 1 "$first")" == "# beachrally recording 2: replay with beachrally-sim or beachrally --replay" ]] ||
  fail "the recording starts with: $(head -n 1 "$first")"

# Killed mid-rally: whole lines up to the last pass, replayed without complaint to a
# picture the window showed.
start_game
key ctrl+z space
sleep 0.4
xdotool keydown Right; sleep 0.6; xdotool keyup Right
sleep 0.7
last_shots
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
[[ "$(tail -c 1 "$rec" | od -An -c | tr -d ' ')" == '\n' ]] || fail "the killed session's recording ends inside a line"
"$BEACHRALLY_SIM" "$rec" >"$work/out" 2>"$work/err" || fail "beachrally-sim refused the killed session's recording"
# It has no end state of its own: the driver prints the state after its last line, once.
[[ $(wc -l <"$work/out") == 1 ]] || fail "the killed session's recording printed $(wc -l <"$work/out") states"
grep -q 'the recording ends without its end state' "$work/err" || fail "beachrally-sim said: $(cat "$work/err")"
grep -qx 'anim' "$rec" || fail "the killed session recorded no pass"
check_last_screen "$(wc -l <"$rec")"

# The first session in the window: the player's keys change nothing, and the last frame,
# the headless render of the whole recording, stays.
rec=$first
passes=$(grep -c '^anim' "$rec")
start_game --replay "$rec"
sleep 1
key space Left z
sleep "$(((passes + 9) / 10 + 2))"
shot
renders_as "$work/shot.png" "$(wc -l <"$rec")" || fail "the replay did not end on the recording's last state"
a=$(region 0 0 933 595)
sleep 0.6
shot
[[ "$(region 0 0 933 595)" == "$a" ]] || fail "the replay did not stay on its last frame"
key ctrl+x
wait_exit
[[ $exit_status == 0 ]] || fail "Ctrl+X during the replay gave status $exit_status"

# Files that cannot be used: one line, and no window.
refused() {
  local want_status=$1 want=$2
  shift 2
  local status=0
  timeout 10 "$BEACHRALLY" "$@" >"$work/out" 2>"$work/err" || status=$?
  [[ $status == "$want_status" ]] || fail "$* gave status $status, not $want_status"
  [[ $(wc -l <"$work/err") == 1 ]] || fail "$* said $(wc -l <"$work/err") lines"
  grep -qE "$want" "$work/err" || fail "$* said: $(cat "$work/err")"
  [[ -z "$(xdotool search --name '^Form1$' 2>/dev/null || true)" ]] || fail "$* opened a window"
}
sed '1s/recording 2:/recording 3:/' "$first" >"$work/later.sim"
refused 2 '^beachrally: line 1: a recording of a newer version than this program reads \(1 to 2\): ' \
  --replay "$work/later.sim"
refused 2 '^beachrally: line 1: line longer than 4096 bytes: \\x00' --replay /dev/zero
sed '7s/.*/stpe/' "$first" >"$work/garbled.sim"
refused 2 '^beachrally: line 7: not a script line: stpe$' --replay "$work/garbled.sim"
refused 2 '^beachrally: cannot read ' --replay "$work/missing.sim"
refused 1 '^beachrally: cannot write the recording /nonexistent/rec.sim: ' --record /nonexistent/rec.sim
status=0
"$BEACHRALLY" --bogus 2>"$work/err" || status=$?
[[ $status == 2 ]] || fail "--bogus gave status $status"
[[ "$(cat "$work/err")" == "beachrally: unrecognized option '--bogus'
Try 'beachrally --help' for more information." ]] || fail "--bogus said: $(cat "$work/err")"

"$BEACHRALLY" --help >"$work/out" || fail "--help gave status $?"
head -n 1 "$work/out" | grep -qx 'Usage: beachrally \[OPTION\]...' || fail "--help: $(head -n 1 "$work/out")"
grep -q -- '--replay FILE' "$work/out" || fail "--help does not tell about --replay"
"$BEACHRALLY" --version | grep -qxE 'beachrally [0-9]+\.[0-9]+\.[0-9]+' || fail "--version: $("$BEACHRALLY" --version)"
echo "ok"
