// A new game: the list it builds at each difficulty, where figures start, the draws it makes.
#include "murkorb/new_game.h"
#include "murkorb/tiles.h"
#include "world_fixture.h"

namespace world_test {
namespace {

// Settings for one difficulty, which UseLevel copies into the globals NewGame reads.
struct Difficulty {
    int32_t persons, murklers, growthThreshold, murklerSpeed;
};
// The third row, with 100 persons and 5 Murklers, gives the counts the start-up test expects of
// the first world.
constexpr Difficulty kLevels[] = {
    {100, 0, 550, 1}, {100, 0, 590, 1}, {100, 5, 595, 1}, {100, 50, 595, 1}, {100, 60, 599, 2},
};

class NewGameTest : public WorldTest {
protected:
    TempFolder folder;

    void SetUp() override {
        WorldTest::SetUp();
        WriteMap();  // floor inside a ring of walls
    }

    // LevelGrowthThreshold is the value NewGame leaves in GrowthThreshold, as checked at the end
    // of the level test.
    static void UseLevel(const Difficulty& level) {
        PersonCount = level.persons;
        MurklerStartCount = level.murklers;
        LevelGrowthThreshold = level.growthThreshold;
        MurklerSpeed = level.murklerSpeed;
    }
};

// The generator's state after the given number of draws from the seed.
int32_t StateAfterDraws(int32_t seed, int draws) {
    // Each Rnd call is taken as one step of the generator whatever its range, so N calls to Rnd(0,
    // 1) give the state N draws of NewGame leave.
    SeedRnd(seed);
    for (int i = 0; i < draws; ++i) Rnd(0, 1);
    return RndState();
}

TEST_F(NewGameTest, BuildsOrbPersonsMurklersAndPlayerInThisOrderAtEachLevel) {
    for (const Difficulty& level : kLevels) {
        SCOPED_TRACE(testing::Message() << level.murklers << " Murklers");
        UseLevel(level);
        // DayAngle and GrowthThreshold are set to values a new game does not use, so the checks at
        // the end prove NewGame resets them.
        DayAngle = 77.0f;
        GrowthThreshold = 200;
        SeedRnd(2024);
        // On the plain map every attempt succeeds. For the level with 100 persons and 5 Murklers,
        // that is 4 * 105 + 2 = 422 draws.
        NewGame();
        // Every attempt hits floor here: four draws per figure and two for the orb.
        EXPECT_EQ(RndState(), StateAfterDraws(2024, 4 * (level.persons + level.murklers) + 2));

        // The list order is the orb first, then the persons, then the Murklers, and the player
        // last.
        const auto objects = ListObjects();
        ASSERT_EQ(int(objects.size()), 1 + level.persons + level.murklers + 1);
        auto orb = As<Orb>(objects.front());
        ASSERT_NE(orb, nullptr);
        EXPECT_EQ(orb->kind, KindOrb);
        EXPECT_EQ(orb->reach, 16);
        // An x % 8 of 4 puts the orb at the centre of an 8-pixel tile, and x / 8 gives its column.
        EXPECT_EQ(orb->x % 8, 4);
        EXPECT_EQ(orb->y % 8, 4);
        EXPECT_GE(orb->x / 8, 1);
        EXPECT_LE(orb->x / 8, 200);
        EXPECT_GE(orb->y / 8, 1);
        EXPECT_LE(orb->y / 8, 200);
        for (int i = 1; i <= level.persons + level.murklers; ++i) {
            const bool isMurkler = i > level.persons;
            auto figure = As<Person>(objects[i]);
            ASSERT_NE(figure, nullptr);
            ASSERT_EQ(As<Murkler>(figure) != nullptr, isMurkler) << i;
            EXPECT_EQ(figure->kind, isMurkler ? KindMurkler : KindPerson);
            EXPECT_EQ(figure->speed, isMurkler ? level.murklerSpeed : 1);
            EXPECT_GE(figure->dir, 1);
            EXPECT_LE(figure->dir, 8);
            EXPECT_GE(figure->diamonds, 1);
            EXPECT_LE(figure->diamonds, 7);
            EXPECT_EQ(figure->x % 8, 4);
            EXPECT_EQ(figure->steerTimer, 0);
        }
        auto player = As<Player>(objects.back());
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(CurrentPlayer, player);
        // The player always starts at 40,40, the centre of tile (5, 5), with no draw made for it.
        EXPECT_EQ(player->x, 40);
        EXPECT_EQ(player->y, 40);
        EXPECT_EQ(player->diamonds, 20);
        EXPECT_EQ(player->dir, 0);
        EXPECT_EQ(player->speed, 2);
        EXPECT_EQ(GrowthThreshold, level.growthThreshold);
        EXPECT_EQ(DayAngle, 0.0f);
    }
}

TEST_F(NewGameTest, DrawsRowColumnDirectionDiamondsPerFigureThenTheOrbsColumnAndRow) {
    // A wall on every other row makes rejected attempts; they draw a row and a column only.
    for (int x = 1; x < MapMaxX; ++x)
        for (int y = 1; y < MapMaxY; y += 2) Tiles.cells[x][y] = TileWall;
    WriteMap();
    PersonCount = 3;
    MurklerStartCount = 2;
    for (int32_t seed : {555, 7, 12345}) {
        SCOPED_TRACE(seed);
        SeedRnd(seed);
        std::vector<std::vector<int32_t>> expected;
        // This replays NewGame's draws: a row, then a column, both from Rnd(1, 199). Only if that
        // cell is floor does it go on to draw the direction Rnd(1, 9) and the diamonds Rnd(1, 8).
        // Column 10 and row 20 give 84, 164.
        while (expected.size() < 5) {
            const int32_t row = int32_t(Rnd(1, 199));
            const int32_t column = int32_t(Rnd(1, 199));
            if (Tiles.cells[column][row] != TileFloor) continue;
            const int32_t dir = int32_t(Rnd(1, 9));
            const int32_t diamonds = int32_t(Rnd(1, 8));
            expected.push_back({column * 8 + 4, row * 8 + 4, dir, diamonds});
        }
        // After the figures, the orb takes a column and a row from Rand(1, 200).
        const int32_t orbColumn = Rand(1, 200);
        const int32_t orbRow = Rand(1, 200);

        // Reseeding with the same value gives NewGame the sequence just replayed.
        SeedRnd(seed);
        NewGame();
        const auto objects = ListObjects();
        ASSERT_EQ(objects.size(), 7u);
        for (size_t i = 0; i < expected.size(); ++i) {
            auto f = As<Person>(objects[i + 1]);
            EXPECT_EQ((std::vector<int32_t>{f->x, f->y, f->dir, f->diamonds}), expected[i]) << i;
        }
        EXPECT_EQ(As<Orb>(objects[0])->x, orbColumn * 8 + 4);
        EXPECT_EQ(As<Orb>(objects[0])->y, orbRow * 8 + 4);
    }
}

TEST_F(NewGameTest, FiguresStartOnlyOnFloorTilesOfRowsAndColumns1To198) {
    // Floor only in a band of columns around the edges of the spawn area, and 5s elsewhere.
    for (int x = 1; x < MapMaxX; ++x)
        for (int y = 1; y < MapMaxY; ++y) Tiles.cells[x][y] = (x < 3 || x > 196 || y < 3 || y > 196) ? 0 : 5;
    Tiles.cells[5][5] = TileWall;  // under the player's start, which is used anyway
    WriteMap();
    UseLevel(kLevels[4]);
    SeedRnd(7);
    NewGame();
    for (const Ref<Object>& object : ListObjects()) {
        auto figure = As<Person>(object);
        // Filtering by kind skips the orb and the player. The player stands on the wall at (5, 5),
        // which the checks below would flag.
        if (figure->kind != KindPerson && figure->kind != KindMurkler) continue;
        const int column = figure->x / 8, row = figure->y / 8;
        EXPECT_EQ(Tiles.cells[column][row], TileFloor) << column << "," << row;
        EXPECT_GE(column, 1);
        // 198 is the highest value Rnd(1, 199) gives for a column or row in the draw test above.
        EXPECT_LE(column, 198);
        EXPECT_GE(row, 1);
        EXPECT_LE(row, 198);
    }
    EXPECT_EQ(CurrentPlayer->x, 40);
}

TEST_F(NewGameTest, SameSeedBuildsTheSameWorld) {
    auto describe = [] {
        std::vector<std::vector<int32_t>> world;
        for (const Ref<Object>& object : ListObjects()) {
            auto f = As<Person>(object);
            // The orb and the player are described through As<Person> too, so every object,
            // including its reach, counts toward the comparison.
            world.push_back({f->kind, f->x, f->y, f->dir, f->diamonds, f->speed, f->reach});
        }
        return world;
    };
    UseLevel(kLevels[3]);
    SeedRnd(31337);
    NewGame();
    const auto first = describe();
    SeedRnd(31337);
    NewGame();
    EXPECT_EQ(describe(), first);
    SeedRnd(31338);
    NewGame();
    EXPECT_NE(describe(), first);
}

TEST_F(NewGameTest, NewGameAfterAWinRestoresTheMapTheOrbAndTheThreshold) {
    SeedRnd(3);
    NewGame();
    // This sets up the state a win leaves: a sparkle on the list, the orb removed from the front,
    // a diamond on the grid, and a threshold of 200.
    Sparkle::Spawn(100, 100);
    Entities->RemoveFirst();
    // The diamond is set only in memory. Floor there after NewGame shows the grid is read back
    // from the map file written in SetUp.
    Tiles.cells[50][50] = TileDiamond;
    GrowthThreshold = 200;
    NewGame();
    EXPECT_NE(As<Orb>(Entities->First()), nullptr);
    for (const Ref<Object>& object : ListObjects()) EXPECT_EQ(As<Sparkle>(object), nullptr);
    EXPECT_EQ(Tiles.cells[50][50], TileFloor);
    // The threshold is back at 595 rather than the 200 a win leaves.
    EXPECT_EQ(GrowthThreshold, 595);
}

TEST_F(NewGameTest, NoFigureCountsPlaceNothingAndDrawOnlyForTheOrb) {
    PersonCount = 0;
    // Zero and negative counts both place no figures. That leaves the orb and the player, with the
    // orb's two draws.
    MurklerStartCount = -4;
    SeedRnd(11);
    NewGame();
    EXPECT_EQ(Entities->Count(), 2);
    EXPECT_EQ(RndState(), StateAfterDraws(11, 2));
}

TEST_F(NewGameTest, MapWithoutFreeSpawnTileStopsBeforeDrawing) {
    Tiles.Fill(TileWall);
    // Column 199 and row 0 both lie outside the rows and columns 1 to 198 that figures can start
    // on.
    Tiles.cells[199][40] = TileFloor;  // outside the spawn area
    Tiles.cells[40][0] = TileFloor;
    WriteMap();
    const headless::Result stopped = headless::Run(headless::Scenario(), [] {
        Entities = CreateList();
        NewGame();
    });
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_EQ(RndState(), 4660);  // stopped before any draw

    // Without figures to place the same map is played.
    PersonCount = 0;
    MurklerStartCount = 0;
    // With no figures to place, NewGame needs no free spawn tile, so it builds just the orb and
    // the player.
    const headless::Result played = headless::Run(headless::Scenario(), [] {
        Entities = CreateList();
        NewGame();
    });
    EXPECT_EQ(played.exitCode, 0);
    EXPECT_EQ(Entities->Count(), 2);
}

}  // namespace
}  // namespace world_test
