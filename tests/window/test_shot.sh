# Z while the ball is red returns it: glide right under the computer's serve, wait for the
# ball to turn red, strike. The accepted shot shows in the power gauge ("0" becomes "0.2")
# and sends the ball back toward the computer.
source "$(dirname "$0")/lib.sh"
start_x
start_game

shot
gauge0=$(region 664 38 62 25)
key ctrl+z
for attempt in 1 2 3; do
  key space
  sleep 0.2
  # About seven steps of Right put the figure where the serve comes down within reach.
  xdotool keydown Right; sleep 0.7; xdotool keyup Right
  if wait_for 8 '(($(count_colour 600 300 333 200 FF0000) > 20))'; then
    key z
    break
  fi
done
wait_for 2 '[[ "$(region 664 38 62 25)" != "$gauge0" ]]' || fail "Z on a red ball was not accepted"
# Flying toward the computer now: only then does the computer's figure leave its serve
# place (266.5) to chase the ball.
wait_for 4 '(($(count_colour 266 448 10 50 FFBF3F) < 100))' || fail "the ball did not fly back toward the computer"
end_game
echo "ok"
