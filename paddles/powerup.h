// Power-ups lying on the field, their effects, and the normal and slow phases.
#pragma once
#include <cstdint>
#include "platform/object.h"

class TBall;

// A power-up is collected on a square of this size from its X, Y, whatever its picture's size.
constexpr int32_t kPowerUpSize = 30;

class TPowerUp : public Object {
public:
    int32_t X = 0;    // left edge
    int32_t Y = 0;    // top edge
    uint8_t Typ = 0;  // kind 1..6

    virtual void Draw();
};

// Lays out three new power-ups at random places with random kinds.
void SpawnPowerUps();
// The effect of power-up p taken by the ball; the caller removes p.
void ActivatePowerUp(const TPowerUp& p, TBall& ball);
// Counts the pass; every 600 passes switches between the normal and the slow phase.
void UpdatePhase();
