// The game's one voice, above every backend: each backend's output is only told to start,
// to stop, and asked whether it plays, so these cases hold for all of them.
#include "shell/sound/sound_cues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/headless/headless_platform.h"

namespace br {
namespace {

using Names = std::vector<std::string>;

TEST(SoundCues, AnEffectStartsOnlyIntoSilence) {
    HeadlessAudio out;
    SoundCues cues(out);
    cues.request(SoundKind::Effect, "net.wav");   // silence: starts
    out.playing = true;
    cues.request(SoundKind::Effect, "drop.wav");  // net.wav still playing: dropped, nothing stopped
    cues.request(SoundKind::Effect, "shot.wav");  // so is a shot
    out.playing = false;                          // net.wav ended
    cues.request(SoundKind::Effect, "shot.wav");
    EXPECT_EQ(out.started, (Names{"net.wav", "shot.wav"}));
    EXPECT_EQ(out.stops, 0);
}

TEST(SoundCues, AFanfareStopsWhateverPlaysThenStarts) {
    HeadlessAudio out;
    SoundCues cues(out);
    cues.request(SoundKind::Effect, "drop.wav");
    out.playing = true;
    cues.request(SoundKind::Fanfare, "win.wav");
    EXPECT_EQ(out.started, (Names{"drop.wav", "win.wav"}));
    EXPECT_EQ(out.stops, 1);
}

TEST(SoundCues, EveryRequestIsListedWhetherHeardOrNot) {
    HeadlessAudio out;
    SoundCues cues(out);
    out.playing = true;
    cues.request(SoundKind::Effect, "net.wav");
    cues.request(SoundKind::Effect, "drop.wav");
    cues.request(SoundKind::Fanfare, "lose.wav");
    EXPECT_EQ(cues.requests().listed, (Names{"playEffect net.wav", "playEffect drop.wav", "playFanfare lose.wav"}));
    EXPECT_EQ(out.started, (Names{"lose.wav"}));
}

}  // namespace
}  // namespace br
