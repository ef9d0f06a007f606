/*
 * Builds the paddle game's world for tests on the headless back end and captures reference frames.
 * AddBall and AddPowerUp append to the global lists that StartWorld creates, so a world must be
 * started first. SetUpWorld resets the game and installs a fresh back end before StartWorld opens
 * the 640 by 480 window and makes both paddles. PaddlesRun gives each whole-program test its own
 * working directory.
 */
#include "fixture.h"

#include <unistd.h>

#include <vector>

namespace paddles_test {

Ref<TBall> AddBall(float x, float y, int32_t angle, int32_t speed) {
    Ref<TBall> ball = std::make_shared<TBall>();
    ball->X = x;
    ball->Y = y;
    ball->Angle = angle;
    ball->Speed = speed;
    BallList->AddLast(ball);
    // Counting here keeps BallCount equal to the list's length, which the spawn and scoring tests
    // rely on.
    BallCount++;
    return ball;
}

Ref<TPowerUp> AddPowerUp(int32_t x, int32_t y, uint8_t typ) {
    Ref<TPowerUp> powerUp = std::make_shared<TPowerUp>();
    powerUp->X = x;
    powerUp->Y = y;
    powerUp->Typ = typ;
    PowerUpList->AddLast(powerUp);
    return powerUp;
}

void SetUpWorld(const headless::Scenario& scenario) {
    ResetGame();
    headless::Install(scenario);
    StartWorld();
}

void StartWorld() {
    Graphics(640, 480, 0, 60, 0);
    BallList = CreateList();
    PowerUpList = CreateList();
    Player1 = CreatePlayer(1, 0);
    Player2 = CreatePlayer(2, 0);
}

headless::Frame TextFrame(const std::vector<std::pair<std::u16string, std::pair<int, int>>>& texts,
                          int red, int green, int blue) {
    // A fresh back end replaces the current canvas, so callers copy any pixels they still need
    // before calling this.
    headless::Install();
    Graphics(640, 480, 0, 60, 0);
    Cls();
    SetColor(red, green, blue);
    for (const auto& [text, at] : texts) DrawText(text, at.first, at.second);
    headless::Frame frame;
    frame.width = CanvasWidth();
    frame.height = CanvasHeight();
    frame.pixels.assign(CanvasPixels(), CanvasPixels() + size_t(frame.width) * frame.height);
    return frame;
}

bool AllBlack(const headless::Frame& frame) {
    for (uint32_t pixel : frame.pixels) {
        // The top byte is masked off so only the colour channels count.
        if ((pixel & 0xFFFFFFu) != 0) return false;
    }
    return true;
}

void PaddlesRun::SetUp() {
    ResetGame();
    previousDir_ = std::filesystem::current_path();
    static int runs = 0;
    // The process id and a per-process counter give every test its own directory.
    dir_ = std::filesystem::temp_directory_path() /
           ("paddles_test_" + std::to_string(::getpid()) + "_" + std::to_string(++runs));
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    // A small green square: enough to be loaded and drawn.
    std::vector<uint32_t> pixels(30 * 30, 0xFF20C040u);
    ASSERT_TRUE(SavePng("powerup.png", 30, 30, pixels.data()));
}

void PaddlesRun::TearDown() {
    // The old directory is restored first so the one removed is no longer the current one.
    std::filesystem::current_path(previousDir_);
    std::filesystem::remove_all(dir_);
    ResetGame();
}

}  // namespace paddles_test
