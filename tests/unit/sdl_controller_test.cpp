// Controllers drive the keyboard's handlers; tested with SDL's virtual joystick.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "match/keys.h"
#include "shell/sdl/controller.h"

namespace br {
namespace {

// translateButton turns an SDL controller button and its pressed state into an optional Event,
// with the same kinds and codes the keyboard produces.
TEST(ControllerMapping, ButtonsBecomeTheGamesKeysAndCommands) {
    struct Case { int button; bool pressed; Event::Kind kind; int code; };
    // Face buttons A, B, X and Y give Z, X, A and S; the right and left shoulders give D and
    // Space; Start and Back give the Start and Pause menu commands.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, true, Event::Kind::KeyDown, vk::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, false, Event::Kind::KeyUp, vk::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true, Event::Kind::KeyDown, vk::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false, Event::Kind::KeyUp, vk::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, true, Event::Kind::KeyDown, vk::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, true, Event::Kind::KeyDown, vk::Down},
        {SDL_CONTROLLER_BUTTON_A, true, Event::Kind::KeyDown, vk::Z},
        {SDL_CONTROLLER_BUTTON_B, true, Event::Kind::KeyDown, vk::X},
        {SDL_CONTROLLER_BUTTON_X, true, Event::Kind::KeyDown, vk::A},
        {SDL_CONTROLLER_BUTTON_Y, true, Event::Kind::KeyDown, vk::S},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true, Event::Kind::KeyDown, vk::D},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true, Event::Kind::KeyDown, vk::Space},
        {SDL_CONTROLLER_BUTTON_START, true, Event::Kind::Menu, int(MenuCommand::Start)},
        {SDL_CONTROLLER_BUTTON_BACK, true, Event::Kind::Menu, int(MenuCommand::Pause)},
    };
    for (const Case& c : cases) {
        const auto e = translateButton(c.button, c.pressed);
        ASSERT_TRUE(e) << c.button;
        EXPECT_EQ(e->kind, c.kind) << c.button;
        EXPECT_EQ(e->code, c.code) << c.button;
    }
    // Releasing Start yields no event, so the menu command fires only on the press. Guide and the
    // left stick are not mapped at all.
    EXPECT_FALSE(translateButton(SDL_CONTROLLER_BUTTON_START, false));
    EXPECT_FALSE(translateButton(SDL_CONTROLLER_BUTTON_GUIDE, true));
    EXPECT_FALSE(translateButton(SDL_CONTROLLER_BUTTON_LEFTSTICK, true));
}

// The fixture plugs in a virtual game controller. Its pump() feeds every pending SDL event to
// controllers.handle, which appends the resulting game events to queue.
struct VirtualPad : ::testing::Test {
    Controllers controllers;
    EventQueue queue;
    int device = -1;
    SDL_Joystick* joystick = nullptr;

    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        controllers.start();
        // Arguments are 6 axes, SDL_CONTROLLER_BUTTON_MAX buttons so that every button index
        // exists, and no hats.
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        // Pumps once so the device-added event is handled before the first press.
        pump();
    }
    void TearDown() override {
        // The test may already have closed the joystick and set it to null.
        if (joystick) SDL_JoystickClose(joystick);
        SDL_Quit();
    }
    void pump() {
        // Updating joysticks first turns the virtual button state into events that SDL_PollEvent
        // can return.
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) controllers.handle(e, queue);
    }
    void press(int button, bool down) {
        // Sets the virtual button and pumps at once, so each press lands in the queue in call
        // order.
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
        pump();
    }
};

TEST_F(VirtualPad, APluggedControllerPlaysAndUnpluggingReleasesHeldKeys) {
    press(SDL_CONTROLLER_BUTTON_A, true);
    press(SDL_CONTROLLER_BUTTON_A, false);
    press(SDL_CONTROLLER_BUTTON_START, true);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    // The four events are Z down, Z up, the Start menu command, and Right down.
    ASSERT_EQ(queue.size(), 4u);
    EXPECT_EQ(queue[0].kind, Event::Kind::KeyDown);
    EXPECT_EQ(queue[0].code, vk::Z);
    EXPECT_EQ(queue[1].kind, Event::Kind::KeyUp);
    EXPECT_EQ(queue[2].kind, Event::Kind::Menu);
    EXPECT_EQ(queue[3].code, vk::Right);
    queue.clear();

    // Pulled out mid-glide: the held Right is let go, nothing else happens.
    SDL_JoystickClose(joystick);
    // Set to null so TearDown does not close the joystick a second time.
    joystick = nullptr;
    // Detaching produces a device-removed event, and the only key still held at that point is
    // Right. A has already been released, and Start is a menu command, not a held key.
    SDL_JoystickDetachVirtual(device);
    pump();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].kind, Event::Kind::KeyUp);
    EXPECT_EQ(queue[0].code, vk::Right);
    queue.clear();

    // Plugged in again, it plays again.
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0);
    joystick = SDL_JoystickOpen(device);
    // Handles the re-attached device's added event before any button is pressed.
    pump();
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].code, vk::Left);
}

}  // namespace
}  // namespace br
