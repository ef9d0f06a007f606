#include "paddles/paddle.h"

#include "paddles/ball.h"
#include "paddles/game.h"
#include "paddles/globals.h"
#include "platform/platform.h"

namespace {

// As drawn: a body 20 wide and, 4 pixels in front of it towards the field, the face line.
constexpr int kLeftDrawnFaceX = kLeftFaceLineX - 1;
constexpr int kLeftBodyX = 10;
constexpr int kRightDrawnFaceX = kRightFaceLineX;
constexpr int kRightBodyX = 610;
constexpr int kBodyWidth = 20;
constexpr int kWinningPoints = 10;

}  // namespace

Ref<TPlayer> CreatePlayer(uint8_t nr, uint8_t isKi) {
    Ref<TPlayer> player = std::make_shared<TPlayer>();
    player->Y = 260;
    player->nr = nr;
    player->Speed = 5;
    player->isKi = isKi;
    return player;
}

void TPlayer::Draw() {
    if (nr == 1) {
        DrawRect(kLeftDrawnFaceX, Y, kFaceLineWidth, kPaddleHeight);
        DrawRect(kLeftBodyX, Y, kBodyWidth, kPaddleHeight);
    }
    if (nr == 2) {
        DrawRect(kRightDrawnFaceX, Y, kFaceLineWidth, kPaddleHeight);
        DrawRect(kRightBodyX, Y, kBodyWidth, kPaddleHeight);
    }
    DrawText(ToText(Points), 300 + 30 * (nr - 1), 10);
    if (Points >= kWinningPoints) ShowWinner(nr);
}

void TPlayer::Move() {
    if (isKi == 1) {
        // Aim the paddle's centre at the top edge of the leftmost ball. The target is kept
        // in signed whole pixels, so a ball above the window counts as above the paddle.
        int32_t targetX = 12345;
        int32_t targetY = 0;
        for (const Ref<Object>& o : *BallList) {
            Ref<TBall> ball = As<TBall>(o);
            if (!ball) continue;
            if (double(ball->X) < double(targetX)) {
                targetX = int32_t(ball->X);
                targetY = int32_t(ball->Y);
            }
        }
        // Within less than one step of the target the two steps cancel out.
        if (Y + kPaddleHeight / 2 > targetY) Y -= Speed;
        if (Y + kPaddleHeight / 2 < targetY) Y += Speed;
        return;
    }
    if (nr == 1) {
        Y -= KeyDown(Key::W) * Speed;
        Y += KeyDown(Key::S) * Speed;
    }
    if (nr == 2) {
        Y -= KeyDown(Key::Up) * Speed;
        Y += KeyDown(Key::Down) * Speed;
    }
}
