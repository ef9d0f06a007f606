/*
 * Defines the paddle game's shared state, which is empty or zero until start-up; ResetGame returns
 * each value there and drops every held reference.
 */
#include "paddles/globals.h"
#include "paddles/paddle.h"

Ref<TPlayer> Player1;
Ref<TPlayer> Player2;
Ref<TList> BallList;
uint8_t BallCount = 0;
Ref<TList> PowerUpList;
Ref<TImage> PowerUpImage;
int32_t FrameCount = 0;
uint8_t SlowPhase = 0;

void ResetGame() {
    Player1.reset();
    Player2.reset();
    BallList.reset();
    BallCount = 0;
    PowerUpList.reset();
    PowerUpImage.reset();
    FrameCount = 0;
    SlowPhase = 0;
}
