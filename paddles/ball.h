// Balls: movement, walls, paddle bounces and collecting power-ups.
#pragma once
#include <cstdint>
#include "platform/object.h"

class TBall : public Object {
public:
    float X = 0;           // left edge; the ball is 30 by 30 pixels
    float Y = 0;           // top edge
    int32_t Angle = 0;     // degrees: 0 left, 90 down, 180 right, 270 up; never reduced
    int32_t Speed = 0;     // pixels per pass along Angle; may be 0 or negative
    uint8_t LastPlayer = 0;  // nr of the paddle that last bounced it, 0 for none

    // Draw, Move, then CheckCollisions.
    virtual void Update();
    virtual void Draw();
    virtual void Move();
    // Walls, then paddles, then power-ups.
    virtual void CheckCollisions();
    virtual void CheckCollisionsWall();
    virtual void CheckCollisionsPlayers();
    virtual void CheckCollisionsPowerUps();
};

// Appends a new ball at 320, 240 flying straight left or right at speed 4.
void SpawnBall();

// 1 when the two rectangles overlap; touching edges do not count.
int BoxesIntersect(int32_t x1, int32_t y1, int32_t w1, int32_t h1,
                   int32_t x2, int32_t y2, int32_t w2, int32_t h2);

