// Power-ups: their effects, collecting, and the phase counter.
#include "fixture.h"

namespace paddles_test {
namespace {

struct EffectCase {
    uint8_t typ;
    uint8_t lastPlayer;
    uint8_t player1IsKi;
    int32_t player1Speed;     // before
    int32_t ballSpeed, speed1, speed2;  // after
    int extraBalls;
};

TEST_F(PaddlesWorld, EachKindOfPowerUpHasItsEffect) {
    const EffectCase cases[] = {
        {1, 0, 0, 5, 5, 5, 5, 0},    // ball faster
        {2, 0, 0, 5, 3, 5, 5, 0},    // ball slower
        {3, 0, 0, 5, 4, 5, 5, 1},    // extra ball
        {4, 0, 0, 5, 4, 5, 5, 0},    // no last hitter: kinds 4 to 6 do nothing
        {5, 0, 0, 5, 4, 5, 5, 0},
        {6, 0, 0, 5, 4, 5, 5, 0},
        {1, 2, 0, 5, 5, 5, 5, 0},    // the ball's kinds ignore the hitter
        {4, 1, 0, 5, 4, 4, 5, 0},    // hitter's paddle slower
        {4, 2, 0, 5, 4, 5, 4, 0},
        {5, 1, 0, 5, 4, 6, 5, 0},    // hitter's paddle faster
        {5, 2, 0, 5, 4, 5, 6, 0},
        {6, 1, 0, 5, 4, -5, 5, 0},   // a person's keys reversed
        {6, 2, 0, 5, 4, 5, -5, 0},
        {6, 1, 0, -5, 4, 5, 5, 0},   // a second reversal restores them
        {6, 1, 1, 5, 4, 5, 5, 0},    // the computer's paddle is not reversed
        {4, 1, 0, -5, 4, -6, 5, 0},  // faster in the reversed direction
        {4, 1, 0, 0, 4, -1, 5, 0},
        {0, 1, 0, 5, 4, 5, 5, 0},    // unknown kinds do nothing
        {7, 1, 0, 5, 4, 5, 5, 0},
    };
    for (const EffectCase& c : cases) {
        SetUpWorld();
        Player1->isKi = c.player1IsKi;
        Player1->Speed = c.player1Speed;
        Ref<TBall> ball = AddBall(300, 200, 0, 4);
        ball->LastPlayer = c.lastPlayer;
        TPowerUp powerUp;
        powerUp.Typ = c.typ;
        ActivatePowerUp(powerUp, *ball);
        SCOPED_TRACE(testing::Message() << "kind " << int(c.typ) << " last hitter "
                                        << int(c.lastPlayer));
        EXPECT_EQ(ball->Speed, c.ballSpeed);
        EXPECT_EQ(Player1->Speed, c.speed1);
        EXPECT_EQ(Player2->Speed, c.speed2);
        EXPECT_EQ(BallList->Count(), 1 + c.extraBalls);
        EXPECT_EQ(BallCount, 1 + c.extraBalls);
    }
}

TEST_F(PaddlesWorld, ABallTakesEveryPowerUpItOverlapsInListOrder) {
    Ref<TBall> ball = AddBall(100, 100);
    Ref<TPowerUp> far = AddPowerUp(300, 300, 2);
    AddPowerUp(110, 110, 1);
    Ref<TPowerUp> touching = AddPowerUp(130, 100, 2);  // only touches the ball's right edge
    AddPowerUp(71, 71, 1);
    ball->CheckCollisionsPowerUps();
    EXPECT_EQ(ball->Speed, 6);  // two speed-ups in one pass
    ASSERT_EQ(PowerUpList->Count(), 2);
    EXPECT_EQ(As<TPowerUp>(PowerUpList->ValueAtIndex(0)), far);
    EXPECT_EQ(As<TPowerUp>(PowerUpList->ValueAtIndex(1)), touching);
}

TEST_F(PaddlesWorld, APowerUpIsTakenWhereTheBounceLeftTheBall) {
    // At X 30 the ball does not reach the power-up at 66; bounced to 38 it does, and the
    // bounce has already made player 1 the last hitter.
    Player1->Y = 100;
    Ref<TBall> ball = AddBall(30, 150, 0, 4);
    AddPowerUp(66, 150, 5);
    ball->CheckCollisions();
    EXPECT_EQ(ball->X, 38.0f);
    EXPECT_EQ(PowerUpList->Count(), 0);
    EXPECT_EQ(Player1->Speed, 6);
}

struct PhaseCheck {
    int pass;
    uint8_t slowPhase;
    int32_t ballSpeed;
    int color;
    int powerUps;
};

TEST_F(PaddlesWorld, PhasesSwitchEverySixHundredPasses) {
    Ref<TBall> ball = AddBall(300, 200, 0, 3);
    SeedRnd(4242);
    struct Draw {
        int32_t x, y, typ;
    } expected[3];
    for (Draw& d : expected) {
        d.x = Rand(50, 560);
        d.y = Rand(50, 400);
        d.typ = Rand(1, 6);
    }
    SeedRnd(4242);

    const PhaseCheck checks[] = {
        {599, 0, 3, 255, 0},
        {600, 1, 2, 60, 0},
        {601, 1, 9, 60, 0},
        {1199, 1, 9, 60, 0},
        {1200, 0, 4, 255, 3},
        {1799, 0, 9, 255, 3},
        {1800, 1, 2, 60, 3},
    };
    int pass = 0;
    for (const PhaseCheck& c : checks) {
        while (pass < c.pass) {
            UpdatePhase();
            ++pass;
            if (pass == 601 || pass == 1201) ball->Speed = 9;  // a power-up lasts to the switch
        }
        SCOPED_TRACE(testing::Message() << "after pass " << c.pass);
        EXPECT_EQ(FrameCount, c.pass);
        EXPECT_EQ(SlowPhase, c.slowPhase);
        EXPECT_EQ(ball->Speed, c.ballSpeed);
        int red = 0, green = 0, blue = 0;
        GetColor(red, green, blue);
        EXPECT_EQ(red, c.color);
        EXPECT_EQ(green, c.color);
        EXPECT_EQ(blue, c.color);
        EXPECT_EQ(PowerUpList->Count(), c.powerUps);
    }
    for (int i = 0; i < 3; ++i) {
        Ref<TPowerUp> p = As<TPowerUp>(PowerUpList->ValueAtIndex(i));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->X, expected[i].x);
        EXPECT_EQ(p->Y, expected[i].y);
        EXPECT_EQ(p->Typ, expected[i].typ);
    }
}

TEST_F(PaddlesWorld, APhaseSwitchSetsEveryBallsSpeed) {
    AddBall(300, 200, 0, 7);
    AddBall(300, 200, 0, -1);
    FrameCount = 599;
    UpdatePhase();
    for (const Ref<Object>& o : *BallList) EXPECT_EQ(As<TBall>(o)->Speed, 2);
    SpawnBall();  // spawned in the slow phase: 4 until the next switch
    EXPECT_EQ(As<TBall>(BallList->ValueAtIndex(2))->Speed, 4);
    FrameCount = 1199;
    UpdatePhase();
    for (const Ref<Object>& o : *BallList) EXPECT_EQ(As<TBall>(o)->Speed, 4);
    EXPECT_EQ(PowerUpList->Count(), 3);
    FrameCount = 2399;
    UpdatePhase();  // into slow: no power-ups
    UpdatePhase();
    FrameCount = 2999;
    UpdatePhase();  // back to normal: three more, the old ones stay
    EXPECT_EQ(PowerUpList->Count(), 6);
}

}  // namespace
}  // namespace paddles_test
