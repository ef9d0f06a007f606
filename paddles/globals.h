// The paddle game's state: set up at start-up and kept until the program ends.
#pragma once
#include <cstdint>
#include "platform/platform.h"

class TPlayer;

extern Ref<TPlayer> Player1;      // left paddle (nr 1); the computer may play it
extern Ref<TPlayer> Player2;      // right paddle (nr 2); always a person
extern Ref<TList> BallList;       // every ball in play, in spawning order
extern uint8_t BallCount;         // balls in play, counted modulo 256; decides respawning
extern Ref<TList> PowerUpList;    // power-ups lying on the field, in spawning order
extern Ref<TImage> PowerUpImage;  // "powerup.png"
extern int32_t FrameCount;        // passes counted by the phase counter
extern uint8_t SlowPhase;         // 1 during the slow, dimmed phase

// Puts every global back to its value before start-up (tests).
void ResetGame();
