#include "paddles/ball.h"

#include "paddles/globals.h"
#include "paddles/paddle.h"
#include "paddles/powerup.h"
#include "platform/platform.h"

namespace {

constexpr int kBallSize = 30;  // the ball is a square from its X, Y

}  // namespace

void TBall::Update() {
    Draw();
    Move();
    CheckCollisions();
}

void TBall::Draw() {
    DrawRect(X, Y, kBallSize, kBallSize);
}

void TBall::Move() {
    X = float(double(X) - CosDegrees(Angle) * Speed);
    Y = float(double(Y) + SinDegrees(Angle) * Speed);
}

void TBall::CheckCollisions() {
    CheckCollisionsWall();
    CheckCollisionsPlayers();
    CheckCollisionsPowerUps();
}

void TBall::CheckCollisionsWall() {
    // The walls only turn the ball; it turns again each pass it stays at or beyond them.
    if (Y <= 0) Angle = 360 - Angle;
    if (Y >= 450) Angle = 360 - Angle;
    if (X <= -30) {
        Player2->Points++;
        BallList->Remove(this);
        BallCount--;
    }
    if (X >= 640) {
        Player1->Points++;
        BallList->Remove(this);
        BallCount--;
    }
    if (BallCount == 0) SpawnBall();
}

void TBall::CheckCollisionsPlayers() {
    // The two sides are deliberately not mirror images: the right bounce leaves the ball on
    // the face line.
    if (BoxesIntersect(int32_t(X), int32_t(Y), kBallSize, kBallSize, kLeftFaceLineX, Player1->Y,
                       kFaceLineWidth, kPaddleHeight) &&
        double(X) >= 34.0 - Speed) {
        X = 38;
        Angle = 180 - Angle + Rand(-20, 20);
        LastPlayer = 1;
    }
    if (BoxesIntersect(int32_t(X), int32_t(Y), kBallSize, kBallSize, kRightFaceLineX, Player2->Y,
                       kFaceLineWidth, kPaddleHeight) &&
        double(X) <= 580.0 + Speed) {
        X = 577;
        Angle = 180 - Angle + Rand(-20, 20);
        LastPlayer = 2;
    }
}

void TBall::CheckCollisionsPowerUps() {
    for (const Ref<Object>& o : *PowerUpList) {
        Ref<TPowerUp> powerUp = As<TPowerUp>(o);
        if (!powerUp) continue;
        if (BoxesIntersect(int32_t(X), int32_t(Y), kBallSize, kBallSize,
                           powerUp->X, powerUp->Y, kPowerUpSize, kPowerUpSize)) {
            ActivatePowerUp(*powerUp, *this);
            PowerUpList->Remove(powerUp);
        }
    }
}

void SpawnBall() {
    Ref<TBall> ball = std::make_shared<TBall>();
    BallList->AddLast(ball);
    ball->X = 320;
    ball->Y = 240;
    ball->Angle = Rand(0, 1) * 180;
    ball->Speed = 4;
    BallCount++;
}

int BoxesIntersect(int32_t x1, int32_t y1, int32_t w1, int32_t h1,
                   int32_t x2, int32_t y2, int32_t w2, int32_t h2) {
    // Sums in 64 bits so that far-off positions cannot overflow.
    const int64_t minX = x2 < x1 ? x2 : x1;
    const int64_t minY = y2 < y1 ? y2 : y1;
    const int64_t maxX = int64_t(x1) + w1 > int64_t(x2) + w2 ? int64_t(x1) + w1 : int64_t(x2) + w2;
    const int64_t maxY = int64_t(y1) + h1 > int64_t(y2) + h2 ? int64_t(y1) + h1 : int64_t(y2) + h2;
    if (int64_t(w1) + w2 > maxX - minX) {
        if (int64_t(h1) + h2 > maxY - minY) return 1;
    }
    return 0;
}
