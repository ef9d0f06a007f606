/*
 * Tests the seeded random generator: its starting state, how seeds are reduced, repeatable
 * sequences, the ranges of integer and real draws, and the sine and cosine that take degrees. The
 * state steps by multiplying by 48271 modulo 2^31 - 1, and each draw advances it twice. Every
 * RandomTest starts from ResetRandom, so the unseeded state is the same in each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "platform/random.h"

namespace {

class RandomTest : public ::testing::Test {
protected:
    // Resetting before each test keeps the draws of one test from shifting the sequence seen by
    // the next.
    void SetUp() override { ResetRandom(); }
};

// The wide range makes it very unlikely that two different sequences compare equal by chance.
std::vector<int32_t> Draws(int count) {
    std::vector<int32_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(Rand(0, 1000000));
    return draws;
}

TEST_F(RandomTest, StateBeforeSeedingIs4660AndEachDrawTakesTwoSteps) {
    EXPECT_EQ(RndState(), 4660);
    Rand(1, 6);
    // 4660 * 48271 mod (2^31 - 1), then once more.
    int64_t s = 4660;
    s = s * 48271 % 2147483647;
    s = s * 48271 % 2147483647;
    EXPECT_EQ(RndState(), s);
}

// Both seeds are zero modulo 2^31 - 1, and a zero state would stay zero under the multiplication.
// They are replaced by the default state, so their draws equal the unseeded ones.
TEST_F(RandomTest, DegenerateSeedsBecome4660) {
    std::vector<int32_t> unseeded = Draws(5);
    for (int32_t seed : {0, 2147483647}) {
        SeedRnd(seed);
        EXPECT_EQ(RndState(), 4660) << seed;
        EXPECT_EQ(Draws(5), unseeded) << seed;
    }
}

TEST_F(RandomTest, SameSeedSameSequence) {
    SeedRnd(123456);
    std::vector<int32_t> first = Draws(20);
    SeedRnd(654321);
    EXPECT_NE(Draws(20), first);
    SeedRnd(123456);
    EXPECT_EQ(Draws(20), first);
}

// -5 keeps its low 31 bits. 0x80000000 has only its top bit set, so it reduces to zero and falls
// back to the default state like the degenerate seeds.
TEST_F(RandomTest, NegativeSeedsAreReducedToTheirLow31Bits) {
    SeedRnd(-5);  // a clock reading with the top bit set
    EXPECT_EQ(RndState(), 0x7ffffffb);
    SeedRnd(int32_t(0x80000000u));  // low bits all zero
    EXPECT_EQ(RndState(), 4660);
}

// Over 20000 draws every integer from the lower to the upper bound, both included, must appear.
// {6, 1} shows that swapped bounds act like {1, 6}.
TEST_F(RandomTest, IntegerDrawsReachBothBoundsAndNoMore) {
    struct Case { int32_t a, b; } cases[] = {{0, 1}, {1, 6}, {-20, 20}, {0, 600}, {6, 1}};
    for (const Case& c : cases) {
        int32_t lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        std::set<int32_t> seen;
        for (int i = 0; i < 20000; ++i) {
            int32_t v = Rand(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seen.insert(v);
        }
        EXPECT_EQ(int(seen.size()), hi - lo + 1) << c.a << ".." << c.b;
    }
}

// Truncated draws from Rnd(1, 8) cover 1 to 7 but never 8, so the upper bound is excluded.
TEST_F(RandomTest, RealDrawsNeverReachTheUpperBound) {
    std::set<int> truncated;
    for (int i = 0; i < 50000; ++i) {
        double v = Rnd(1, 8);
        ASSERT_GE(v, 1.0);
        ASSERT_LT(v, 8.0);
        truncated.insert(int(v));
    }
    EXPECT_EQ(truncated, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    for (int i = 0; i < 1000; ++i) {
        double v = Rnd(5, 2);  // swapped bounds
        ASSERT_GE(v, 2.0);
        ASSERT_LT(v, 5.0);
    }
}

// With the same seed, Rand uses the same state as Rnd. Rand(-20, 20) is -20 plus the unit draw
// times 41, the count of integers in the range, truncated.
TEST_F(RandomTest, IntegerDrawIsTheRealNumberTimesTheSpanTruncated) {
    SeedRnd(99);
    double unit = Rnd(0, 1);
    SeedRnd(99);
    EXPECT_EQ(Rand(-20, 20), -20 + int32_t(unit * 41));
}

TEST(Degrees, SineAndCosineTakeDegrees) {
    struct Case { double degrees, sin, cos; } cases[] = {
        {0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {270, -1, 0}, {30, 0.5, std::sqrt(3.0) / 2}, {-170, -0.17364817766693033, -0.98480775301220802},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SinDegrees(c.degrees), c.sin, 1e-12) << c.degrees;
        EXPECT_NEAR(CosDegrees(c.degrees), c.cos, 1e-12) << c.degrees;
    }
}

}  // namespace
