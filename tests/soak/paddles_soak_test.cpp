// The paddle game played for 100,000 frames on the headless back end, from its real start-up
// and power-up picture: the computer on the left against scripted keys on the right, game
// after game to the winner screen, in four runs that CTest can run side by side. The balls
// and power-ups stay within what the game spawned, nothing outlives its list for long,
// everything is freed at the end, and the heap stays flat.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "paddles/ball.h"
#include "paddles/game.h"
#include "paddles/globals.h"
#include "paddles/paddle.h"
#include "paddles/powerup.h"
#include "platform/backends/headless/headless.h"
#include "platform/input.h"
#include "soak_support.h"

namespace {

constexpr int kRuns = 4;
constexpr int kFrames = 25'000;  // per run
constexpr int kPassesPerPhase = 600;
constexpr uint32_t kScriptMillis = 2'000'000;  // longer than any game of the run

// The right paddle's keys: up and down in holds of varying length, with pauses between.
headless::Scenario Script(uint32_t startMillis) {
    headless::Scenario scenario;
    scenario.startMillis = startMillis;
    scenario.TypeChar(0, '1');  // the computer plays the left paddle
    uint32_t at = 500;
    for (int step = 0; at < kScriptMillis; ++step) {
        const uint32_t hold = 120 + uint32_t(step * 37 % 400);
        scenario.Hold(at, at + hold, step % 2 == 0 ? Key::Up : Key::Down);
        at += hold + 60 + uint32_t(step * 53 % 300);
    }
    return scenario;
}

struct Tally {
    int frames = 0;
    int games = 0;
    int winners = 0;  // games that ended on the winner screen
    int countErrors = 0;
    int maxBalls = 0;
    int maxPowerUps = 0;
    size_t lingering = 0;
    soak::Memory atTenth, atEnd;
    size_t heapAtTenth = 0, heapAtEnd = 0;
};

class PaddlesSoak : public ::testing::TestWithParam<int> {};

TEST_P(PaddlesSoak, FramesStayBoundedAndFreeEverything) {
    soak::TempFolder folder;
    std::filesystem::copy_file(std::filesystem::path(SOAK_ASSETS_DIR) / "powerup.png", "powerup.png");

    Tally tally;
    soak::Census census;
    while (tally.frames < kFrames) {
        ResetGame();
        headless::Scenario scenario = Script(0x80000000u + uint32_t(GetParam() * 100'003 + tally.games * 7'919));
        scenario.stopAfterFrames = kFrames - tally.frames;
        scenario.onPresent = [&](int) {
            ++tally.frames;
            if (!BallList || !PowerUpList) return;
            // Three power-ups come with every second phase change; every ball beyond the
            // first comes from a power-up.
            const int spawnedPowerUps = 3 * (FrameCount / (2 * kPassesPerPhase));
            const int balls = BallList->Count();
            const int powerUps = PowerUpList->Count();
            if (balls != BallCount || balls > 1 + spawnedPowerUps || powerUps > spawnedPowerUps) {
                ++tally.countErrors;
            }
            tally.maxBalls = std::max(tally.maxBalls, balls);
            tally.maxPowerUps = std::max(tally.maxPowerUps, powerUps);
            if (tally.frames % 16 == 0) {
                census.Observe(*BallList);
                census.Observe(*PowerUpList);
                tally.lingering += census.LingeringOutside({BallList.get(), PowerUpList.get()});
            }
            if (tally.frames % 1024 == 0) census.Alive();
            if (tally.frames == kFrames / 10) {
                tally.atTenth = soak::ReadMemory();
                tally.heapAtTenth = soak::LiveHeapBytes();
            }
        };
        const headless::Result result = headless::Run(scenario, GameMain);
        ++tally.games;
        if (result.exitCode == 0) {
            ++tally.winners;
            EXPECT_TRUE(Player1->Points >= 10 || Player2->Points >= 10);
        } else {
            EXPECT_EQ(result.exitCode, headless::kStopped);
        }
    }
    tally.atEnd = soak::ReadMemory();
    tally.heapAtEnd = soak::LiveHeapBytes();

    EXPECT_EQ(tally.frames, kFrames);
    EXPECT_GE(tally.winners, 2);
    EXPECT_EQ(tally.countErrors, 0);
    EXPECT_EQ(tally.lingering, 0u);
    const long heapGrowth = long(tally.heapAtEnd) - long(tally.heapAtTenth);
    EXPECT_LT(heapGrowth, 1024 * 1024) << "the heap grew after the first tenth of the run";

    ResetGame();
    EXPECT_EQ(census.Alive(), 0u) << "balls or power-ups outlived the game";

    std::printf("paddles soak run %d: %d frames, %d games, %d to the winner screen, at most %d balls"
                " and %d power-ups, peak RSS %ld kB at a tenth and %ld kB at the end, live heap %zu"
                " bytes at a tenth and %zu at the end\n",
                GetParam(), tally.frames, tally.games, tally.winners, tally.maxBalls, tally.maxPowerUps,
                tally.atTenth.peakKb, tally.atEnd.peakKb, tally.heapAtTenth, tally.heapAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Runs, PaddlesSoak, ::testing::Range(0, kRuns));

}  // namespace
