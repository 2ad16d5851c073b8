// The delivery rules, on the headless backend's virtual clock.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/headless/headless_platform.h"
#include "shell/platform/event_core.h"

namespace br {
namespace {

// Each delivered call is logged as a string so that tests can compare the order of delivery, and
// onTick lets a test act from inside a tick.
struct Recorder final : EventHandlers {
    std::vector<std::string> log;
    std::function<void(TimerId)> onTick;
    void keyDown(int vk) override { log.push_back("down " + std::to_string(vk)); }
    void keyUp(int vk) override { log.push_back("up " + std::to_string(vk)); }
    void menuCommand(MenuCommand c) override { log.push_back("menu " + std::to_string(int(c))); }
    void timerTick(TimerId t) override {
        log.push_back(t == TimerId::Timer1 ? "tick Timer1" : "tick Timer2");
        if (onTick) onTick(t);
    }
    void paint() override {}
};

Event key(int vk) { return {Event::Kind::KeyDown, vk}; }

struct EventCoreTest : ::testing::Test {
    // The headless clock starts at 1000.
    HeadlessPlatform platform{1000};
    Recorder handlers;
    EventCore core{platform, handlers};
};

// All queued keys and menu commands are dispatched before the due tick. A yield returns 1 while
// the window is open.
TEST_F(EventCoreTest, KeysAndMenuCommandsComeBeforeADueTick) {
    core.setInterval(TimerId::Timer1, 10);
    platform.inject(key(90), 3);
    platform.inject({Event::Kind::Menu, int(MenuCommand::Pause)}, 4);
    platform.inject({Event::Kind::KeyUp, 37}, 12);
    platform.advance(20);
    EXPECT_EQ(core.yield(), 1);
    EXPECT_EQ(handlers.log,
              (std::vector<std::string>{"down 90", "menu 2", "up 37", "tick Timer1"}));
}

// Every backend hands its keys to the core; only the game's ten reach the handlers, so
// a page that sees letters and digits records what the desktop records.
TEST_F(EventCoreTest, OnlyTheTenGameKeysReachTheHandlers) {
    // The ten kept codes are the Windows virtual-key codes for Space, the arrows, A, D, S, X and
    // Z. Codes such as Enter, Escape, digits and F-keys are filtered out.
    for (int code : {32, 37, 38, 39, 40, 65, 68, 83, 88, 90, 0, 13, 27, 48, 66, 87, 112, 122}) {
        platform.inject(key(code));
        platform.inject({Event::Kind::KeyUp, code});
    }
    core.yield();
    std::vector<std::string> expected;
    for (int code : {32, 37, 38, 39, 40, 65, 68, 83, 88, 90}) {
        expected.push_back("down " + std::to_string(code));
        expected.push_back("up " + std::to_string(code));
    }
    EXPECT_EQ(handlers.log, expected);
}

// At 55 ms, five periods have passed but they give one tick, and the timer restarts at 55. A
// second yield gives nothing, 64 still gives nothing, and 65 ticks.
TEST_F(EventCoreTest, SeveralMissedPeriodsGiveOneTickAndRestartTheTimerFromThere) {
    core.setInterval(TimerId::Timer1, 10);
    platform.advance(55);
    core.yield();
    core.yield();
    EXPECT_EQ(handlers.log.size(), 1u);
    platform.advance(9);
    core.yield();
    EXPECT_EQ(handlers.log.size(), 1u);
    platform.advance(1);
    core.yield();
    EXPECT_EQ(handlers.log.size(), 2u);
}

// Restarting at 58 ms sets the next tick at 68, not at a multiple of the old period.
TEST_F(EventCoreTest, ZeroStopsATimerAndAPositiveIntervalRestartsItFromNow) {
    core.setInterval(TimerId::Timer1, 10);
    platform.advance(8);
    core.setInterval(TimerId::Timer1, 0);
    platform.advance(50);
    core.yield();
    EXPECT_TRUE(handlers.log.empty());
    core.setInterval(TimerId::Timer1, 10);
    platform.advance(9);
    core.yield();
    EXPECT_TRUE(handlers.log.empty());
    platform.advance(1);
    core.yield();
    EXPECT_EQ(handlers.log, std::vector<std::string>{"tick Timer1"});
}

// At 100 ms both timers are due, and Timer1 ticks before Timer2. While Timer2's handler yields,
// Timer1 keeps ticking, but Timer2 is not entered again, so nested stays 1.
TEST_F(EventCoreTest, ATimerWhoseHandlerRunsIsNotEnteredAgain) {
    core.setInterval(TimerId::Timer1, 10);
    core.setInterval(TimerId::Timer2, 100);
    int nested = 0;
    handlers.onTick = [&](TimerId t) {
        if (t != TimerId::Timer2 || nested++ > 0) return;
        // Timer2's handler yields like the animation loop does, with Timer2 due again.
        for (int i = 0; i < 3; ++i) {
            platform.advance(100);
            core.yield();
        }
    };
    platform.advance(100);
    core.yield();
    EXPECT_EQ(handlers.log, (std::vector<std::string>{"tick Timer1", "tick Timer2", "tick Timer1",
                                                      "tick Timer1", "tick Timer1"}));
    EXPECT_EQ(nested, 1);
}

// Close stops dispatch, so the key queued after it is never delivered, and yield returns 0.
TEST_F(EventCoreTest, ClosingTheWindowEndsDeliveryAndYieldReportsNoWindow) {
    platform.inject(key(37));
    platform.inject({Event::Kind::Close, 0});
    platform.inject(key(39));
    EXPECT_EQ(core.yield(), 0);
    EXPECT_EQ(handlers.log, std::vector<std::string>{"down 37"});
}

// The clock wraps to 0 after 26 ms. Ten 5 ms steps still give exactly five 10 ms ticks, because
// due times are compared across the wrap.
TEST(EventCoreWrap, TimersAndWaitsBehaveAcrossTheCounterWrap) {
    HeadlessPlatform platform(0xFFFFFFFFu - 25);
    Recorder handlers;
    EventCore core(platform, handlers);
    core.setInterval(TimerId::Timer1, 10);
    int ticks = 0;
    for (int i = 0; i < 10; ++i) {
        platform.advance(5);
        core.yield();
        ticks = static_cast<int>(handlers.log.size());
    }
    EXPECT_EQ(ticks, 5);  // 50 ms of 10 ms periods, straight across the wrap

    // A 100 ms wait that starts 30 ms before the wrap ends 100 ms later, not 2^32 ms later.
    HeadlessPlatform p2(0xFFFFFFFFu - 29);
    EventCore c2(p2, handlers);
    const uint32_t start = p2.ticks();
    // The wait moves the headless clock to start + 100 modulo 2^32, which is 70.
    c2.waitUntil(start, 100);
    EXPECT_EQ(p2.ticks(), start + 100);
    EXPECT_EQ(p2.ticks(), 70u);
}

// Events that arrive during a wait stay in the core's queue, and only the next yield dispatches
// them, in arrival order.
TEST(EventCoreWait, EventsArrivingDuringTheWaitAreQueuedNotDispatched) {
    HeadlessPlatform platform(5000);
    Recorder handlers;
    EventCore core(platform, handlers);
    platform.inject(key(38), 20);
    platform.inject(key(32), 70);
    core.waitUntil(platform.ticks(), 100);
    EXPECT_TRUE(handlers.log.empty());
    EXPECT_EQ(core.queue().size(), 2u);
    EXPECT_EQ(platform.ticks(), 5100u);
    core.yield();
    EXPECT_EQ(handlers.log, (std::vector<std::string>{"down 38", "down 32"}));
}

// The timer ticks at 10, 20 and 30, and the key arrives at 15. The third tick stops the timer,
// leaving nothing that can arrive, so run returns at 30.
TEST(EventCoreRun, TheTopLevelLoopDeliversUntilTheWindowCloses) {
    HeadlessPlatform platform(0);
    Recorder handlers;
    EventCore core(platform, handlers);
    core.setInterval(TimerId::Timer1, 10);
    int stopAfter = 3;
    handlers.onTick = [&](TimerId) {
        if (--stopAfter == 0) core.setInterval(TimerId::Timer1, 0);
    };
    platform.inject(key(40), 15);
    core.run();  // ends when nothing more can arrive
    EXPECT_EQ(handlers.log,
              (std::vector<std::string>{"tick Timer1", "down 40", "tick Timer1", "tick Timer1"}));
    EXPECT_EQ(platform.ticks(), 30u);
}

// A zero wait that is asked for again and again while nothing can change is a loop that
// will never progress: the headless clock stops it with a message naming the call.
TEST(HeadlessStall, RepeatedZeroWaitsWithNothingHappeningThrowNamingTheCall) {
    // Zero waits do not move the clock, so the key due at 50 never arrives. The first
    // kStalledWaits − 1 waits pass, and the next one throws.
    HeadlessPlatform platform(0);
    EventQueue queue;
    platform.inject(key(32), 50);
    for (int i = 1; i < HeadlessPlatform::kStalledWaits; ++i) platform.waitForEvents(queue, 0);
    try {
        platform.waitForEvents(queue, 0);
        FAIL() << "no error after " << HeadlessPlatform::kStalledWaits << " zero waits";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("HeadlessPlatform::waitForEvents"), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(queue.empty());
}

// The first wait collects the key due at 0, and the count restarts after that collection, after
// the clock advance and after collectEvents. Only the wait after the third run of almost waits
// throws.
TEST(HeadlessStall, AnEventOrATickOfTheClockStartsTheCountAgain) {
    HeadlessPlatform platform(0);
    EventQueue queue;
    const int almost = HeadlessPlatform::kStalledWaits - 1;
    platform.inject(key(32), 0);
    for (int i = 0; i < almost; ++i) platform.waitForEvents(queue, 0);  // the first collects
    platform.advance(1);
    for (int i = 0; i < almost; ++i) platform.waitForEvents(queue, 0);
    platform.inject(key(33), 0);
    platform.collectEvents(queue);
    for (int i = 0; i < almost; ++i) platform.waitForEvents(queue, 0);
    EXPECT_EQ(queue.size(), 2u);
    EXPECT_THROW(platform.waitForEvents(queue, 0), std::logic_error);
}

}  // namespace
}  // namespace br
