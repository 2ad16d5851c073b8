# Broken files under the sounds' names in the working directory: the game plays on, never
# hangs or crashes, and says at most one line per file name.
source "$(dirname "$0")/lib.sh"
: "${BEACHRALLY_SOUNDS:?directory of the shipped sounds}"
start_x

cwd="$work/cwd"
mkdir -p "$cwd"
head -c 300 "$BEACHRALLY_SOUNDS/drop.wav" >"$cwd/drop.wav"                  # truncated
{ head -c 40 "$BEACHRALLY_SOUNDS/shot.wav"; printf '\xff\xff\xff\x7f'; tail -c +45 "$BEACHRALLY_SOUNDS/shot.wav"; } >"$cwd/shot.wav"  # data size lies
mkdir "$cwd/zuru.wav"                                                        # a directory
mkfifo "$cwd/net.wav"                                                        # a FIFO, no writer
truncate -s 1G "$cwd/win.wav"                                                # huge and sparse
printf 'this is not a sound\n' >"$cwd/lose.wav"                              # not a WAV

export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw"
start_game
key ctrl+z
# Without Space the first ball drops at the left edge and lands after about 5 s
# (drop.wav); the player's serve that follows is returned by the computer about 5 s later
# (shot.wav). Both files are broken, so both cues are silent and said once.
sleep 12
kill -0 "$game_pid" 2>/dev/null || fail "the game died"
shot
a=$(play_area)
sleep 0.5
shot
[[ "$(play_area)" != "$a" ]] || fail "the game stopped playing"
for name in drop shot; do
  grep -q "$name.wav" "$work/stderr" || fail "$name.wav was never requested or not refused"
done
for name in drop shot zuru net win lose; do
  n=$(grep -c "$name.wav" "$work/stderr" || true)
  ((n <= 1)) || fail "$n messages about $name.wav"
done
end_game
sed "s/^/game said: /" "$work/stderr"
echo "ok"
