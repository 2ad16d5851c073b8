# Recordings where they can go wrong: a pipe nobody reads is refused at once, with no
# window; a pipe whose reader quits early leaves the game playing (not killed by SIGPIPE)
# until Ctrl+X ends it with status 0; a second game recording to the same file is refused
# and the first one's recording stays whole; --replay /dev/zero is refused after its first
# line, in a few MiB.
source "$(dirname "$0")/lib.sh"
start_x
header="# beachrally recording 2: replay with beachrally-sim or beachrally --replay"
no_window() { [[ -z "$(xdotool search --name '^Form1$' 2>/dev/null || true)" ]]; }

# A pipe without a reader.
mkfifo "$work/pipe"
started=$(date +%s%N)
status=0
timeout 10 "$BEACHRALLY" --record "$work/pipe" 2>"$work/err" || status=$?
took=$((($(date +%s%N) - started) / 1000000))
[[ $status == 1 ]] || fail "--record on a pipe without a reader gave status $status"
((took < 3000)) || fail "the refusal took $took ms"
[[ "$(cat "$work/err")" == "beachrally: cannot write the recording $work/pipe: no program is reading this pipe (start the reader first)" ]] ||
  fail "the refusal said: $(cat "$work/err")"
no_window || fail "a window opened"

# A reader that quits after 200 bytes. It must be waiting on the pipe before the game
# opens it.
head -c 200 <"$work/pipe" >"$work/head" &
reader=$!
for _ in $(seq 100); do
  [[ "$(cat "/proc/$reader/wchan" 2>/dev/null)" == wait_for_partner ]] && break
  sleep 0.05
done
start_game --record "$work/pipe"
key ctrl+z space
wait "$reader"
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the game died when its recording's reader went away"
[[ "$(cat "$work/stderr")" == "beachrally: the recording stopped: nothing reads it any more; the game goes on without it" ]] ||
  fail "the game said: $(cat "$work/stderr")"
[[ "$(head -n 1 "$work/head")" == "$header" ]] || fail "the reader got: $(head -n 1 "$work/head")"
shot
before=$(play_area)
sleep 0.6
shot
[[ "$(play_area)" != "$before" ]] || fail "the game stopped playing"
key ctrl+x
wait_exit
[[ $exit_status == 0 ]] || fail "Ctrl+X gave status $exit_status"

# A second game recording to the file the first one records to.
start_game
first=$rec
key ctrl+z space
sleep 0.5
status=0
timeout 10 "$BEACHRALLY" --record "$first" >/dev/null 2>"$work/err" || status=$?
[[ $status == 1 ]] || fail "the second recorder gave status $status"
[[ "$(cat "$work/err")" == "beachrally: cannot write the recording $first: another game is recording to it" ]] ||
  fail "the second recorder said: $(cat "$work/err")"
[[ $(xdotool search --name '^Form1$' | wc -l) == 1 ]] || fail "a second window opened"
sleep 0.5
end_game
[[ "$(head -n 1 "$first")" == "$header" ]] || fail "the first game's recording lost its start"
tr -d '\000' <"$first" | cmp -s - "$first" || fail "the first game's recording holds NUL bytes"

# An endless file to replay: refused at its first line, in little memory.
status=0
/usr/bin/time -f %M -o "$work/peak" "$BEACHRALLY" --replay /dev/zero 2>"$work/err" || status=$?
[[ $status == 2 ]] || fail "--replay /dev/zero gave status $status"
[[ "$(cat "$work/err")" == 'beachrally: line 1: line longer than 4096 bytes: \x00\x00'* && $(wc -l <"$work/err") == 1 ]] ||
  fail "--replay /dev/zero said: $(cut -c 1-200 "$work/err")"
peak=$(tail -n 1 "$work/peak")
echo "peak resident set of the refused --replay /dev/zero: $peak KiB"
# A ceiling well above what it takes (about 7 MiB), far below reading the file whole.
((peak < 65536)) || fail "--replay /dev/zero peaked at $peak KiB"
no_window || fail "--replay /dev/zero opened a window"
echo "ok"
