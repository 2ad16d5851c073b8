# Sounds on Windows: broken, unreadable or missing files under the sounds' names leave the
# game playing and say at most one line per file name; without an audio device the game
# says so in one line and plays silently.
source "$(dirname "$0")/lib.sh"
start_x
make_prefix
sounds="$WIN_BIN"

# Waits up to 20 s for the game to mention $1 on stderr.
wait_said() {
  for _ in $(seq 200); do grep -q "$1" "$work/stderr" && return 0; sleep 0.1; done
  fail "the game never said anything about $1"
}

still_playing() {
  kill -0 "$game_pid" 2>/dev/null || fail "the game died"
  shot
  local a
  a=$(play_area)
  sleep 0.5
  shot
  [[ "$(play_area)" != "$a" ]] || fail "the game stopped playing"
}

end() {
  last_key ctrl+x
  wait_exit 5
  [[ $exit_status == 0 ]] || fail "Ctrl+X gave status $exit_status"
}

# The one voice on Windows' wave player: busy while a sound plays, free once it has played
# or been stopped.
mkdir -p "$work/voice-sounds"
cp "$sounds/shot.wav" "$sounds/lose.wav" "$work/voice-sounds/"
wine "$WIN_BIN/wave_out_check.exe" "$(winepath -w "$work/voice-sounds")" >"$work/voice" 2>"$work/voice.err" ||
  fail "wave_out_check: $(cat "$work/voice" "$work/voice.err")"
[[ "$(cat "$work/voice")" == $'busy after start: 1\nbusy 200 ms later: 1\nbusy after stopAll: 0\nshot.wav played out: 1\nbusy after an unreadable file: 0' ]] ||
  fail "the wave player's voice: $(cat "$work/voice")"
grep -q '^beachrally: cannot play .*shot.wav (Permission denied); silent$' "$work/voice.err" ||
  fail "an unreadable file was not reported: $(cat "$work/voice.err")"
(($(wc -l <"$work/voice.err") == 1)) || fail "more than one line about the unreadable file: $(cat "$work/voice.err")"
echo "one voice: busy while playing, free once played or stopped; an unreadable file is silence and one line"

# Broken files in the working directory, the game's own beside the executable.
cwd="$work/cwd"
mkdir -p "$cwd"
head -c 300 "$sounds/drop.wav" >"$cwd/drop.wav"                                 # truncated
{ head -c 40 "$sounds/shot.wav"; printf '\xff\xff\xff\x7f'; tail -c +45 "$sounds/shot.wav"; } >"$cwd/shot.wav"  # data size lies
mkdir "$cwd/zuru.wav"                                                             # a directory
truncate -s 1G "$cwd/win.wav"                                                     # huge and sparse
printf 'this is not a sound\n' >"$cwd/lose.wav"                                   # not a WAV
cp "$sounds/net.wav" "$cwd/net.wav"
chmod 000 "$cwd/net.wav"                                                          # unreadable (not for root)
start_game "$WIN_BIN/beachrally.exe"
key space ctrl+z
# The computer's serve lands on the player's side a few seconds later: drop.wav.
wait_said drop.wav
still_playing
grep -q 'cannot play drop.wav (truncated: the sound data claims' "$work/stderr" || fail "drop.wav was not refused as truncated"
for name in drop shot zuru net win lose; do
  n=$(grep -c "$name.wav" "$work/stderr" || true)
  ((n <= 1)) || fail "$n messages about $name.wav"
done
end
sed "s/^/game said: /" "$work/stderr"

# No sound file anywhere: the executable alone in a folder, an empty working directory.
mkdir -p "$work/alone" "$work/empty"
cp "$WIN_BIN/beachrally.exe" "$work/alone/"
rm -rf "$cwd"
mv "$work/empty" "$cwd"
start_game "$work/alone/beachrally.exe"
key space ctrl+z
wait_said drop.wav
still_playing
grep -q 'no playable sound file "drop.wav" in the working directory or' "$work/stderr" || fail "the missing drop.wav was not reported"
end
sed "s/^/game said: /" "$work/stderr"

# No audio device: Wine's ALSA and PulseAudio drivers switched off.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winealsa.drv,winepulse.drv=d"
start_game "$WIN_BIN/beachrally.exe"
key space ctrl+z
sleep 4
still_playing
[[ "$(cat "$work/stderr")" == "beachrally: no audio device; playing silently" ]] ||
  fail "without an audio device the game said: $(cat "$work/stderr")"
end
echo "ok"
