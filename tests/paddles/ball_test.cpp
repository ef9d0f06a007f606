// Balls: the rectangle test, walls and scoring, paddle bounces, movement and spawning.
#include <cmath>
#include <numbers>

#include "fixture.h"

namespace paddles_test {
namespace {

struct BoxCase {
    int x1, y1, w1, h1, x2, y2, w2, h2;
    int expected;
};

TEST(BoxesIntersect, OverlapIsStrict) {
    const BoxCase cases[] = {
        {0, 0, 10, 10, 5, 5, 10, 10, 1},        // overlapping corners
        {0, 0, 10, 10, 10, 0, 10, 10, 0},       // touching along a vertical edge
        {0, 0, 10, 10, 9, 0, 10, 10, 1},        // one pixel of overlap
        {0, 0, 10, 10, 0, 10, 10, 10, 0},       // touching along a horizontal edge
        {0, 0, 10, 10, 0, -10, 10, 10, 0},      // touching from above
        {0, 0, 10, 10, 0, -9, 10, 10, 1},
        {0, 0, 100, 100, 40, 40, 5, 5, 1},     // one inside the other
        {40, 40, 5, 5, 0, 0, 100, 100, 1},
        {0, 0, 10, 10, 5, 20, 10, 10, 0},       // overlap in x only
        {0, 0, 10, 10, 20, 5, 10, 10, 0},       // overlap in y only
        {-40, -40, 30, 30, -15, -15, 10, 10, 1},
        // The ball against the left face line: its truncated X from 6 to 35.
        {5, 300, 30, 30, 35, 260, 1, 120, 0},
        {6, 300, 30, 30, 35, 260, 1, 120, 1},
        {35, 300, 30, 30, 35, 260, 1, 120, 1},
        {36, 300, 30, 30, 35, 260, 1, 120, 0},
        // Vertically from the paddle's Y - 29 to Y + 119.
        {20, 230, 30, 30, 35, 260, 1, 120, 0},
        {20, 231, 30, 30, 35, 260, 1, 120, 1},
        {20, 379, 30, 30, 35, 260, 1, 120, 1},
        {20, 380, 30, 30, 35, 260, 1, 120, 0},
        // Far-off positions do not overflow.
        {2147483600, 0, 100, 10, -2147483600, 0, 100, 10, 0},
    };
    for (const BoxCase& c : cases) {
        EXPECT_EQ(BoxesIntersect(c.x1, c.y1, c.w1, c.h1, c.x2, c.y2, c.w2, c.h2), c.expected)
            << c.x1 << "," << c.y1 << " " << c.w1 << "x" << c.h1 << " vs " << c.x2 << ","
            << c.y2 << " " << c.w2 << "x" << c.h2;
    }
}

struct WallCase {
    float x, y;
    int32_t angle;
    int32_t expectedAngle;
    int points1, points2;  // scores afterwards
    bool removed;
};

TEST_F(PaddlesWorld, WallsTurnTheBallAndScoreWhenItLeaves) {
    const WallCase cases[] = {
        {300, 0.0f, 270, 90, 0, 0, false},      // top edge reached
        {300, 0.5f, 270, 270, 0, 0, false},
        {300, -7.0f, 300, 60, 0, 0, false},     // still beyond: turned again
        {300, 450.0f, 90, 270, 0, 0, false},    // bottom edge reached
        {300, 449.9f, 90, 90, 0, 0, false},
        {-30.0f, 200, 0, 0, 0, 1, true},        // wholly out on the left: player 2 scores
        {-29.9f, 200, 0, 0, 0, 0, false},
        {640.0f, 200, 180, 180, 1, 0, true},    // wholly out on the right: player 1 scores
        {639.9f, 200, 180, 180, 0, 0, false},
        {-35.0f, -2.0f, 10, 350, 0, 1, true},   // turned and scored in the same pass
    };
    for (const WallCase& c : cases) {
        SetUpWorld();
        Ref<TBall> other = AddBall(320, 240);
        Ref<TBall> ball = AddBall(c.x, c.y, c.angle);
        ball->CheckCollisionsWall();
        SCOPED_TRACE(testing::Message() << "ball at " << c.x << "," << c.y);
        EXPECT_EQ(ball->Angle, c.expectedAngle);
        EXPECT_EQ(Player1->Points, c.points1);
        EXPECT_EQ(Player2->Points, c.points2);
        EXPECT_EQ(BallList->Count(), c.removed ? 1 : 2);
        EXPECT_EQ(BallCount, c.removed ? 1 : 2);
        EXPECT_EQ(As<TBall>(BallList->First()), other);
    }
}

TEST_F(PaddlesWorld, TheLastBallLeavingSpawnsANewOne) {
    Ref<TBall> ball = AddBall(650, 200, 180);
    ball->CheckCollisionsWall();
    ASSERT_EQ(BallList->Count(), 1);
    Ref<TBall> fresh = As<TBall>(BallList->First());
    ASSERT_NE(fresh, ball);
    EXPECT_EQ(fresh->X, 320.0f);
    EXPECT_EQ(fresh->Y, 240.0f);
    EXPECT_EQ(BallCount, 1);
    EXPECT_EQ(Player1->Points, 1);
}

TEST_F(PaddlesWorld, TheCountNotTheListDecidesOnANewBall) {
    // Test 5 runs for every ball in every pass: a count of 0 spawns even when no ball left.
    Ref<TBall> ball = AddBall(300, 200);
    BallCount = 0;
    ball->CheckCollisionsWall();
    EXPECT_EQ(BallList->Count(), 2);
    EXPECT_EQ(BallCount, 1);

    // The count wraps modulo 256.
    BallCount = 255;
    SpawnBall();
    EXPECT_EQ(BallCount, 0);
    EXPECT_EQ(BallList->Count(), 3);
}

TEST_F(PaddlesWorld, SpawnBallFliesStraightLeftOrRightAtSpeedFour) {
    SlowPhase = 1;
    bool seen[2] = {false, false};
    for (int i = 0; i < 40; ++i) {
        SpawnBall();
        Ref<TBall> ball = As<TBall>(BallList->ValueAtIndex(BallList->Count() - 1));
        ASSERT_TRUE(ball);
        EXPECT_EQ(ball->X, 320.0f);
        EXPECT_EQ(ball->Y, 240.0f);
        EXPECT_EQ(ball->Speed, 4);
        EXPECT_EQ(ball->LastPlayer, 0);
        ASSERT_TRUE(ball->Angle == 0 || ball->Angle == 180) << ball->Angle;
        seen[ball->Angle / 180] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    EXPECT_EQ(BallCount, 40);
}

struct MoveCase {
    int32_t angle, speed;
    double dx, dy;
};

TEST_F(PaddlesWorld, MoveFollowsTheAngleInDegrees) {
    const MoveCase cases[] = {
        {0, 4, -4, 0},     // left
        {90, 4, 0, 4},     // down
        {180, 4, 4, 0},    // right
        {270, 4, 0, -4},   // up
        {-90, 4, 0, -4},   // never reduced, same direction as 270
        {530, 4, 4 * std::cos(std::numbers::pi / 18), 4 * std::sin(17 * std::numbers::pi / 18)},
        {0, -3, 3, 0},     // negative speed moves against the angle
        {45, 0, 0, 0},
    };
    for (const MoveCase& c : cases) {
        TBall ball;
        ball.X = 100.25f;
        ball.Y = 200.5f;
        ball.Angle = c.angle;
        ball.Speed = c.speed;
        ball.Move();
        EXPECT_NEAR(ball.X, 100.25 + c.dx, 1e-4) << "angle " << c.angle;
        EXPECT_NEAR(ball.Y, 200.5 + c.dy, 1e-4) << "angle " << c.angle;
    }
}

TEST_F(PaddlesWorld, MoveStoresSinglePrecision) {
    TBall ball;
    ball.X = 0.1f;
    ball.Y = 0.1f;
    ball.Angle = 33;
    ball.Speed = 7;
    ball.Move();
    EXPECT_EQ(ball.X, float(double(0.1f) - CosDegrees(33) * 7));
    EXPECT_EQ(ball.Y, float(double(0.1f) + SinDegrees(33) * 7));
}

struct BounceCase {
    float x, y;
    int32_t speed;
    int side;  // 0 none, 1 left, 2 right
};

TEST_F(PaddlesWorld, PaddleBouncesAtTheirBoundaries) {
    // Both paddles at Y 100: the ball's truncated Y must lie from 71 to 219.
    const BounceCase cases[] = {
        {30.0f, 150, 4, 1},    // X at least 34 - Speed
        {29.9f, 150, 4, 0},
        {35.9f, 150, 4, 1},    // truncated X 35 still overlaps the face line at 35
        {36.0f, 150, 4, 0},
        {6.0f, 150, 28, 1},    // a fast ball is still caught deep behind the line
        {5.9f, 150, 40, 0},    // truncated X 5 touches the line only
        {30, 71.0f, 4, 1},
        {30, 70.9f, 4, 0},
        {30, 219.9f, 4, 1},
        {30, 220.0f, 4, 0},
        {576.0f, 150, 4, 2},   // X at most 580 + Speed
        {575.9f, 150, 4, 0},
        {584.0f, 150, 4, 2},
        {584.1f, 150, 4, 0},
        {605.9f, 150, 26, 2},
        {606.0f, 150, 40, 0},
        {577.0f, 150, 0, 2},   // where a right bounce leaves it: bounced again
        {590, 70.9f, 20, 0},
        {590, 71.0f, 20, 2},
        {590, 220.0f, 20, 0},
    };
    for (const BounceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "ball at " << c.x << "," << c.y << " speed " << c.speed);
        Player1->Y = 100;
        Player2->Y = 100;
        TBall ball;
        ball.X = c.x;
        ball.Y = c.y;
        ball.Speed = c.speed;
        ball.Angle = 30;
        SeedRnd(99);
        const int32_t turn = Rand(-20, 20);
        SeedRnd(99);
        ball.CheckCollisionsPlayers();
        if (c.side == 0) {
            EXPECT_EQ(ball.X, c.x);
            EXPECT_EQ(ball.Angle, 30);
            EXPECT_EQ(ball.LastPlayer, 0);
            EXPECT_EQ(RndState(), 99) << "no draw without a bounce";
        } else {
            EXPECT_EQ(ball.X, c.side == 1 ? 38.0f : 577.0f);
            EXPECT_EQ(ball.Angle, 180 - 30 + turn);
            EXPECT_EQ(ball.LastPlayer, c.side);
        }
        EXPECT_EQ(ball.Y, c.y);
    }
}

TEST_F(PaddlesWorld, ABounceTurnsByAtMostTwentyDegrees) {
    Player1->Y = 100;
    for (int i = 0; i < 200; ++i) {
        TBall ball;
        ball.X = 30;
        ball.Y = 150;
        ball.Speed = 4;
        ball.Angle = 10;
        ball.CheckCollisionsPlayers();
        ASSERT_GE(ball.Angle, 150);
        ASSERT_LE(ball.Angle, 190);
    }
}

TEST_F(PaddlesWorld, UpdateDrawsWhereTheBallStoodThenMoves) {
    Ref<TBall> ball = AddBall(100, 100, 180, 4);
    Cls();
    ball->Update();
    const uint32_t* pixels = CanvasPixels();
    auto lit = [&](int x, int y) { return (pixels[y * CanvasWidth() + x] & 0xFFFFFFu) != 0; };
    EXPECT_TRUE(lit(100, 100));
    EXPECT_TRUE(lit(129, 129));
    EXPECT_FALSE(lit(130, 100));
    EXPECT_FALSE(lit(99, 100));
    EXPECT_EQ(ball->X, 104.0f);
}

TEST_F(PaddlesWorld, ABallAddedDuringThePassIsUpdatedUnlessAddedAtTheLastBall) {
    // An extra ball taken by the first of two balls moves in the same pass.
    Ref<TBall> first = AddBall(300, 100, 180, 4);
    AddBall(100, 400, 180, 4);
    AddPowerUp(300, 100, 3);
    GamePass();
    ASSERT_EQ(BallList->Count(), 3);
    Ref<TBall> extra = As<TBall>(BallList->ValueAtIndex(2));
    EXPECT_NE(extra->X, 320.0f);

    // Taken by the last ball, it waits for the next pass.
    SetUpWorld();
    AddBall(100, 400, 180, 4);
    AddBall(300, 100, 180, 4);
    AddPowerUp(300, 100, 3);
    GamePass();
    ASSERT_EQ(BallList->Count(), 3);
    extra = As<TBall>(BallList->ValueAtIndex(2));
    EXPECT_EQ(extra->X, 320.0f);
    EXPECT_EQ(extra->Y, 240.0f);
}

TEST_F(PaddlesWorld, ABallSpawnedBecauseTheLastLeftMovesFromTheNextPass) {
    Ref<TBall> ball = AddBall(-27, 200, 0, 4);
    GamePass();
    EXPECT_EQ(Player2->Points, 1);
    ASSERT_EQ(BallList->Count(), 1);
    Ref<TBall> fresh = As<TBall>(BallList->First());
    EXPECT_EQ(fresh->X, 320.0f);
    GamePass();
    EXPECT_EQ(std::fabs(fresh->X - 320.0f), 4.0f);
}

TEST_F(PaddlesWorld, TwoBallsLeavingOnOneSideScoreTwo) {
    Player1->Points = 3;
    AddBall(650, 100, 180);
    AddBall(660, 300, 180);
    AddBall(300, 300, 0);
    GamePass();
    EXPECT_EQ(Player1->Points, 5);
    EXPECT_EQ(BallCount, 1);
    EXPECT_EQ(BallList->Count(), 1);
}

}  // namespace
}  // namespace paddles_test
