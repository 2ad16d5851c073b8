// The one game window: the match record, the scene, and the handlers the window system
// calls (load, keys, the four menu commands, the two timers).
#pragma once

#include "match/match_state.h"
#include "match/services.h"
#include "scene/pictures.h"
#include "scene/scene.h"
#include "shell/form_observer.h"
#include "shell/platform/event_core.h"
#include "shell/platform/platform.h"
#include "shell/sound/sound_cues.h"

namespace br {

class Form1 final : public EventHandlers, public MatchServices {
public:
    Form1(Platform& platform, const Pictures& pictures);
    // The window as the game starts it, holding no more pixels than it needs: the background
    // is drawn from its runs (which must outlive the window), and the decoded sprite sheet
    // in `pictures` is released once the scene has its own copy.
    Form1(Platform& platform, Pictures& pictures, const RunPicture& background);

    void Form_Load();
    void MenuC1_Click();  // Start
    void MenuC2_Click();  // Exit
    void MenuC3_Click();  // Pause
    void MenuC4_Click();  // Reset

    // Timer2's tick: the figures' animation, and from its first tick on the loop that
    // paces the whole game. Returns only once the window is closed.
    void AnimationLoop();
    // Steps 2 and 3 of an animation pass: both figures' next frame.
    void animateFigures();

    // EventHandlers
    void keyDown(int vk) override;
    void keyUp(int vk) override;
    void menuCommand(MenuCommand command) override;
    void timerTick(TimerId timer) override;
    void paint() override;

    // MatchServices
    void playEffect(std::string_view file) override;
    void playFanfare(std::string_view file) override;
    int clientWidth() const override { return platform_.clientWidth(); }
    void setTimerInterval(TimerId timer, int ms) override;

    // EXTENSION: from now on every handled event is also told to `observer` (null: none
    // is, and the handlers do nothing more than check that). It hears loaded() at once.
    void observe(FormObserver* observer);
    // The window is about to go: the observer hears the state as it is now.
    void closing();

    MatchState M;
    Scene scene;
    EventCore core;
    SoundCues sounds;

private:
    void ComposeSprites();

    Platform& platform_;
    FormObserver* observer_ = nullptr;
};

}  // namespace br
