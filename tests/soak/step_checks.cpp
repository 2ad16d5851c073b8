/*
 * Judges the game's state after one simulation step against fixed rules. Every float of the match
 * state and the four scene positions must be finite, and the jump clock and scores may move only
 * as the snapshot taken before the step allows. Labels may show only known texts that match the
 * numbers behind them, and sound requests may name only known files. The timers must be stopped
 * exactly when a side has reached 11. Each broken rule appends its own message, so one step can
 * report several.
 */
#include "tests/soak/step_checks.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "match/simulation_step.h"
#include "scene/color.h"

namespace br::soak {
namespace {

// Accepts a plain non-negative integer of one to six digits with no leading zero: "0" and "105"
// pass, while "007", "" and "-3" fail.
bool isDecimal(const std::string& s) {
    if (s.empty() || s.size() > 6) return false;
    if (s[0] == '0') return s.size() == 1;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The gauge shows Power / 5: an integer part, and at most one decimal (.2 .4 .6 .8).
bool isGauge(const std::string& s) {
    // With a dot, the text must end exactly one digit after it, so "2.4" passes while "2." and
    // "2.45" fail; without a dot it must be a whole number.
    const size_t dot = s.find('.');
    if (dot == std::string::npos) return isDecimal(s);
    return isDecimal(s.substr(0, dot)) && s.size() == dot + 2 &&
           std::strchr("2468", s[dot + 1]) != nullptr;
}

bool isKnownSound(const std::string& s) {
    static constexpr std::string_view known[] = {"playEffect shot.wav", "playEffect zuru.wav",
                                                 "playEffect net.wav",  "playEffect drop.wav",
                                                 "playFanfare win.wav", "playFanfare lose.wav"};
    for (auto k : known)
        if (s == k) return true;
    return false;
}

}  // namespace

void checkAfterStep(const Form1& form, const std::vector<std::string>& sounds,
                    const StepBefore& before, std::vector<const char*>& problems) {
    const MatchState& m = form.M;
    const Scene& s = form.scene;

    bool finite = true;
    // The lambda tests only float fields, so a NaN or infinity in any of them is caught, along
    // with the Left and Top of the four scene objects below.
    forEachField(m, [&](const char*, const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
            finite = finite && std::isfinite(v);
    });
    for (const SceneObject* o :
         {static_cast<const SceneObject*>(&s.Shape1), static_cast<const SceneObject*>(&s.Pic1),
          static_cast<const SceneObject*>(&s.Pic2), static_cast<const SceneObject*>(&s.Image4)})
        finite = finite && std::isfinite(o->Left) && std::isfinite(o->Top);
    if (!finite) problems.push_back("a float32 field or position is not finite");

    // The jump clock counts every step and pins at the top of its range; only Up puts it
    // back (to 0, and this step made it 1).
    const int16_t expectedTick =
        before.upPressed ? 1 : (before.jumpTick == 32767 ? 32767 : before.jumpTick + 1);
    // Worked cases: 41 before with no Up expects 42, 32767 before stays 32767, and any Up since
    // the last step expects 1.
    if (m.JumpTick != expectedTick) problems.push_back("JumpTick did not count on by one");
    if (m.JumpSpeed != 10) problems.push_back("JumpSpeed changed");
    if (m.Power != before.power || m.Power < 0) problems.push_back("Power changed inside a step");
    if (m.StatusIcon != 0 && (m.StatusIcon < 2 || m.StatusIcon > 5))
        problems.push_back("StatusIcon out of its set");
    // At most one point per step and for one side only: 10–9 may become 11–9 but not 11–10, and no
    // score may go down.
    const int dp = m.PlayerScore - before.playerScore, dc = m.ComputerScore - before.computerScore;
    if (dp < 0 || dc < 0 || dp + dc > 1 || m.PlayerScore > 11 || m.ComputerScore > 11)
        problems.push_back("a score moved other than by one point up to 11");
    if (m.PlayerIdleColumn < 110 || m.PlayerIdleColumn > 130 || m.ComputerIdleColumn < 110 ||
        m.ComputerIdleColumn > 130 || m.PlayerSwingColumn < 130 || m.PlayerSwingColumn > 170 ||
        m.ComputerSwingColumn < 130 || m.ComputerSwingColumn > 170)
        problems.push_back("a figure's frame column left the sprite sheet's frames");

    if (s.Label2.Caption != "" && s.Label2.Caption != "NET")
        problems.push_back("Label2 shows a foreign text");
    const std::string& call = s.Label5.Caption;
    if (call != "" && call != "IN" && call != "OUT" && call != "YOU  WIN  !!" &&
        call != "YOU  LOSE !!")
        problems.push_back("Label5 shows a foreign text");
    if (!isDecimal(s.Label16.Caption) || s.Label16.Caption != std::to_string(m.ComputerScore))
        problems.push_back("Label16 does not show the computer's score");
    if (!isDecimal(s.Label17.Caption) || s.Label17.Caption != std::to_string(m.PlayerScore))
        problems.push_back("Label17 does not show the player's score");
    // The text must both have the gauge's shape and equal powerGaugeText for the current Power.
    if (!isGauge(s.Label3.Caption) || s.Label3.Caption != powerGaugeText(m.Power))
        problems.push_back("Label3 is not the power gauge");
    if (s.Shape1.FillColor != kBlack && s.Shape1.FillColor != kRed)
        problems.push_back("the ball has a foreign colour");

    for (const std::string& sound : sounds)
        if (!isKnownSound(sound)) problems.push_back("a sound request for a foreign file");

    const bool over = m.PlayerScore == 11 || m.ComputerScore == 11;
    const unsigned t1 = form.core.interval(TimerId::Timer1), t2 = form.core.interval(TimerId::Timer2);
    // At 11 both timers must read 0 and Label5 must carry that side's result; otherwise Timer1
    // must stay at 10 and Timer2 at 100, the values Start sets.
    if (over) {
        const char* result = m.PlayerScore == 11 ? "YOU  WIN  !!" : "YOU  LOSE !!";
        if (t1 != 0 || t2 != 0) problems.push_back("a score of 11 left a timer running");
        if (call != result) problems.push_back("a score of 11 without its result shown");
    } else if (t1 != 10 || t2 != 100) {
        problems.push_back("the timers changed during play");
    }
}

}  // namespace br::soak
