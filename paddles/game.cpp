#include "paddles/game.h"

#include "paddles/ball.h"
#include "paddles/globals.h"
#include "paddles/paddle.h"
#include "paddles/powerup.h"
#include "platform/platform.h"
#include "platform/startup.h"

namespace {

constexpr int kCharOne = 49;

// Shows the question and reads the answer: true when the computer is to play the left paddle.
bool AskForComputer() {
    FlushKeys();
    DrawText(u"Wenn du gegen den Computer spielen willst, dann druecke 1", 5, 5);
    DrawText(u"Wenn du gegen einen anderen Menschen spielen willst, dann druecke nicht 1", 5, 20);
    Flip(-1);
    WaitKey();
    return GetChar() == kCharOne;
}

}  // namespace

void GameMain() {
    Graphics(640, 480, 0, 60, 0);
    SeedRnd(MilliClock());
    const Ref<TTimer> FrameTimer = CreateTimer(60);
    PowerUpImage = LoadImage("powerup.png");
    if (!PowerUpImage) ExitWithError("powerup.png: cannot be loaded (" + LastImageError() + ")");
    BallList = CreateList();
    PowerUpList = CreateList();

    const bool computer = AskForComputer();
    Player1 = CreatePlayer(1, computer ? 1 : 0);
    Player2 = CreatePlayer(2, 0);
    SpawnBall();

    while (!KeyHit(Key::Escape)) {
        GamePass();
        WaitTimer(FrameTimer);  // one pass per wait; missed ticks are not made up
        Flip(1);
        Cls();
    }
    EndProgram(0);
}

void GamePass() {
    for (const Ref<Object>& o : *BallList) {
        // Held here: a ball that leaves the field removes itself during its update.
        if (Ref<TBall> ball = As<TBall>(o)) ball->Update();
    }
    for (const Ref<Object>& o : *PowerUpList) {
        if (Ref<TPowerUp> powerUp = As<TPowerUp>(o)) powerUp->Draw();
    }
    Player1->Draw();
    Player1->Move();
    Player2->Draw();
    Player2->Move();
    UpdatePhase();
}

void ShowWinner(uint8_t nr) {
    FlushKeys();
    Cls();
    Flip(-1);
    DrawText(u"Spieler " + ToText(nr) + u" hat gewonnen!", 200, 200);
    Flip(-1);
    DelayMillis(1000);
    WaitKey();
    EndProgram(0);
}
