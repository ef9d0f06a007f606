/*
 * Tests MilliClock, DelayMillis and the timers against the headless back end's virtual clock,
 * which starts at startMillis and moves on by clockStep after each reading. Each test installs a
 * fresh Scenario before calling anything. The tests cover the wrap at 2^32, how a rate becomes a
 * whole-millisecond period, and how a wait counts the ticks that have passed.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/backends/headless/headless.h"
#include "platform/clock.h"

using headless::Scenario;

namespace {

// With the default step of 0, reading the clock does not move it.
Scenario Clock(uint32_t startMillis, uint32_t clockStep = 0) {
    Scenario scenario;
    scenario.startMillis = startMillis;
    scenario.clockStep = clockStep;
    return scenario;
}

TEST(Clock, EachReadingStepsTheVirtualClock) {
    headless::Install(Clock(100, 3));
    // Each reading returns the time and then steps it by 3: 100, then 103, then 106 plus the 50 ms
    // delay gives 156.
    EXPECT_EQ(MilliClock(), 100);
    EXPECT_EQ(MilliClock(), 103);
    DelayMillis(50);
    EXPECT_EQ(MilliClock(), 156);
}

TEST(Clock, WrapsAfterTwoToThe32Milliseconds) {
    // 2^32 - 6 read as an int32 is -6; 15 ms later it wraps to 9, and unsigned subtraction still
    // gives 15.
    headless::Install(Clock(4294967290u));  // 6 ms before the wrap
    int32_t before = MilliClock();
    EXPECT_EQ(before, -6);
    DelayMillis(15);
    int32_t after = MilliClock();
    EXPECT_EQ(after, 9);
    EXPECT_EQ(uint32_t(after) - uint32_t(before), 15u);
}

TEST(Timer, PeriodIsWholeMillisecondsCut) {
    headless::Install();
    struct Case {
        double hertz;
        int period;
    };
    // The period is 1000 / hertz cut to whole milliseconds: 16.67 gives 16 and 33.3 gives 33. At
    // 3000 Hz the cut would be 0, but the period stays at least 1.
    for (const Case& c : {Case{60, 16}, Case{30, 33}, Case{1000, 1}, Case{3000, 1}, Case{0.5, 2000}}) {
        SCOPED_TRACE(c.hertz);
        auto timer = CreateTimer(c.hertz);
        ASSERT_TRUE(timer);
        EXPECT_EQ(timer->periodMillis, c.period);
    }
    // Zero and negative rates give no timer, and waiting on no timer returns 0.
    EXPECT_FALSE(CreateTimer(0));
    EXPECT_FALSE(CreateTimer(-60));
    EXPECT_EQ(WaitTimer(nullptr), 0);
}

TEST(Timer, WaitCountsTheTicksSinceThePreviousWait) {
    // Started before the wrap, so the counting crosses it.
    for (uint32_t start : {0u, 4294967290u}) {
        SCOPED_TRACE(start);
        headless::Install(Clock(start));
        auto timer = CreateTimer(60);
        EXPECT_EQ(WaitTimer(timer), 1);  // waits for the first tick
        EXPECT_EQ(headless::NowMillis(), 16u);
        DelayMillis(40);                 // 56: ticks at 32 and 48 have passed
        EXPECT_EQ(WaitTimer(timer), 2);
        EXPECT_EQ(headless::NowMillis(), 56u);
        EXPECT_EQ(WaitTimer(timer), 1);  // waits for the tick at 64
        EXPECT_EQ(headless::NowMillis(), 64u);
        DelayMillis(16 * 100);
        // 1600 ms is exactly 100 periods of 16 ms.
        EXPECT_EQ(WaitTimer(timer), 100);
    }
}

TEST(Timer, KeyEventsDuringTheWaitDoNotEndItEarly) {
    Scenario scenario = Clock(0);
    // A key press in the scenario, which the wait must not treat as a reason to return early.
    scenario.Press(5, 'A', 2);
    headless::Install(scenario);
    auto timer = CreateTimer(60);
    EXPECT_EQ(WaitTimer(timer), 1);
    EXPECT_EQ(headless::NowMillis(), 16u);
}

}  // namespace
