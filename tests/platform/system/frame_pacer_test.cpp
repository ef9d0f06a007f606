// Software pacing keeps a fixed grid of due times.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/backends/frame_pacer.h"

namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacer, LateWakeUpsDoNotAddUp) {
    FramePacer pacer(10ms);
    const Clock::time_point start = Clock::time_point() + 1h;
    EXPECT_EQ(pacer.Due(start), start);  // the first present starts the grid
    // Each present is asked for 3 ms after the previous one was due (an oversleep): the
    // grid stays put, so 600 presents take 600 periods.
    Clock::time_point due = start;
    for (int i = 1; i <= 600; ++i) due = pacer.Due(due + 3ms);
    EXPECT_EQ(due, start + 600 * 10ms);
}

TEST(FramePacer, PresentsAskedForEarlyWaitForTheirDueTime) {
    FramePacer pacer(10ms);
    const Clock::time_point start = Clock::time_point() + 1h;
    pacer.Due(start);
    EXPECT_EQ(pacer.Due(start + 1ms), start + 10ms);
    EXPECT_EQ(pacer.Due(start + 11ms), start + 20ms);
}

TEST(FramePacer, ALateFrameIsMadeUpButMoreThanAPeriodLateStartsANewGrid) {
    FramePacer pacer(10ms);
    const Clock::time_point start = Clock::time_point() + 1h;
    pacer.Due(start);
    // 8 ms late (due at 10): at once, and the next one stays on the grid at 20.
    EXPECT_EQ(pacer.Due(start + 18ms), start + 10ms);
    EXPECT_EQ(pacer.Due(start + 19ms), start + 20ms);
    // Asked for at 45, 15 ms after its due time of 30: a new grid from 45.
    EXPECT_EQ(pacer.Due(start + 45ms), start + 45ms);
    EXPECT_EQ(pacer.Due(start + 46ms), start + 55ms);
}

}  // namespace
