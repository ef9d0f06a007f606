// Power-ups lying on the field, their effects, and the normal and slow phases.
#pragma once
#include <cstdint>
#include "platform/object.h"

class TBall;

class TPowerUp : public Object {
public:
    int32_t X = 0;    // left edge; collected on a 30 by 30 area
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
