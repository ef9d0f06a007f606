// Placeholder until the day clock is written: no time of day, a white tint.
#include "murkorb/day_clock.h"
#include "platform/graphics.h"

void AdvanceDayClock() { SetColor(255, 255, 255); }
void SunTick() {}
void DayTint(float, int& red, int& green, int& blue) { red = green = blue = 255; }
