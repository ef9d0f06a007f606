// Presents in a real window: how many a second Flip -1 and Flip 1 give, and how long the
// paddle game's frame loop takes for one 600-frame phase. Run under a display (make bench
// starts a virtual X server for it); prints rows of the benchmark table.
#include <chrono>
#include <cstdio>

#include "paddles/ball.h"
#include "paddles/game.h"
#include "paddles/globals.h"
#include "paddles/paddle.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/platform.h"
#include "platform/startup.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 600;
constexpr double kTargetRate = 60;
constexpr double kRateTolerance = 0.5;
constexpr double kPhaseSeconds = 10;
constexpr double kPhaseTolerance = 0.1;

void Row(const char* label, double value, const char* unit, double target, double tolerance) {
    const bool met = value >= target - tolerance && value <= target + tolerance;
    std::printf("%-54s %9.2f %-2s   %.1f +- %.1f: %s\n", label, value, unit, target, tolerance,
                met ? "met" : "MISSED");
}

double PresentsPerSecond(int sync) {
    for (int i = 0; i < kWarmUpFrames; ++i) Flip(sync);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kMeasuredFrames; ++i) Flip(sync);
    return kMeasuredFrames / std::chrono::duration<double>(Clock::now() - start).count();
}

// The paddle game's frame loop as the game runs it, the computer against an idle paddle.
double PhaseSeconds() {
    SeedRnd(MilliClock());
    const Ref<TTimer> frameTimer = CreateTimer(60);
    PowerUpImage = LoadImage("powerup.png");
    if (!PowerUpImage) ExitWithError("powerup.png: " + LastImageError());
    BallList = CreateList();
    PowerUpList = CreateList();
    Player1 = CreatePlayer(1, 1);
    Player2 = CreatePlayer(2, 0);
    SpawnBall();
    Clock::time_point start{};
    for (int frame = -kWarmUpFrames; frame < kMeasuredFrames; ++frame) {
        if (frame == 0) start = Clock::now();
        GamePass();
        WaitTimer(frameTimer);
        Flip(1);
        Cls();
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Body() {
    Graphics(640, 480, 0, 60, 0);
    Row("Real window: presents a second, Flip -1 (software)", PresentsPerSecond(-1), "/s", kTargetRate,
        kRateTolerance);
    Row("Real window: presents a second, Flip 1", PresentsPerSecond(1), "/s", kTargetRate, kRateTolerance);
    Row("Real window: one 600-frame paddle phase", PhaseSeconds(), "s", kPhaseSeconds, kPhaseTolerance);
    std::fflush(stdout);
    EndProgram(0);
}

}  // namespace

int main(int argc, char** argv) { return RunProgram(argc, argv, MakeSdlBackend("pacing"), Body); }
