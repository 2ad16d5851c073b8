# A whole match with no keys: the computer takes eleven points, the result is shown exactly
# as the headless render draws "YOU  LOSE !!", the fanfare plays, and the ball stops.
source "$(dirname "$0")/lib.sh"
: "${BEACHRALLY_RENDER:?}"
start_x
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw"
start_game

printf 'set Label5.Caption YOU  LOSE !!\n' >"$work/lose.sim"
"$BEACHRALLY_RENDER" "$work/lose.png" "$work/lose.sim"
want=$(convert "$work/lose.png" -crop 340x36+303+156 +repage -format '%#' info:)

key ctrl+z
wait_for 150 '[[ "$(region 303 156 340 36)" == "$want" ]]' || fail "the match did not end in YOU  LOSE !!"
end_offset=$(stat -c %s "$work/audio.raw")
sleep 1
# Effects last at most 0.3 s; sound still coming out 0.3-0.8 s after the end is the
# 1.2 s fanfare.
nonzero=$(tail -c +$((end_offset + 1)) "$work/audio.raw" | head -c 200000 | tr -d '\0' | wc -c)
((nonzero > 1000)) || fail "no fanfare after the match ended"
# The last landing laid out the computer's next serve; the ball stays there.
for _ in 1 2; do
  shot
  [[ "$(px 271 504)" == 000000 ]] || fail "the ball is not resting at the computer's serve place"
  sleep 0.5
done
end_game
echo "ok"
