// Shared set-up for the paddle game's tests.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "paddles/ball.h"
#include "paddles/game.h"
#include "paddles/globals.h"
#include "paddles/paddle.h"
#include "paddles/powerup.h"
#include "platform/backends/headless/headless.h"
#include "platform/platform.h"

namespace paddles_test {


// A ball appended to BallList (and counted) at the position.
Ref<TBall> AddBall(float x, float y, int32_t angle = 0, int32_t speed = 4);
Ref<TPowerUp> AddPowerUp(int32_t x, int32_t y, uint8_t typ);

// The world as start-up leaves it before the first ball: window, empty lists, two
// paddles at 260 with speed 5. Runs on a fresh headless back end.
void SetUpWorld(const headless::Scenario& scenario = headless::Scenario());
// The same on the back end already installed (inside a headless run).
void StartWorld();

// The frame that drawing the texts at the positions on a cleared canvas in the colour gives.
headless::Frame TextFrame(const std::vector<std::pair<std::u16string, std::pair<int, int>>>& texts,
                          int red = 255, int green = 255, int blue = 255);

bool AllBlack(const headless::Frame& frame);

// Unit tests of the game's rules: a fresh world for every test.
class PaddlesWorld : public ::testing::Test {
protected:
    void SetUp() override { SetUpWorld(); }
    void TearDown() override { ResetGame(); }
};

// Whole runs of the program: a working directory holding a small "powerup.png".
class PaddlesRun : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path previousDir_;
    std::filesystem::path dir_;
};

}  // namespace paddles_test
