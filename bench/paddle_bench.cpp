// The paddle game's frame with four balls and six power-ups, without the timer wait.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/figures.h"
#include "bench/paddles_reset.h"
#include "bench/quiet_backend.h"
#include "paddles/ball.h"
#include "paddles/game.h"
#include "paddles/globals.h"
#include "paddles/paddle.h"
#include "paddles/powerup.h"
#include "platform/platform.h"

namespace {

struct BallStart {
    float x, y;
    int32_t angle;
};
// Far from the paddles, the walls and the power-ups, so that a frame changes nothing but
// the balls' places, which each frame puts back.
constexpr BallStart kBalls[4] = {{120, 80, 30}, {250, 300, 150}, {380, 160, 210}, {480, 330, 330}};

Ref<TPlayer> Paddle(uint8_t nr, uint8_t computer) {
    auto paddle = std::make_shared<TPlayer>();
    paddle->Y = 260;
    paddle->nr = nr;
    paddle->Speed = 5;
    paddle->isKi = computer;
    return paddle;
}

void OpenField(std::vector<Ref<TBall>>& balls) {
    static const Ref<TImage> picture = LoadImage("powerup.png");
    if (!picture) {
        std::fprintf(stderr, "benchmarks: powerup.png: %s\n", LastImageError().c_str());
        std::exit(1);
    }
    PaddlesResetGame();
    InstallQuietBackend();
    Graphics(640, 480, 0, 60, 0);
    PowerUpImage = picture;
    BallList = CreateList();
    PowerUpList = CreateList();
    Player1 = Paddle(1, 1);
    Player2 = Paddle(2, 0);
    for (int i = 0; i < 4; ++i) {
        auto ball = std::make_shared<TBall>();
        ball->Speed = 4;
        BallList->AddLast(ball);
        balls.push_back(ball);
    }
    BallCount = 4;
    for (int i = 0; i < 6; ++i) {
        auto powerUp = std::make_shared<TPowerUp>();
        powerUp->X = 60 + 90 * i;
        powerUp->Y = 420;
        powerUp->Typ = uint8_t(1 + i);
        PowerUpList->AddLast(powerUp);
    }
}

void PaddleFrame(benchmark::State& state) {
    std::vector<Ref<TBall>> balls;
    OpenField(balls);
    for (auto _ : state) {
        for (size_t i = 0; i < balls.size(); ++i) {
            balls[i]->X = kBalls[i].x;
            balls[i]->Y = kBalls[i].y;
            balls[i]->Angle = kBalls[i].angle;
        }
        FrameCount = 1;
        Player1->Y = Player2->Y = 260;
        // The frame loop's body after the timer wait: the pass, the present, the clear.
        GamePass();
        Flip(1);
        Cls();
    }
    if (BallList->Count() != 4 || PowerUpList->Count() != 6) state.SkipWithError("the field changed");
}

}  // namespace

void RegisterPaddleBenchmarks() {
    benchmark::RegisterBenchmark(figure::kPaddleFrame, PaddleFrame)
        ->MinTime(0.05)
        ->Repetitions(figure::kRepetitions)
        ->Unit(benchmark::kMicrosecond);
}
