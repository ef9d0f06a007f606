// Sparkles: a short white burst that leaves the list after eight updates.
#include "murkorb/sparkle.h"

#include <memory>

#include "murkorb/camera.h"
#include "murkorb/globals.h"
#include "platform/graphics.h"

void Sparkle::Spawn(int32_t x, int32_t y) {
    // Points at or beyond the view's right or bottom edge get none.
    if (!LeftOfAndAboveFarEdges(x, y)) return;
    auto sparkle = std::make_shared<Sparkle>();
    sparkle->x = x;
    sparkle->y = y;
    sparkle->kind = KindSparkle;
    Entities->AddLast(sparkle);
}

void Sparkle::Update() {
    frame += 1;
    if (frame > 7) Entities->Remove(this);
}

void Sparkle::Draw() {
    if (frame > 7) return;
    int red = 0, green = 0, blue = 0;
    GetColor(red, green, blue);
    SetColor(255, 255, 255);
    Entity::Draw();
    SetColor(red, green, blue);
}
