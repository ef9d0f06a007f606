// Paddles: keys, the computer's steering, drawing and the score.
#include <vector>

#include "fixture.h"
#include "platform/input.h"

namespace paddles_test {
namespace {

struct KeyCase {
    uint8_t nr;
    std::vector<int> held;
    int32_t speed;
    int32_t expectedY;
};

TEST(PaddleKeys, HeldKeysMoveByTheSpeed) {
    const KeyCase cases[] = {
        {1, {Key::W}, 5, 255},
        {1, {Key::S}, 5, 265},
        {1, {Key::W, Key::S}, 5, 260},  // both held cancel
        {1, {Key::Up, Key::Down}, 5, 260},    // the cursor keys belong to the right paddle
        {1, {}, 5, 260},
        {1, {Key::W}, -5, 265},        // reversed keys
        {1, {Key::W}, 0, 260},
        {2, {Key::Up}, 5, 255},
        {2, {Key::Down}, 7, 267},
        {2, {Key::W, Key::S}, 5, 260},
        {2, {Key::Down}, -6, 254},
    };
    for (const KeyCase& c : cases) {
        headless::Scenario scenario;
        for (int key : c.held) scenario.Hold(1, 100000, key);
        SetUpWorld(scenario);
        headless::AdvanceTo(10);
        Ref<TPlayer> paddle = c.nr == 1 ? Player1 : Player2;
        paddle->Speed = c.speed;
        paddle->Move();
        EXPECT_EQ(paddle->Y, c.expectedY) << "paddle " << int(c.nr) << " speed " << c.speed;
    }
    ResetGame();
}

TEST(PaddleKeys, TheComputersPaddleIgnoresTheKeys) {
    headless::Scenario scenario;
    scenario.Hold(1, 100000, Key::S);
    SetUpWorld(scenario);
    headless::AdvanceTo(10);
    Player1->isKi = 1;
    AddBall(320, 260);  // level with the paddle's centre - 60 + 60
    Player1->Y = 200;
    Player1->Move();
    EXPECT_EQ(Player1->Y, 200);
    ResetGame();
}

struct SteerCase {
    int32_t paddleY, speed;
    float ballY;
    int32_t expectedY;
};

TEST_F(PaddlesWorld, TheComputerSteersItsCentreToTheBallsTopEdge) {
    // The paddle's centre is Y + 60; d = centre - target.
    const SteerCase cases[] = {
        {100, 5, 150.0f, 95},    // d 10: up
        {100, 5, 155.0f, 95},    // d = Speed: up
        {100, 5, 156.0f, 100},   // 0 < d < Speed: up and back down
        {100, 5, 159.9f, 100},   // truncated target 159: d 1
        {100, 5, 160.0f, 100},   // d 0
        {100, 5, 160.5f, 100},   // truncated to 160
        {100, 5, 161.0f, 105},   // d -1: down
        {100, 5, 300.0f, 105},
        {100, 0, 300.0f, 100},   // speed 0 stands
        {100, -5, 150.0f, 105},  // negative speed runs away
        {100, -5, 300.0f, 95},
        {100, 5, -10.5f, 95},    // a ball above the window is above the paddle
        {-200, 5, -10.0f, -195},
    };
    for (const SteerCase& c : cases) {
        SetUpWorld();
        Player1->isKi = 1;
        Player1->Y = c.paddleY;
        Player1->Speed = c.speed;
        AddBall(300, c.ballY);
        Player1->Move();
        EXPECT_EQ(Player1->Y, c.expectedY)
            << "paddle " << c.paddleY << " speed " << c.speed << " ball " << c.ballY;
    }
}

struct TargetCase {
    std::vector<std::pair<float, float>> balls;  // X, Y in list order
    int32_t expectedY;                           // the paddle's Y after one move from 100
};

TEST_F(PaddlesWorld, TheComputerAimsAtTheBallWithTheSmallestX) {
    const TargetCase cases[] = {
        {{{400, 300}, {200, 40}}, 95},          // the later, more left ball wins
        {{{200, 40}, {400, 300}}, 95},
        {{{100.7f, 40}, {100.2f, 300}}, 95},    // same whole pixel: the earlier one stays
        {{{100.7f, 300}, {99.9f, 40}}, 95},     // below the target's whole pixel: replaces it
        {{{-10.5f, 40}, {5, 300}}, 95},         // negative X stays the leftmost
        {{{12345, 300}}, 95},                   // not below the start value 12345: target Y 0
        {{}, 95},
        {{{12344.5f, 300}}, 105},
    };
    for (const TargetCase& c : cases) {
        SetUpWorld();
        Player1->isKi = 1;
        Player1->Y = 100;
        for (const auto& [x, y] : c.balls) AddBall(x, y);
        Player1->Move();
        EXPECT_EQ(Player1->Y, c.expectedY) << "with " << c.balls.size() << " balls, first at "
                                           << (c.balls.empty() ? 0 : c.balls[0].first);
    }
}

TEST_F(PaddlesWorld, DrawShowsFaceLineBodyAndScore) {
    Player1->Y = 100;
    Player2->Y = 300;
    Player1->Points = 7;
    Player2->Points = 9;
    Cls();
    Player1->Draw();
    Player2->Draw();
    const std::vector<uint32_t> pixels(CanvasPixels(), CanvasPixels() + 640 * 480);
    auto lit = [&](int x, int y) { return (pixels[y * 640 + x] & 0xFFFFFFu) != 0; };
    struct Probe {
        int x, y;
        bool lit;
    };
    const Probe probes[] = {
        {34, 100, true},  {34, 219, true},  {34, 220, false}, {34, 99, false},
        {33, 150, false}, {35, 150, false}, {30, 150, false},  // gap between body and line
        {10, 100, true},  {29, 219, true},  {9, 150, false},
        {605, 300, true}, {605, 419, true}, {604, 350, false}, {606, 350, false},
        {609, 350, false}, {610, 300, true}, {629, 419, true}, {630, 350, false},
    };
    for (const Probe& p : probes) EXPECT_EQ(lit(p.x, p.y), p.lit) << p.x << "," << p.y;

    // The scores at x 300 and 330, y 10, in the built-in font.
    headless::Frame expected = TextFrame({{u"7", {300, 10}}, {u"9", {330, 10}}});
    for (int y = 0; y < 40; ++y) {
        for (int x = 280; x < 360; ++x) {
            ASSERT_EQ(lit(x, y), (expected.pixel(x, y) & 0xFFFFFFu) != 0) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace paddles_test
