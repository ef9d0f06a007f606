// Day clock, daylight tint and the sun tick with diamond growth and greed.
#include "murkorb/day_clock.h"

#include <cstdlib>

#include "murkorb/globals.h"
#include "murkorb/person.h"
#include "murkorb/sparkle.h"
#include "platform/graphics.h"
#include "platform/random.h"

namespace {

constexpr float kDayStep = 0.2f;        // degrees per tick, added in 32-bit float
constexpr float kDayLength = 240.0f;    // the angle wraps to 0 once above this
constexpr float kSunRise = 10.0f;       // the sun window is the open interval (10, 150)
constexpr float kSunSet = 150.0f;

// A diamond grows when Rand(0, 600) is above the threshold; k = Rand(0, 4) picks the target.
void GrowDiamond(int column, int row) {
    if (Rand(0, 600) <= GrowthThreshold) return;
    int targetX = column;
    int targetY = row;
    switch (Rand(0, 4)) {
        case 0: targetX = column - 1; break;
        case 1: targetX = column + 1; break;
        case 2: targetY = row + 1; break;
        case 3: targetY = row - 1; break;
        default: return;  // 4: no target
    }
    if (Tiles.At(targetX, targetY) != TileFloor) return;
    Tiles.Set(targetX, targetY, TileDiamond);
    Sparkle::Spawn(TileCentre(targetX), TileCentre(targetY));
}

// The direction from a tile towards the diamond's tile (0 when on it).
int32_t DirectionTowards(int fromX, int fromY, int toX, int toY) {
    if (fromX < toX && fromY < toY) return 4;
    if (fromX > toX && fromY < toY) return 6;
    if (fromX > toX && fromY > toY) return 8;
    if (fromX < toX && fromY > toY) return 2;
    if (fromX < toX) return 3;
    if (fromX > toX) return 7;
    if (fromY < toY) return 5;
    if (fromY > toY) return 1;
    return 0;
}

// One in eleven diamonds picks a random object; a free normal person is steered to it.
// The draw is made for every diamond, also once the picks are used up.
void DrawGreed(int column, int row, int& picks) {
    if (Rand(0, 10) != 5 || picks >= Greed) return;
    ++picks;
    const int count = Entities->Count();
    const Ref<Person> person = As<Person>(Entities->ValueAtIndex(Rand(0, count - 1)));
    if (!person || person->kind != KindPerson || person->steerTimer != 0) return;

    const int32_t dir = DirectionTowards(TileOf(person->x), TileOf(person->y), column, row);
    if (dir != 0) person->dir = dir;
    // Aimed at the top-left pixel of the diamond's tile: half the absolute sum of the offsets.
    person->steerTimer = std::abs((person->x - TileStart(column)) + (person->y - TileStart(row))) / 2;
}

}  // namespace

void DayTint(float daylight, int& red, int& green, int& blue) {
    red = static_cast<int>(daylight * 399.0f);
    green = static_cast<int>(daylight * 256.0f);
    const float bluePart = 128.0f + std::abs(daylight * 128.0f);
    blue = static_cast<int>(bluePart);
}

void AdvanceDayClock() {
    DayAngle = DayAngle + kDayStep;
    if (DayAngle > kDayLength) {
        DayAngle = 0.0f;
        DayNumber += 1;
    }
    Daylight = static_cast<float>(SinDegrees(static_cast<double>(DayAngle)));
    if (DayAngle > kSunRise && DayAngle < kSunSet) SunTick();
    int red = 0, green = 0, blue = 0;
    DayTint(Daylight, red, green, blue);
    SetColor(red, green, blue);
}

void SunTick() {
    int picks = 0;
    const int lastColumn = MapMaxX - 2;
    for (int column = 1; column <= lastColumn; ++column) {
        const int lastRow = MapMaxY - 2;
        for (int row = 1; row <= lastRow; ++row) {
            if (Tiles.At(column, row) != TileDiamond) continue;
            GrowDiamond(column, row);
            DrawGreed(column, row, picks);
        }
    }
}
