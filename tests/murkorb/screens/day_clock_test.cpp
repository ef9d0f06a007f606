// The day clock, its tint, and the sun tick's diamond growth and greed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "murkorb/day_clock.h"
#include "murkorb/globals.h"
#include "murkorb/person.h"
#include "screens_fixture.h"

namespace {

using screens_test::WorldFixture;

constexpr int kColumn = 100;  // the diamond the sun tick tests work on
constexpr int kRow = 100;

class DayClockTest : public WorldFixture {
protected:
    // One diamond walled in on all four sides: the sun tick makes its draws and changes nothing.
    void WalledDiamond() { Tiles.Set(kColumn, kRow, TileDiamond); }
    // One diamond with floor on all four sides.
    void OpenDiamond() {
        Tiles.Set(kColumn, kRow, TileDiamond);
        for (auto [dx, dy] : kNeighbours) Tiles.Set(kColumn + dx, kRow + dy, TileFloor);
    }
    int GrownNeighbours() const {
        int grown = 0;
        for (auto [dx, dy] : kNeighbours) grown += Tiles.At(kColumn + dx, kRow + dy) == TileDiamond;
        return grown;
    }
    void ClearNeighbours() {
        for (auto [dx, dy] : kNeighbours) Tiles.Set(kColumn + dx, kRow + dy, TileFloor);
    }
    static Ref<Person> AddPerson(int x, int y) {
        auto person = std::make_shared<Person>();
        person->x = x;
        person->y = y;
        person->dir = 6;
        Entities->AddLast(person);
        return person;
    }

    static constexpr std::pair<int, int> kNeighbours[4] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
};

struct ClockRow {
    int tick;
    float angle;  // the 32-bit float sum, to the last bit
    double daylight;
    int red, green, blue;
    bool sunTick;
};

// Ticks counted from a new game (DayAngle 0). The angle is summed in 32-bit float, so tick 50
// stays just below 10 and takes no sun tick.
TEST_F(DayClockTest, WorkedDayTableComesOutExactly) {
    const std::vector<ClockRow> table = {
        {1, 0.2f, 0.0035, 1, 0, 128, false},
        {50, 9.9999952f, 0.1736, 69, 44, 150, false},
        {51, 10.1999950f, 0.1771, 70, 45, 150, true},
        {225, 45.0000992f, 0.7071, 255, 181, 218, true},
        {450, 89.9997711f, 1.0, 255, 255, 255, true},
        {750, 149.9988556f, 0.5000, 199, 128, 192, true},
        {751, 150.1988525f, 0.4970, 198, 127, 191, false},
        {900, 179.9983978f, 0.00003, 0, 0, 128, false},
        {901, 180.1983948f, -0.0035, 0, 0, 128, false},
        {1050, 209.9979401f, -0.5000, 0, 0, 191, false},
        {1200, 239.9974823f, -0.8660, 0, 0, 238, false},
        {1201, 0.0f, 0.0, 0, 0, 128, false},
    };
    WalledDiamond();
    Greed = 0;
    DayAngle = 0.0f;
    DayNumber = 7;
    int sunTicks = 0;
    size_t next = 0;
    for (int tick = 1; tick <= 1201; ++tick) {
        const int32_t stateBefore = RndState();
        AdvanceDayClock();
        const bool sunRan = RndState() != stateBefore;
        sunTicks += sunRan;
        if (next == table.size() || table[next].tick != tick) continue;
        const ClockRow& row = table[next++];
        SCOPED_TRACE(testing::Message() << "tick " << tick);
        EXPECT_EQ(DayAngle, row.angle);
        EXPECT_NEAR(Daylight, row.daylight, 1e-4);
        int red = 0, green = 0, blue = 0;
        GetColor(red, green, blue);
        EXPECT_EQ(std::clamp(red, 0, 255), row.red);
        EXPECT_EQ(std::clamp(green, 0, 255), row.green);
        EXPECT_EQ(std::clamp(blue, 0, 255), row.blue);
        EXPECT_EQ(sunRan, row.sunTick);
    }
    EXPECT_EQ(next, table.size());
    EXPECT_EQ(sunTicks, 700);
    EXPECT_EQ(DayNumber, 8);
    EXPECT_EQ(DayAngle, 0.0f);
}

TEST_F(DayClockTest, TickAfterAWinIsTheMorningOf12Point2) {
    WalledDiamond();
    DayAngle = 12.0f;
    const int32_t stateBefore = RndState();
    AdvanceDayClock();
    EXPECT_EQ(DayAngle, 12.2f);
    EXPECT_NE(RndState(), stateBefore);  // the sun tick ran
    int red = 0, green = 0, blue = 0;
    GetColor(red, green, blue);
    EXPECT_EQ(red, 84);
    EXPECT_EQ(green, 54);
    EXPECT_EQ(blue, 155);
}

// Replays the draws of the sun tick for the one open diamond with Greed 0; the number of
// growths that aim at a neighbour (k 0 to 3). A diamond grown to the right or downward is
// scanned in the same tick and makes its own draws (its other neighbours are walls).
int ExpectedGrowths(int32_t seed, int ticks, int threshold) {
    SeedRnd(seed);
    int growths = 0;
    for (int tick = 0; tick < ticks; ++tick) {
        int k = 4;
        if (Rand(0, 600) > threshold) k = Rand(0, 4);
        Rand(0, 10);
        if (k == 4) continue;
        ++growths;
        if (k == 1 || k == 2) {
            if (Rand(0, 600) > threshold) Rand(0, 4);
            Rand(0, 10);
        }
    }
    return growths;
}

TEST_F(DayClockTest, GrowthFollowsTheThreshold) {
    struct Case {
        int threshold;
        int atLeast, atMost;  // plausible range for 3000 sun ticks
    };
    const Case cases[] = {{600, 0, 0}, {595, 5, 45}, {200, 1450, 1750}};
    constexpr int kTicks = 3000;
    constexpr int32_t kSeed = 20261216;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold);
        OpenDiamond();
        Greed = 0;
        GrowthThreshold = c.threshold;
        const int expected = ExpectedGrowths(kSeed, kTicks, c.threshold);
        SeedRnd(kSeed);
        int grown = 0;
        for (int tick = 0; tick < kTicks; ++tick) {
            SunTick();
            grown += GrownNeighbours();
            ClearNeighbours();
        }
        EXPECT_EQ(grown, expected);
        EXPECT_GE(grown, c.atLeast);
        EXPECT_LE(grown, c.atMost);
    }
}

// A seed whose first growth draw passes threshold 200 and whose target draw is k.
int32_t SeedForTarget(int k) {
    for (int32_t seed = 1;; ++seed) {
        SeedRnd(seed);
        if (Rand(0, 600) > 200 && Rand(0, 4) == k) return seed;
    }
}

TEST_F(DayClockTest, GrowthTargetAndSparkleByDraw) {
    struct Case {
        int k;
        int dx, dy;
        bool grows;
    };
    const Case cases[] = {{0, -1, 0, true}, {1, 1, 0, true}, {2, 0, 1, true}, {3, 0, -1, true},
                          {4, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "k " << c.k);
        Entities->Clear();
        Entities->AddLast(player);
        OpenDiamond();
        GrowthThreshold = 200;
        Greed = 0;
        SeedRnd(SeedForTarget(c.k));
        SunTick();
        EXPECT_EQ(GrownNeighbours(), c.grows ? 1 : 0);
        if (!c.grows) continue;
        EXPECT_EQ(Tiles.At(kColumn + c.dx, kRow + c.dy), TileDiamond);
        ASSERT_EQ(Entities->Count(), 2);  // a sparkle at the new diamond's centre
        const Ref<Entity> sparkle = As<Entity>(Entities->ValueAtIndex(1));
        EXPECT_EQ(sparkle->kind, KindSparkle);
        EXPECT_EQ(sparkle->x, (kColumn + c.dx) * 8 + 4);
        EXPECT_EQ(sparkle->y, (kRow + c.dy) * 8 + 4);
    }
}

TEST_F(DayClockTest, GrowthOnlyIntoFloor) {
    for (int32_t blocked : {int32_t(TileWall), int32_t(TileDiamond), 3, 9}) {
        SCOPED_TRACE(testing::Message() << "neighbour value " << blocked);
        OpenDiamond();
        Tiles.Set(kColumn + 1, kRow, blocked);
        GrowthThreshold = 200;
        Greed = 0;
        SeedRnd(SeedForTarget(1));
        SunTick();
        EXPECT_EQ(Tiles.At(kColumn + 1, kRow), blocked);
    }
}

// Only columns and rows 1 to 198 are scanned; a diamond elsewhere makes no draw at all.
TEST_F(DayClockTest, ScanCoversColumnsAndRowsOneTo198) {
    struct Case {
        int column, row;
        bool scanned;
    };
    const Case cases[] = {{0, 50, false},  {199, 50, false}, {200, 50, false}, {50, 0, false},
                          {50, 199, false}, {50, 200, false}, {1, 50, true},     {198, 50, true},
                          {50, 1, true},    {50, 198, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << ", " << c.row);
        Tiles.Fill(TileWall);
        Tiles.Set(c.column, c.row, TileDiamond);
        SeedRnd(99);
        const int32_t seeded = RndState();
        SunTick();
        EXPECT_EQ(RndState() != seeded, c.scanned);
    }
}

// A diamond that grows to the right is reached again later in the same scan; one that grows
// to the left waits for the next sun tick.
TEST_F(DayClockTest, ScanReadsTheLiveGrid) {
    auto corridor = [](int step) {
        Tiles.Fill(TileWall);
        for (int i = 0; i < 40; ++i) Tiles.Set(kColumn + step * i, kRow, TileFloor);
        Tiles.Set(kColumn, kRow, TileDiamond);
    };
    auto count = [] {
        int diamonds = 0;
        for (int column = 0; column <= MapMaxX; ++column) diamonds += Tiles.At(column, kRow) == TileDiamond;
        return diamonds;
    };
    GrowthThreshold = -1;  // every diamond draws a growth
    Greed = 0;
    int mostToTheRight = 0;
    int mostToTheLeft = 0;
    for (int32_t seed = 1; seed <= 200; ++seed) {
        SeedRnd(seed);
        corridor(1);
        SunTick();
        mostToTheRight = std::max(mostToTheRight, count() - 1);
        SeedRnd(seed);
        corridor(-1);
        SunTick();
        mostToTheLeft = std::max(mostToTheLeft, count() - 1);
    }
    EXPECT_GE(mostToTheRight, 2);
    EXPECT_EQ(mostToTheLeft, 1);
}

// A seed whose sun tick over one walled diamond (threshold 600) draws greed 5.
int32_t SeedForGreedPick() {
    for (int32_t seed = 1;; ++seed) {
        SeedRnd(seed);
        Rand(0, 600);
        if (Rand(0, 10) == 5) return seed;
    }
}

TEST_F(DayClockTest, GreedAimsAtTheDiamondTileAndHoldsHalfTheOffset) {
    struct Case {
        int x, y;
        int dir, timer;
    };
    // The diamond's tile (100, 100) has its top-left pixel at (800, 800).
    const Case cases[] = {
        {780, 790, 4, 15}, {830, 790, 6, 10}, {830, 830, 8, 30}, {780, 830, 2, 5},
        {780, 804, 3, 8},  {830, 804, 7, 17}, {804, 780, 5, 8},  {804, 830, 1, 17},
        {807, 801, 6, 4},  // on the diamond's own tile: direction kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Entities->Clear();
        const Ref<Person> person = AddPerson(c.x, c.y);  // the only object: every pick is it
        Tiles.Fill(TileWall);
        WalledDiamond();
        GrowthThreshold = 600;
        Greed = 1;
        SeedRnd(SeedForGreedPick());
        SunTick();
        EXPECT_EQ(person->dir, c.dir);
        EXPECT_EQ(person->steerTimer, c.timer);
    }
}

TEST_F(DayClockTest, GreedPassesOverWhoeverCannotBeSteered) {
    struct Case {
        const char* who;
        int kind;
        int timer;
        int greed;
    };
    const Case cases[] = {{"Murkler", KindMurkler, 0, 1}, {"player", KindPlayer, 0, 1},
                          {"busy person", KindPerson, 3, 1}, {"greed 0", KindPerson, 0, 0}};
    const int32_t seed = SeedForGreedPick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        Entities->Clear();
        const Ref<Person> person = AddPerson(780, 790);
        person->kind = c.kind;
        person->steerTimer = c.timer;
        Tiles.Fill(TileWall);
        WalledDiamond();
        GrowthThreshold = 600;
        Greed = c.greed;
        SeedRnd(seed);
        SunTick();
        EXPECT_EQ(person->dir, 6);
        EXPECT_EQ(person->steerTimer, c.timer);
    }
}

// With Greed 0 every diamond still makes its greed draw: the generator moves on by exactly
// one growth draw and one greed draw per diamond.
TEST_F(DayClockTest, GreedZeroStillDraws) {
    for (int column = 10; column < 20; ++column) Tiles.Set(column, 50, TileDiamond);
    AddPerson(780, 790);
    GrowthThreshold = 600;
    Greed = 0;
    SeedRnd(4242);
    for (int i = 0; i < 10 * 2; ++i) Rand(0, 600);
    const int32_t expected = RndState();
    SeedRnd(4242);
    SunTick();
    EXPECT_EQ(RndState(), expected);
}

TEST_F(DayClockTest, GreedPicksStopAtTheLimit) {
    Entities->Clear();
    std::vector<Ref<Person>> persons;
    for (int i = 0; i < 20; ++i) persons.push_back(AddPerson(40 + 16 * i, 40));
    for (int column = 10; column < 190; ++column) {
        for (int row = 60; row < 64; ++row) Tiles.Set(column, row, TileDiamond);
    }
    GrowthThreshold = 600;
    for (int greed : {2, 1000}) {
        SCOPED_TRACE(testing::Message() << "greed " << greed);
        for (const Ref<Person>& person : persons) person->steerTimer = 0;
        Greed = greed;
        SeedRnd(31337);
        SunTick();
        const auto steered = std::count_if(persons.begin(), persons.end(),
                                           [](const Ref<Person>& p) { return p->steerTimer > 0; });
        if (greed == 2) {
            EXPECT_GE(steered, 1);
            EXPECT_LE(steered, 2);
        } else {
            EXPECT_GT(steered, 10);  // about 65 picks over 20 persons
        }
    }
}

}  // namespace
