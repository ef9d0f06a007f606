// Sparkles: a short white burst that leaves the list after eight updates.
#pragma once
#include "murkorb/entity.h"

class Sparkle : public Entity {
public:
    static void Spawn(int32_t x, int32_t y);
    void Update() override;
    void Draw() override;
};
