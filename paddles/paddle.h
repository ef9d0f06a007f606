// A player's paddle and score.
#pragma once
#include <cstdint>
#include "platform/object.h"

// A paddle is kPaddleHeight pixels tall from its Y. The balls bounce off a face line 1 pixel
// wide: at x 35 on the left, one pixel right of where that line is drawn, and at x 605 on the
// right, where it is drawn.
constexpr int32_t kPaddleHeight = 120;
constexpr int32_t kFaceLineWidth = 1;
constexpr int32_t kLeftFaceLineX = 35;
constexpr int32_t kRightFaceLineX = 605;

class TPlayer : public Object {
public:
    int32_t Y = 0;       // top edge; never kept in the window
    uint8_t nr = 0;      // 1 left, 2 right
    uint8_t isKi = 0;    // 1 when the computer steers it
    uint8_t Points = 0;
    int32_t Speed = 0;   // step per pass; negative reverses the keys

    // Draws the paddle and the score; ends the program at 10 points.
    virtual void Draw();
    // One pass's step, by keys or towards the ball with the smallest X.
    virtual void Move();
};

// A paddle as the game starts it: Y 260, Speed 5, no points.
Ref<TPlayer> CreatePlayer(uint8_t nr, uint8_t isKi);
