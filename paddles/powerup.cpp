/*
 * Keeps the power-ups on the field and applies their effects. A ball calls ActivatePowerUp on
 * touching one, and the effect falls on that ball, on a new ball, or on the paddle that last
 * bounced it. UpdatePhase runs once per pass. Every 600 passes it switches the balls between
 * normal and slow speed, and it dims the drawing colour while the phase is slow.
 */
#include "paddles/powerup.h"

#include "paddles/ball.h"
#include "paddles/globals.h"
#include "paddles/paddle.h"
#include "platform/platform.h"

namespace {

// The first switch, at pass 600, starts the slow phase; the return at pass 1200 brings the first
// power-ups.
constexpr int32_t kPassesPerPhase = 600;
constexpr int32_t kNormalBallSpeed = 4;
constexpr int32_t kSlowBallSpeed = 2;

// The paddle that last bounced the ball, or none.
Ref<TPlayer> LastHitter(const TBall& ball) {
    if (ball.LastPlayer == 1) return Player1;
    if (ball.LastPlayer == 2) return Player2;
    return nullptr;
}

}  // namespace

void TPowerUp::Draw() {
    DrawImage(PowerUpImage, X, Y, 0);
}

void SpawnPowerUps() {
    for (int i = 0; i < 3; ++i) {
        Ref<TPowerUp> powerUp = std::make_shared<TPowerUp>();
        PowerUpList->AddLast(powerUp);
        powerUp->X = Rand(50, 560);
        powerUp->Y = Rand(50, 400);
        // Kinds 4 to 6 act on LastHitter, so they do nothing to a ball no paddle has bounced yet.
        powerUp->Typ = uint8_t(Rand(1, 6));
    }
}

void ActivatePowerUp(const TPowerUp& p, TBall& ball) {
    const Ref<TPlayer> hitter = LastHitter(ball);
    switch (p.Typ) {
        case 1: ball.Speed++; break;
        case 2: ball.Speed--; break;
        case 3: SpawnBall(); break;
        // There is no lower or upper bound, so repeated pickups can stop a paddle or reverse it.
        case 4: if (hitter) hitter->Speed--; break;
        case 5: if (hitter) hitter->Speed++; break;
        case 6:  // reverses a person's keys; the computer's paddle is not affected
            if (hitter && hitter->isKi == 0) hitter->Speed = -hitter->Speed;
            break;
        default: break;
    }
}

void UpdatePhase() {
    FrameCount = int32_t(uint32_t(FrameCount) + 1u);  // wraps instead of overflowing
    if (FrameCount % kPassesPerPhase != 0) return;
    SlowPhase = SlowPhase == 0 ? 1 : 0;
    for (const Ref<Object>& o : *BallList) {
        if (Ref<TBall> ball = As<TBall>(o)) {
            // Every ball's speed is overwritten, which undoes earlier speed power-ups.
            ball->Speed = SlowPhase == 0 ? kNormalBallSpeed : kSlowBallSpeed;
        }
    }
    if (SlowPhase == 1) SetColor(60, 60, 60);
    if (SlowPhase == 0) {
        SetColor(255, 255, 255);
        // Runs each time the normal phase returns, so new power-ups arrive every 1200 passes.
        SpawnPowerUps();
    }
}
