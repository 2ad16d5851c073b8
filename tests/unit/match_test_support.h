// A match right after the window's load handler, on plain surfaces and a fake window
// system that records what the rules ask of it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "match/match_state.h"
#include "match/services.h"
#include "match/setup.h"
#include "scene/pictures.h"
#include "scene/scene.h"

namespace br::testing {

class FakeServices final : public MatchServices {
public:
    void playEffect(std::string_view file) override { record("playEffect ", file); }
    void playFanfare(std::string_view file) override { record("playFanfare ", file); }
    int clientWidth() const override { return width; }
    void setTimerInterval(TimerId timer, int ms) override {
        intervals[static_cast<int>(timer)] = ms;
    }

    std::vector<std::string> sounds;  // as the driver prints them: "playEffect shot.wav"
    int width = 933;
    std::array<int, 2> intervals{10, 100};  // as if Start had been chosen

private:
    void record(std::string_view mode, std::string_view file) {
        std::string request(mode);
        request.append(file);
        sounds.push_back(std::move(request));
    }
};

// Icons with a recognisable colour each and a sparse mask, so a test can tell which one
// was drawn and that transparency held.
inline Pictures testPictures() {
    Pictures p;
    p.background = Surface(933, 595, kSky);
    p.spriteSheet = Surface(184, 100, kSand);
    p.net = Surface(7, 41, kBlack);
    for (int i = 0; i < kIconCount; ++i) {
        Icon& icon = p.icons[i];
        icon.width = icon.height = 32;
        icon.pixels.assign(32 * 32, bgr(static_cast<uint8_t>(10 + i), 0, 0x80));
        icon.opaque.assign(32 * 32, 0);
        for (int k = 0; k < 32 * 32; k += 3) icon.opaque[k] = 1;
    }
    return p;
}

// A serve ready to start from `launchLeft` with the net at 466.5: the ball on the sand
// there, both figures at their places, a serve's speed and angle on a fresh flight clock.
// The Space key and a landing both end here.
inline void expectReadyToServe(const MatchState& m, const Scene& s, float launchLeft) {
    EXPECT_EQ(m.LaunchSpeed, 80);
    EXPECT_EQ(m.LaunchAngle, 0.800000012f);
    EXPECT_EQ(m.FlightTime, 0.0f);
    EXPECT_EQ(m.LaunchLeft, launchLeft);
    EXPECT_EQ(m.LaunchTop, 499.0f);
    EXPECT_EQ(s.Shape1.Left, launchLeft);
    EXPECT_EQ(s.Shape1.Top, 499.0f);
    EXPECT_EQ(s.Pic2.Left, 266.5f);
    EXPECT_EQ(s.Pic1.Left, 666.5f);
    EXPECT_EQ(s.Pic1.Top, 448.0f);
}

class MatchTest : public ::testing::Test {
protected:
    MatchTest() {
        layOutScene(s, pictures);
        loadMatch(m, s, out);  // with the designed client width: the net at 466.5
    }

    using Sounds = std::vector<std::string>;

    Pictures pictures = testPictures();
    Scene s;
    MatchState m;
    FakeServices out;
};

}  // namespace br::testing
