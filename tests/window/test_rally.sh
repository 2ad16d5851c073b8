# Space serves; the rally is decided with its call shown, the score and serve icons
# change; Reset clears the scores and the call while play goes on.
source "$(dirname "$0")/lib.sh"
start_x
start_game

shot
zero16=$(region 379 38 24 26)
call_area() { region 303 156 340 36; }
empty_call=$(call_area)

key ctrl+z space
# Space puts the computer's figure at net - 200 = 266.5 to serve.
wait_for 2 '(($(count_colour 266 448 10 50 FFBF3F) > 100))' || fail "Space did not lay out a serve"
# The player does not move: the serve lands in the player's court, "IN" for the computer,
# which held the serve and so scores.
wait_for 15 '[[ "$(call_area)" != "$empty_call" ]]' || fail "no call was shown"
sleep 0.3
shot
[[ "$(region 379 38 24 26)" != "$zero16" ]] || fail "the computer's score did not change"
(($(count_colour 328 38 32 32 000080) > 50)) || fail "the computer's serve icon is gone"
(($(count_colour 587 38 32 32 000080) == 0)) || fail "the player's serve icon still shows"

key ctrl+s
sleep 0.3
shot
[[ "$(region 379 38 24 26)" == "$zero16" ]] || fail "Reset did not clear the computer's score"
# The next serve is already in the air: Reset leaves the rally alone.
a=$(play_area)
sleep 0.4
shot
[[ "$(play_area)" != "$a" ]] || fail "play stopped after Reset"
end_game
echo "ok"
