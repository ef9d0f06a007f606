/*
 * Exercises the headless back end's harness. Run drives a body under a Scenario on a virtual
 * clock. It returns an exit code, a hash per presented frame, the last frame and the end time, and
 * it stops endless bodies at frame or time limits. Install sets up the same state for direct
 * calls, after which AdvanceTo, NowMillis and WaitEvents move the clock and deliver scripted key
 * events in time order. The helpers reach the back end through CurrentBackend.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backends/backend.h"
#include "platform/backends/headless/headless.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/random.h"

using headless::KeyEvent;
using headless::Scenario;

namespace {

// A 4 by 3 frame holds 12 pixels, so pixel(3, 2) is its last one.
constexpr int kWidth = 4, kHeight = 3;

// Presents a small frame filled with one colour, straight to the back end.
void PresentFilled(uint32_t colour, int sync = 0) {
    std::vector<uint32_t> pixels(kWidth * kHeight, colour);
    CurrentBackend().Present(pixels.data(), kWidth, kHeight, sync);
}

void OpenWindow() {
    std::string error;
    // On failure ASSERT_TRUE leaves only this helper, not the calling test or body. The 60 is the
    // refresh rate behind the paced test's 17, 34, 50 and 67 ms boundaries.
    ASSERT_TRUE(CurrentBackend().OpenWindow(kWidth, kHeight, 60, error));
}

// Frames come at 0, 10, 20 ms and so on. A 5-frame limit stops after the frame at 40. A 95 ms
// limit lets the frames at 0 to 90 through and stops once the sleep reaches 100. With both limits
// set, the 3-frame limit comes first, at 20 ms.
TEST(Harness, StopLimitsEndAnEndlessBody) {
    struct Case {
        const char* name;
        uint64_t stopAfterMillis;
        int stopAfterFrames;
        size_t frames;       // presented before the stop
        uint64_t endMillis;  // virtual time at the stop
    };
    // The body presents a frame and sleeps 10 ms, forever.
    for (const Case& c : {Case{"frames", 0, 5, 5, 40}, Case{"millis", 95, 0, 10, 100},
                          Case{"both, frames first", 1000, 3, 3, 20}}) {
        SCOPED_TRACE(c.name);
        Scenario scenario;
        scenario.stopAfterMillis = c.stopAfterMillis;
        scenario.stopAfterFrames = c.stopAfterFrames;
        auto result = headless::Run(scenario, [] {
            OpenWindow();
            for (;;) {
                PresentFilled(0xFF000000);
                DelayMillis(10);
            }
        });
        // The body never returns, so only a limit can end it, and the exit code reports that.
        EXPECT_EQ(result.exitCode, headless::kStopped);
        EXPECT_EQ(result.frameHashes.size(), c.frames);
        EXPECT_EQ(result.endMillis, c.endMillis);
    }
}

// With no limits set the run still ends, though only after virtual time has passed a billion
// milliseconds.
TEST(Harness, ARunWithoutLimitsIsStoppedFarBeyondItsStart) {
    auto result = headless::Run(Scenario(), [] {
        for (;;) DelayMillis(10'000'000);
    });
    EXPECT_EQ(result.exitCode, headless::kStopped);
    EXPECT_GT(result.endMillis, 1'000'000'000u);
}

// onPresent sees each present's index in order. frames holds copies only when keepFrames is set,
// while frameHashes and lastFrame are filled either way.
TEST(Harness, FramesAreHashedAndKeptOnRequest) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        Scenario scenario;
        scenario.keepFrames = keep;
        std::vector<int> presented;
        scenario.onPresent = [&](int index) { presented.push_back(index); };
        auto result = headless::Run(scenario, [] {
            OpenWindow();
            PresentFilled(0xFF112233);
            PresentFilled(0xFF445566);
            PresentFilled(0xFF112233);
        });
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(presented, (std::vector<int>{0, 1, 2}));
        ASSERT_EQ(result.frameHashes.size(), 3u);
        EXPECT_EQ(result.frameHashes[0], result.frameHashes[2]);
        EXPECT_NE(result.frameHashes[0], result.frameHashes[1]);
        EXPECT_EQ(result.lastFrame.width, kWidth);
        EXPECT_EQ(result.lastFrame.pixel(3, 2), 0xFF112233u);
        ASSERT_EQ(result.frames.size(), keep ? 3u : 0u);
        if (keep) {
            EXPECT_EQ(result.frames[1].pixel(0, 0), 0xFF445566u);
        }
    }
}

// The hash must change when two pixels swap, when a channel byte moves, and when the count changes
// over the same leading pixel.
TEST(Harness, HashTellsPixelOrderAndChannelsApart) {
    const uint32_t a[] = {0xFF000001, 0xFF000100};
    const uint32_t b[] = {0xFF000100, 0xFF000001};
    const uint32_t c[] = {0xFF000100, 0xFF000100};
    EXPECT_NE(headless::HashPixels(a, 2), headless::HashPixels(b, 2));
    EXPECT_NE(headless::HashPixels(b, 2), headless::HashPixels(c, 2));
    EXPECT_NE(headless::HashPixels(a, 1), headless::HashPixels(a, 2));
}

// With clockStep 0, only presents and delays move the clock. A present with sync 1 or -1 moves the
// clock to the next boundary, even from one it already sits on (17 goes to 34). Sync 0 leaves the
// clock where it is.
TEST(Harness, PacedPresentsMoveToTheNextRefreshBoundary) {
    // 60 Hz: boundaries at 17, 34, 50, 67 ms; a present at once leaves the clock.
    Scenario scenario;
    scenario.clockStep = 0;
    headless::Install(scenario);
    OpenWindow();
    struct Step {
        int sync;
        uint64_t after;
    };
    for (const Step& step : {Step{1, 17}, Step{-1, 34}, Step{0, 34}, Step{1, 50}, Step{1, 67}}) {
        PresentFilled(0, step.sync);
        EXPECT_EQ(headless::NowMillis(), step.after);
    }
    DelayMillis(1);  // 68 lies past the boundary at 67: the next is 84
    PresentFilled(0, 1);
    EXPECT_EQ(headless::NowMillis(), 84u);
}

// Events are delivered sorted by time, and the two at 20 ms keep their script order, b before B.
// AdvanceTo(15) delivers only the event at 10.
TEST(Harness, ScriptEventsArriveInTimeOrderWhateverTheirOrderInTheScript) {
    Scenario scenario;
    scenario.events = {{KeyEvent::Type, 30, 'c'}, {KeyEvent::Type, 10, 'a'}, {KeyEvent::Type, 20, 'b'},
                       {KeyEvent::Type, 20, 'B'}};
    headless::Install(scenario);
    headless::AdvanceTo(15);
    EXPECT_EQ(GetChar(), 'a');
    EXPECT_EQ(GetChar(), 0);
    headless::AdvanceTo(30);
    for (int expected : {int('b'), int('B'), int('c'), 0}) EXPECT_EQ(GetChar(), expected);
}

// WaitEvents returns at the next scripted event or at the timeout, whichever comes first. The
// release that TypeChar scripts lands 20 ms after its press.
TEST(Harness, WaitingJumpsToTheNextEventOrTheTimeout) {
    headless::Install(Scenario().TypeChar(500, 'x'));
    CurrentBackend().WaitEvents(100);
    EXPECT_EQ(headless::NowMillis(), 100u);
    CurrentBackend().WaitEvents(1000);
    EXPECT_EQ(headless::NowMillis(), 500u);
    CurrentBackend().WaitEvents(1000);  // the key's release
    EXPECT_EQ(headless::NowMillis(), 520u);
    CurrentBackend().WaitEvents(1000);  // the script is spent: the whole timeout
    EXPECT_EQ(headless::NowMillis(), 1520u);
}

// Install resets the generator whatever was seeded or drawn before it.
TEST(Harness, InstallPutsTheGeneratorBackToItsUnseededState) {
    SeedRnd(99);
    Rand(1, 10);
    headless::Install();
    EXPECT_EQ(RndState(), 4660);
}

// The colour mixes a random draw with the typed character, so two runs match only if both the
// generator and the input replay alike.
TEST(Harness, SameScriptGivesTheSameRun) {
    auto body = [] {
        OpenWindow();
        for (;;) {
            WaitKey();
            // WaitKey leaves the key's character queued, so GetChar reads it here.
            PresentFilled(uint32_t(Rand(0, 0xFFFFFF)) | (uint32_t(GetChar()) << 24), 1);
        }
    };
    Scenario scenario;
    scenario.TypeChar(100, 'a').TypeChar(300, 'b').Press(400, Key::Enter);
    scenario.stopAfterFrames = 3;
    auto first = headless::Run(scenario, body);
    auto second = headless::Run(scenario, body);
    EXPECT_EQ(first.exitCode, headless::kStopped);
    EXPECT_EQ(first.frameHashes, second.frameHashes);
    EXPECT_EQ(first.endMillis, second.endMillis);
}

}  // namespace

