// The program's one random generator: Park-Miller minimal standard, multiplier 48271,
// modulus 2147483647. The state is 4660 before any seeding.
#pragma once
#include <cstdint>

// Seeds the generator. Seeds outside 1..2147483646 are first reduced to their low 31 bits;
// 0 and 2147483647 then become 4660.
void SeedRnd(int32_t seed);
// Real draw: a + u * (b - a) with u in [0, 1); never reaches b. Bounds are swapped when b < a.
double Rnd(double a, double b);
// Integer draw: a + trunc(u * (b - a + 1)), both bounds included. Bounds swapped when b < a.
int32_t Rand(int32_t a, int32_t b);
// Current generator state, and its reset to the state before any seeding (tests).
int32_t RndState();
void ResetRandom();

// Sine and cosine of an angle in degrees, in double precision.
double SinDegrees(double degrees);
double CosDegrees(double degrees);
