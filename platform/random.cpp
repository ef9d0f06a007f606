/*
 * Holds the single Park-Miller state shared by every draw. Step advances it, Unit combines two
 * steps into a fraction, and Rnd and Rand scale that fraction to their bounds. SeedRnd and
 * ResetRandom overwrite the state directly.
 */
#include "platform/random.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {
constexpr int64_t kModulus = 2147483647;
constexpr int64_t kMultiplier = 48271;
constexpr int64_t kUnseeded = 4660;

int64_t state = kUnseeded;

int64_t Step() {
    // The state stays below 2^31 and the multiplier below 2^16, so the product fits in 64 bits.
    // Example: 4660 * 48271 = 224942860, which is below the modulus, so that becomes the next
    // state.
    state = state * kMultiplier % kModulus;
    return state;
}

// Two generator steps make one number in [0, 1): the first gives the high part, the
// second the low part.
double Unit() {
    constexpr double kRange = double(kModulus - 1);
    double high = double(Step() - 1);
    double low = double(Step() - 1) / kRange;
    double unit = (high + low) / kRange;
    // Rounding can push the sum up to 1.0, so it is clamped just below 1.
    return unit < 1.0 ? unit : std::nextafter(1.0, 0.0);
}
}  // namespace

void SeedRnd(int32_t seed) {
    // Example: seed -1 keeps the low 31 bits, which equal kModulus, so the state becomes 4660.
    int64_t reduced = int64_t(uint32_t(seed) & 0x7fffffffu);
    state = (reduced == 0 || reduced == kModulus) ? kUnseeded : reduced;
}

double Rnd(double a, double b) {
    if (b < a) std::swap(a, b);
    return a + Unit() * (b - a);
}

int32_t Rand(int32_t a, int32_t b) {
    if (b < a) std::swap(a, b);
    double span = double(int64_t(b) - int64_t(a) + 1);
    // Example: Rand(1, 6) with u = 0.5 gives 1 + trunc(3.0) = 4.
    int64_t value = int64_t(a) + int64_t(Unit() * span);
    return int32_t(value > b ? b : value);  // guards the rounding of huge spans
}

int32_t RndState() { return int32_t(state); }

void ResetRandom() { state = kUnseeded; }

double SinDegrees(double degrees) { return std::sin(degrees * (std::numbers::pi / 180.0)); }
double CosDegrees(double degrees) { return std::cos(degrees * (std::numbers::pi / 180.0)); }
