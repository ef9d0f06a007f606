// Day clock, daylight tint and the sun tick with diamond growth and greed.
#pragma once

// The day-clock step of one tick: advances DayAngle (wrap and DayNumber), sets Daylight,
// runs SunTick inside the sun window, and sets the day/night tint with SetColor.
void AdvanceDayClock();
void SunTick();
// The tint for a daylight value, before clamping. AdvanceDayClock is its only caller in the
// game; it is declared here for the drawing benchmark, which records a tick under that tint.
void DayTint(float daylight, int& red, int& green, int& blue);
