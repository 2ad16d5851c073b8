/*
 * Connects the match rules to one platform window. Window events arrive through the EventHandlers
 * overrides, which change the match record M or the scene, while the rules call back through
 * MatchServices for sounds, timers and the client width. Timer2's first tick enters AnimationLoop,
 * which from then on paces animation and painting until the window goes. An optional observer
 * hears each event before its handler runs.
 */
#include "shell/form1.h"

#include <string>
#include <utility>

#include "match/keyboard.h"
#include "match/setup.h"
#include "match/simulation_step.h"
#include "scene/compose_sprites.h"
#include "scene/figure_animation.h"

namespace br {

Form1::Form1(Platform& platform, const Pictures& pictures)
    : core(platform, *this), sounds(platform.audio()), platform_(platform) {
    layOutScene(scene, pictures);
}

// The delegated constructor first lays out the scene from the pictures; only after that is the
// sheet released and the background switched to its runs.
Form1::Form1(Platform& platform, Pictures& pictures, const RunPicture& background)
    : Form1(platform, std::as_const(pictures)) {
    scene.background = nullptr;
    scene.backgroundRuns = &background;
    pictures.spriteSheet = Surface();
}

void Form1::Form_Load() {
    loadMatch(M, scene, *this);
    ComposeSprites();
}

void Form1::ComposeSprites() {
    // The window is shown before the frames are prepared, as the figures' surfaces must
    // exist to be drawn into; it also puts the first frame on screen at once.
    scene.refreshPending = true;
    platform_.present(scene);
    composeSpriteFrames(scene.Pic.surface);
    scene.refresh(scene.Pic);
}

void Form1::MenuC1_Click() {
    // Timer1 drives a simulation step every 10 ms and Timer2 the animation every 100 ms.
    core.setInterval(TimerId::Timer1, 10);
    core.setInterval(TimerId::Timer2, 100);
}

void Form1::MenuC2_Click() { platform_.endNow(); }

void Form1::MenuC3_Click() {
    // Pausing only zeroes both intervals; Start sets them again.
    core.setInterval(TimerId::Timer1, 0);
    core.setInterval(TimerId::Timer2, 0);
}

void Form1::MenuC4_Click() {
    M.PlayerScore = 0;
    M.ComputerScore = 0;
    M.Power = 0;
    // Resetting M does not touch the scene, so the score and power labels are rewritten here by
    // hand.
    scene.Label16.Caption = std::to_string(M.ComputerScore);
    scene.Label17.Caption = std::to_string(M.PlayerScore);
    scene.Label3.Caption = std::to_string(M.Power);
    scene.Label5.Caption.clear();
}

void Form1::animateFigures() {
    animateFigure(M.PlayerSwinging, M.PlayerSwingColumn, M.PlayerIdleColumn, scene.Pic.surface, 0,
                  scene.Pic1);
    scene.refresh(scene.Pic1);
    animateFigure(M.ComputerSwinging, M.ComputerSwingColumn, M.ComputerIdleColumn,
                  scene.Pic.surface, 50, scene.Pic2);
    scene.refresh(scene.Pic2);
}

void Form1::AnimationLoop() {
    // Timer1's enabled switch is never cleared (pausing only zeroes intervals), so the
    // loop runs until the window is gone.
    for (;;) {
        // The start is taken before any work, so waitUntil counts the 100 ms from the beginning of
        // the pass, not from its end.
        M.FrameStart = static_cast<int32_t>(platform_.ticks());
        if (observer_) observer_->pass(platform_.clientWidth());
        animateFigures();
        paint();
        core.waitUntil(static_cast<uint32_t>(M.FrameStart), 100);
        // A yield of 0 is the only way out of the loop, and so the only return from the tick that
        // entered it.
        if (core.yield() == 0) return;
    }
}

void Form1::keyDown(int vk) {
    if (observer_) observer_->key(true, vk);
    KeyDown(M, scene, *this, vk);
    scene.refreshPending = true;
}

void Form1::keyUp(int vk) {
    if (observer_) observer_->key(false, vk);
    KeyUp(M, vk);
}

void Form1::menuCommand(MenuCommand command) {
    // Exit reaches the observer as closing(), with the final state, rather than as a menu command,
    // and before MenuC2_Click calls endNow.
    if (observer_) {
        if (command == MenuCommand::Exit) closing();
        else observer_->menu(command);
    }
    switch (command) {
    case MenuCommand::Start: MenuC1_Click(); break;
    case MenuCommand::Exit: MenuC2_Click(); break;
    case MenuCommand::Pause: MenuC3_Click(); break;
    case MenuCommand::Reset: MenuC4_Click(); break;
    }
    scene.refreshPending = true;
}

void Form1::timerTick(TimerId timer) {
    if (timer == TimerId::Timer1) {
        if (observer_) observer_->step(platform_.clientWidth());
        SimulationStep(M, scene, *this);
        scene.refreshPending = true;
    } else {
        AnimationLoop();
    }
}

void Form1::paint() { platform_.present(scene); }

void Form1::playEffect(std::string_view file) { sounds.request(SoundKind::Effect, file); }

void Form1::playFanfare(std::string_view file) { sounds.request(SoundKind::Fanfare, file); }

void Form1::observe(FormObserver* observer) {
    observer_ = observer;
    if (!observer_) return;
    // What the observer lists of the sounds starts here.
    sounds.requests().clear();
    observer_->loaded(scene, platform_.clientWidth());
}

void Form1::closing() {
    if (observer_)
        observer_->closing(M, scene, core.interval(TimerId::Timer1), core.interval(TimerId::Timer2), sounds.requests());
}

void Form1::setTimerInterval(TimerId timer, int ms) {
    // A zero or negative interval becomes 0, the same value Pause uses.
    core.setInterval(timer, ms > 0 ? static_cast<uint32_t>(ms) : 0);
}

}  // namespace br
