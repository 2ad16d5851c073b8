// soak: millions of simulation steps of random play on the headless backend, with the
// whole state checked after every step. Deterministic for a seed, so a violation can be
// replayed exactly.
//
//   soak [--steps N] [--seed S]        (defaults: 10000000 steps, seed 20240611)
//
// Prints the speed, a summary of what the play did and the resident memory at 10 %, 50 %
// and 100 % of the run; exits 1 on any violation.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "match/keys.h"
#include "scene/color.h"
#include "shell/form1.h"
#include "shell/headless/headless_game.h"
#include "tests/soak/step_checks.h"

namespace {

using namespace br;
using soak::checkAfterStep;
using soak::StepBefore;

// splitmix64: tiny, fast and the same on every platform, unlike the standard
// distributions.
struct Rng {
    uint64_t state;
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    bool oneIn(uint64_t n) { return next() % n == 0; }
    int between(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
    }
};

constexpr int kKeys[] = {vk::Space, vk::Left, vk::Up, vk::Right, vk::Down,
                         vk::A,     vk::D,    vk::S,  vk::X,     vk::Z};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];
constexpr uint64_t kMaxMatchSteps = 1'000'000;  // far beyond any real match

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

class Soak {
public:
    Soak(Form1& form, HeadlessPlatform& platform, uint64_t steps, uint64_t seed)
        : form_(form), platform_(platform), target_(steps), seed_(seed), rng_{seed} {}

    int run();

private:
    enum class Phase { Playing, Paused, Over };

    void press(int vk);
    void release(int vk);
    void playKeys();
    void step();
    void checkState(const StepBefore& before);
    void afterMatch();
    void restart();
    void violation(const char* what);
    double predictedLanding() const;
    bool held(int i) const { return holdLeft_[i] > 0; }

    Form1& form_;
    HeadlessPlatform& platform_;
    const uint64_t target_;
    const uint64_t seed_;
    Rng rng_;

    Phase phase_ = Phase::Playing;
    int waitLeft_ = 0;  // idle passes left while paused or after a match
    int holdLeft_[kKeyCount] = {};
    bool upSinceStep_ = false;
    bool chasing_ = true;  // chosen anew for every match

    std::vector<const char*> problems_;

    uint64_t steps_ = 0, matchSteps_ = 0, longestMatch_ = 0;
    uint64_t violations_ = 0, shots_ = 0, tricks_ = 0, won_ = 0, lost_ = 0, reEnded_ = 0;
    uint64_t rallies_ = 0, playerRallies_ = 0, pauses_ = 0, resets_ = 0, spaces_ = 0, paints_ = 0,
             jumpTickPinned_ = 0;
    int16_t maxPower_ = 0;
    float farthestPlayer_ = 0;
};

void Soak::violation(const char* what) {
    if (++violations_ <= 20)
        std::fprintf(stderr, "soak: step %llu (seed %llu): %s\n",
                     static_cast<unsigned long long>(steps_),
                     static_cast<unsigned long long>(seed_), what);
}

void Soak::press(int vk) {
    const size_t before = form_.sounds.requests().listed.size();
    form_.keyDown(vk);
    if (vk == vk::Up) upSinceStep_ = true;
    if (vk == vk::Space) ++spaces_;
    if (form_.sounds.requests().listed.size() > before) {
        const std::string& s = form_.sounds.requests().listed.back();
        if (s == "playEffect shot.wav") ++shots_;
        if (s == "playEffect zuru.wav") ++tricks_;
    }
}

void Soak::release(int vk) {
    form_.keyUp(vk);
}

// One pass of the keyboard: held keys repeat or come up, new keys go down. The arrows
// steer toward the ball, or wander in long glides; Z and X mostly when the ball is red;
// tricks mostly when affordable. Once in every million steps Up rests for 40000 steps, so
// the jump clock runs into its ceiling, and once an arrow is held for 20000 steps, so the
// glide runs away.
void Soak::playKeys() {
    const uint64_t inMillion = steps_ % 1'000'000;
    const bool noJumping = inMillion < 40'000;
    const bool longHold = inMillion >= 500'000 && inMillion < 520'000;
    for (int i = 0; i < kKeyCount; ++i) {
        if (!held(i)) continue;
        if (--holdLeft_[i] == 0)
            release(kKeys[i]);
        else if (rng_.oneIn(2))
            press(kKeys[i]);  // auto-repeat
    }
    if (longHold && inMillion == 500'000) {
        const int arrow = rng_.oneIn(2) ? 1 : 3;
        press(kKeys[arrow]);
        holdLeft_[arrow] = 20'000;
    }
    const bool red = form_.scene.Shape1.FillColor == kRed;
    const bool rich = form_.M.Power > 5;
    // A chasing player steers toward where the ball will come down (or back to its place
    // while the ball is away), releasing early enough to coast there; that makes rallies,
    // shots and so tricks. The others wander.
    const Scene& s = form_.scene;
    const bool steering = chasing_ && !longHold;
    if (steering) {
        const MatchState& m = form_.M;
        const double target =
            m.BallToComputer ? static_cast<double>(s.Image4.Left) + 200 : predictedLanding() + 35;
        const double left = m.LeftSpeed < 0 && !m.LeftHeld ? 10.0 * m.LeftSpeed * m.LeftSpeed : 0;
        const double right =
            m.RightSpeed > 0 && !m.RightHeld ? 10.0 * m.RightSpeed * m.RightSpeed : 0;
        const double gap = target - (static_cast<double>(s.Pic1.Left) + right - left);
        const int want = gap < -10 ? vk::Left : gap > 10 ? vk::Right : 0;
        for (int i : {1, 3}) {
            if (kKeys[i] == want && !held(i)) {
                press(want);
                holdLeft_[i] = 1'000'000;
            } else if (kKeys[i] != want && held(i)) {
                holdLeft_[i] = 0;
                release(kKeys[i]);
            }
        }
    }
    for (int i = 0; i < kKeyCount; ++i) {
        if (held(i)) continue;
        const int vk = kKeys[i];
        bool go = false;
        int hold = 1;
        switch (vk) {
            case vk::Left:
            case vk::Right:
                go = !steering && !longHold && rng_.oneIn(30);
                hold = rng_.between(1, 60);
                break;
            case vk::Up:
                go = !noJumping && rng_.oneIn(150);
                hold = rng_.between(1, 5);
                break;
            case vk::Space: go = rng_.oneIn(4000); break;
            case vk::Z:
            case vk::X:
                // A ball struck from right under it goes up steeply and falls short: a good
                // player waits for a flatter line, mostly with the strong shot.
                if (red) {
                    const MatchState& m = form_.M;
                    const bool good = vk == vk::Z && m.PlayerAngle > 0.35f &&
                                      m.PlayerAngle < 1.2f && m.RightDrag < 1;
                    go = rng_.oneIn(good ? 2 : 15);
                } else {
                    go = rng_.oneIn(400);
                }
                hold = rng_.between(1, 3);
                break;
            case vk::S:
                // Dropping the ball on the computer's side wins the rally: the player's own
                // shot once it is over the net, or the computer's return before it crosses.
                go = rich && s.Shape1.Left < s.Image4.Left - 30 &&
                             s.Shape1.Top > (form_.M.BallToComputer ? 330 : 400)
                         ? rng_.oneIn(2)
                         : rng_.oneIn(rich ? 1500 : 3000);
                hold = rng_.between(1, 3);
                break;
            default:
                go = rng_.oneIn(rich ? 1500 : 3000);
                hold = rng_.between(1, 3);
                break;
        }
        if (!go) continue;
        press(vk);
        holdLeft_[i] = hold;
    }
    // A tap whose down and up both come before the next step.
    if (!steering && rng_.oneIn(500)) {
        const int arrow = rng_.oneIn(2) ? 1 : 3;
        if (!held(arrow)) {
            press(kKeys[arrow]);
            release(kKeys[arrow]);
        }
    }
}

// Where the current flight toward the player comes down to the figures' height: the
// closed-form curve, with the sideways motion stopping once it no longer gains.
double Soak::predictedLanding() const {
    const MatchState& m = form_.M;
    const double speed = m.LaunchSpeed, angle = m.LaunchAngle;
    const double up = speed * std::sin(angle), c = static_cast<double>(m.LaunchTop) - 470;
    const double disc = up * up - 4 * 4.9 * c;
    const double t = disc > 0 ? (up + std::sqrt(disc)) / 9.8 : 0;
    const double stop = (speed * std::cos(angle) + 1) / 2;
    const double u = std::max(0.0, std::min(t, stop));
    return speed * std::cos(angle) * u - u * u + static_cast<double>(m.LaunchLeft);
}

void Soak::step() {
    const MatchState& m = form_.M;
    const StepBefore before{m.JumpTick, m.Power, m.PlayerScore, m.ComputerScore, upSinceStep_};
    const bool playerServed = m.PlayerServes;
    const size_t soundsBefore = form_.sounds.requests().listed.size();
    form_.timerTick(TimerId::Timer1);
    for (size_t i = soundsBefore; i < form_.sounds.requests().listed.size(); ++i)
        if (form_.sounds.requests().listed[i] == "playEffect drop.wav") {
            ++rallies_;
            if ((!playerServed && m.PlayerServes) || m.PlayerScore > before.playerScore)
                ++playerRallies_;
        }
    ++steps_;
    ++matchSteps_;
    checkState(before);
    upSinceStep_ = false;
}

void Soak::checkState(const StepBefore& before) {
    problems_.clear();
    checkAfterStep(form_, form_.sounds.requests().listed, before, problems_);
    for (const char* what : problems_) violation(what);
    form_.sounds.requests().listed.clear();
    if (matchSteps_ > kMaxMatchSteps) {
        violation("a match did not end within a million steps");
        matchSteps_ = 0;
    }
    const MatchState& m = form_.M;
    if (m.JumpTick == 32767) ++jumpTickPinned_;
    if (std::fabs(form_.scene.Pic1.Left) > farthestPlayer_)
        farthestPlayer_ = std::fabs(form_.scene.Pic1.Left);
    if (m.Power > maxPower_) maxPower_ = m.Power;
}

// The match is over: every key comes up. Sometimes Start comes without Reset first,
// which ends the match again on the very next step.
void Soak::afterMatch() {
    (form_.M.PlayerScore == 11 ? won_ : lost_) += 1;
    if (matchSteps_ > longestMatch_) longestMatch_ = matchSteps_;
    for (int i = 0; i < kKeyCount; ++i)
        if (held(i)) {
            holdLeft_[i] = 0;
            release(kKeys[i]);
        }
    if (rng_.oneIn(4)) {
        const std::string result = form_.scene.Label5.Caption;
        form_.MenuC1_Click();
        step();
        ++reEnded_;
        if (form_.core.interval(TimerId::Timer1) != 0 || form_.scene.Label5.Caption != result)
            violation("Start without Reset did not end the match again");
    }
    phase_ = Phase::Over;
    waitLeft_ = rng_.between(1, 20);
}

void Soak::restart() {
    form_.MenuC4_Click();
    const MatchState& m = form_.M;
    const Scene& s = form_.scene;
    if (m.PlayerScore != 0 || m.ComputerScore != 0 || m.Power != 0 || s.Label16.Caption != "0" ||
        s.Label17.Caption != "0" || s.Label3.Caption != "0" || !s.Label5.Caption.empty())
        violation("Reset did not clear scores, power and the call");
    form_.MenuC1_Click();
    if (form_.core.interval(TimerId::Timer1) != 10 || form_.core.interval(TimerId::Timer2) != 100)
        violation("Start did not set the timers");
    matchSteps_ = 0;
    chasing_ = !rng_.oneIn(3);
    phase_ = Phase::Playing;
}

int Soak::run() {
    const auto started = std::chrono::steady_clock::now();
    const uint64_t marks[] = {target_ / 10, target_ / 2, target_};
    long rss[3] = {};
    int nextMark = 0;

    form_.MenuC1_Click();
    while (steps_ < target_) {
        switch (phase_) {
            case Phase::Playing:
                playKeys();
                if (rng_.oneIn(4)) form_.animateFigures();
                if (rng_.oneIn(4096)) {
                    form_.paint();  // far-away positions must still compose
                    ++paints_;
                }
                if (rng_.oneIn(20'000)) {
                    form_.MenuC3_Click();
                    ++pauses_;
                    phase_ = Phase::Paused;
                    waitLeft_ = rng_.between(1, 50);
                    break;
                }
                if (rng_.oneIn(30'000)) {
                    form_.MenuC4_Click();
                    ++resets_;
                    matchSteps_ = 0;
                }
                step();
                if (phase_ == Phase::Playing && form_.core.interval(TimerId::Timer1) == 0) afterMatch();
                break;
            case Phase::Paused:
                playKeys();  // keys act while paused
                if (--waitLeft_ <= 0) {
                    form_.MenuC1_Click();
                    phase_ = Phase::Playing;
                }
                break;
            case Phase::Over:
                form_.animateFigures();
                if (--waitLeft_ <= 0) restart();
                break;
        }
        while (nextMark < 3 && steps_ >= marks[nextMark]) rss[nextMark++] = residentKiB();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf("soak: %llu steps in %.1f s, %.0f steps/s (seed %llu)\n",
                static_cast<unsigned long long>(steps_), seconds,
                static_cast<double>(steps_) / seconds, static_cast<unsigned long long>(seed_));
    std::printf(
        "soak: matches %llu won, %llu lost (%llu ended again by Start without Reset), "
        "longest %llu steps\n",
        static_cast<unsigned long long>(won_), static_cast<unsigned long long>(lost_),
        static_cast<unsigned long long>(reEnded_), static_cast<unsigned long long>(longestMatch_));
    std::printf("soak: rallies %llu, won by the player %llu\n",
                static_cast<unsigned long long>(rallies_),
                static_cast<unsigned long long>(playerRallies_));
    std::printf(
        "soak: shots %llu, tricks %llu, highest Power %d, Space %llu, pauses %llu, resets "
        "%llu, frames composed %llu\n",
        static_cast<unsigned long long>(shots_), static_cast<unsigned long long>(tricks_),
        maxPower_, static_cast<unsigned long long>(spaces_),
        static_cast<unsigned long long>(pauses_), static_cast<unsigned long long>(resets_),
        static_cast<unsigned long long>(paints_));
    std::printf(
        "soak: JumpTick pinned at 32767 on %llu steps, farthest player figure |Left| %.0f px\n",
        static_cast<unsigned long long>(jumpTickPinned_), static_cast<double>(farthestPlayer_));
    std::printf("soak: VmRSS %ld KiB at 10%%, %ld KiB at 50%%, %ld KiB at 100%%\n", rss[0], rss[1],
                rss[2]);
    if (violations_ != 0) {
        std::printf("soak: FAILED, %llu violations\n",
                    static_cast<unsigned long long>(violations_));
        return 1;
    }
    std::printf("soak: no violation\n");
    return 0;
}

bool parseCount(const char* text, uint64_t& out) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0') return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t steps = 10'000'000, seed = 20240611;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--steps") == 0 && hasValue && parseCount(argv[i + 1], steps))
            ++i;
        else if (std::strcmp(argv[i], "--seed") == 0 && hasValue && parseCount(argv[i + 1], seed))
            ++i;
        else {
            std::fprintf(stderr, "usage: soak [--steps N] [--seed S]\n");
            return 2;
        }
    }
    auto game = br::HeadlessGame::start("soak");
    if (!game) return 1;
    return Soak(game->form, game->platform, steps, seed).run();
}
