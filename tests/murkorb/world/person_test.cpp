// Persons and Murklers: walking with wall bounces, re-aiming, the contact rules, diamonds,
// the cure and the Murklers' fading.
#include "world_fixture.h"

namespace world_test {
namespace {

// A tile to set before a case: value is written to Tiles.cells[column][row], so walls, diamonds or
// any other number can be placed.
struct Cell {
    int column, row, value;
};

// The direction the next RandomDirection gives after seeding with the seed.
int32_t RandomDirectionAfter(int32_t seed) {
    // Seeding and drawing here, then seeding again with the same seed before Update, tells the
    // test which direction a random turn inside Update will pick, as long as that turn is the
    // update's first draw.
    SeedRnd(seed);
    return RandomDirection();
}

// Every test begins with the player's figure at (1000, 1000), first in the list, so figures added
// later sit from index 1 on, far from the player.
class PersonTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AddPlayer(1000, 1000);
    }

    // A figure at the centre of tile (12, 12) that does not re-aim in its next update.
    template <class T>
    Ref<T> Figure(int32_t dir, int32_t speed) {
        // Tiles are 8 pixels wide, so x and y 100 lie in tile 12, which spans 96 to 103.
        auto figure = Add<T>(100, 100);
        figure->dir = dir;
        figure->speed = speed;
        // A non-zero timer only counts down, so this update neither re-aims nor draws a random
        // number; a test that wants a re-aim sets it to 0.
        figure->steerTimer = 5;
        return figure;
    }
};

TEST_F(PersonTest, WalksByItsDirectionAndBouncesOffWalls) {
    struct Case {
        int32_t dir;
        std::vector<Cell> cells;
        int32_t dx, dy, endDir;
    };
    // Directions run clockwise: 1 up, 3 right, 5 down, 7 left, with 2, 4, 6 and 8 the diagonals
    // between them, and each axis moves by the speed. A straight move into a wall stays put and
    // reverses, so 1 becomes 5. A diagonal with one axis blocked moves along the other only, so 2
    // under a wall at (12, 11) goes 8 right and turns to 4. Diamonds and the value 5 do not block;
    // directions 0 and 9 neither move nor change.
    const Case cases[] = {
        {1, {}, 0, -8, 1},
        {1, {{12, 11, TileWall}}, 0, 0, 5},
        {2, {}, 8, -8, 2},
        {2, {{12, 11, TileWall}}, 8, 0, 4},
        {2, {{13, 11, TileWall}}, 0, -8, 8},  // the second test starts from the moved position
        {2, {{12, 11, TileWall}, {13, 12, TileWall}}, 0, 0, 8},  // inside corner
        {3, {}, 8, 0, 3},
        {3, {{13, 12, TileWall}}, 0, 0, 7},
        {3, {{13, 12, TileDiamond}}, 8, 0, 3},
        {3, {{13, 12, 5}}, 8, 0, 3},
        {4, {}, 8, 8, 4},
        {4, {{13, 12, TileWall}}, 0, 8, 6},
        {4, {{13, 12, TileWall}, {12, 13, TileWall}}, 0, 0, 2},
        {5, {{12, 13, TileWall}}, 0, 0, 1},
        {6, {}, -8, 8, 6},
        {6, {{12, 13, TileWall}, {11, 12, TileWall}}, 0, 0, 4},
        {7, {{11, 12, TileWall}}, 0, 0, 3},
        {8, {}, -8, -8, 8},
        {8, {{11, 12, TileWall}, {12, 11, TileWall}}, 0, 0, 6},
        {0, {}, 0, 0, 0},
        {9, {}, 0, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dir " << c.dir << " with " << c.cells.size() << " cells");
        // The refill also clears the previous case's walls and the fixture's border ring, so only
        // the case's own cells stand.
        Tiles.Fill(TileFloor);
        for (const Cell& cell : c.cells) Tiles.cells[cell.column][cell.row] = cell.value;
        // Speed 8 is one whole tile, so each axis tests exactly the neighbouring tile.
        auto figure = Figure<Person>(c.dir, 8);
        figure->Update();
        EXPECT_EQ(figure->x, 100 + c.dx);
        EXPECT_EQ(figure->y, 100 + c.dy);
        EXPECT_EQ(figure->dir, c.endDir);
        // Taking the figure out again leaves only the player's figure for the next case.
        Entities->Remove(figure.get());
    }
}

// The wall ahead is looked up at x plus speed: a step of 1 from 102 stays in tile 12 and moves, a
// step of 2 reaches tile 13 and bounces.
TEST_F(PersonTest, TestsTheTileOneSpeedAhead) {
    Tiles.cells[13][12] = TileWall;
    auto slow = Figure<Person>(3, 1);
    slow->x = 102;  // 103 is still tile 12
    slow->Update();
    EXPECT_EQ(slow->x, 103);
    // A Murkler walks by the same rule; blocked to the right, it turns from 3 to 7 without moving.
    auto fast = Figure<Murkler>(3, 2);
    fast->x = 102;  // 104 is tile 13
    fast->Update();
    EXPECT_EQ(fast->x, 102);
    EXPECT_EQ(fast->dir, 7);
}

// A re-aim draws a number from 0 to 10: 1 scans the row, 2 the column, anything else keeps the
// direction. With diamonds at columns 5 and 20 the last one found is 20, right of column 12, so
// the figure turns to 3. A diamond on its own tile counts as right in the row and as above in the
// column.
TEST_F(PersonTest, ReAimTurnsTowardsTheLastDiamondOfTheScan) {
    struct Case {
        const char* name;
        int32_t draw;
        std::vector<Cell> diamonds;
        int32_t endDir;  // the figure starts with 6
    };
    const Case cases[] = {
        {"row: diamonds on both sides", 1, {{5, 12, 2}, {20, 12, 2}}, 3},
        {"row: all to the left", 1, {{5, 12, 2}, {11, 12, 2}}, 7},
        {"row: own tile counts as right", 1, {{12, 12, 2}}, 3},
        {"row: columns 0, 199 and 200 are not scanned", 1, {{0, 12, 2}, {199, 12, 2}, {200, 12, 2}}, 6},
        {"row: column 198 is scanned", 1, {{198, 12, 2}, {3, 12, 2}}, 3},
        {"column: below", 2, {{12, 20, 2}}, 5},
        {"column: above", 2, {{12, 5, 2}}, 1},
        {"column: own tile counts as above", 2, {{12, 12, 2}}, 1},
        {"column: rows 0, 199 and 200 are not scanned", 2, {{12, 0, 2}, {12, 199, 2}, {12, 200, 2}}, 6},
        {"column scan ignores the row", 2, {{20, 12, 2}}, 6},
        {"other draws keep the direction", 0, {{20, 12, 2}, {12, 20, 2}}, 6},
        {"other draws keep the direction", 10, {{20, 12, 2}, {12, 20, 2}}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tiles.Fill(TileFloor);
        for (const Cell& cell : c.diamonds) Tiles.cells[cell.column][cell.row] = cell.value;
        // Speed 0 keeps the figure in tile (12, 12), and a timer of 0 forces the re-aim in this
        // update.
        auto figure = Figure<Person>(6, 0);
        figure->steerTimer = 0;
        // The seed is chosen so that the first Rand(0, 10) in the update yields the case's draw.
        SeedRnd(SeedGiving(0, 10, c.draw));
        figure->Update();
        EXPECT_EQ(figure->dir, c.endDir);
        // The timer restarts at 10 whichever branch the draw picked.
        EXPECT_EQ(figure->steerTimer, 10);
        Entities->Remove(figure.get());
    }
}

// A timer of 1 counts down to 0 without a draw. The update that finds 0 re-aims, draws and sets
// the timer back to 10.
TEST_F(PersonTest, SteeringTimerCountsDownBeforeTheNextReAim) {
    auto figure = Figure<Person>(6, 0);
    figure->steerTimer = 1;
    const int32_t state = RndState();
    figure->Update();
    EXPECT_EQ(figure->steerTimer, 0);
    EXPECT_EQ(RndState(), state);  // no draw without a re-aim
    figure->Update();
    EXPECT_EQ(figure->steerTimer, 10);
    EXPECT_NE(RndState(), state);
}

// Random directions cover 1 to 7 only. The vector has slots 0 to 8, and both 0 and the diagonal 8
// stay empty. With 2000 draws, any value from 1 to 7 that never shows is all but surely never
// drawn.
TEST_F(PersonTest, RandomDirectionIsOneToSeven) {
    std::vector<int> seen(9, 0);
    for (int i = 0; i < 2000; ++i) ++seen[RandomDirection()];
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[8], 0);
    for (int dir = 1; dir <= 7; ++dir) EXPECT_GT(seen[dir], 0) << dir;
}

// A person with at least one diamond halves them rounding down (7 to 3, 1 to 0, 2 to 1) and takes
// the Murkler's old direction 6. The Murkler gets a fresh random direction. The person stays a
// person even when the halving leaves 0.
TEST_F(PersonTest, MurklersTouchHalvesAPersonsDiamondsAndTurnsTheMurkler) {
    struct Case {
        int32_t diamonds, expected;
    };
    for (const Case& c : {Case{7, 3}, Case{1, 0}, Case{2, 1}}) {
        auto murkler = Add<Murkler>(500, 500);
        murkler->dir = 6;
        auto person = Figure<Person>(3, 0);
        person->diamonds = c.diamonds;
        // The contact is set by hand rather than found by position, so the Murkler at (500, 500)
        // need not overlap the person.
        person->contact = murkler;
        const int32_t seed = 77;
        // The Murkler's turn is predicted from seed 77 and the generator is reseeded. The person's
        // timer of 5 keeps the update from drawing first, so the turn gets this draw.
        const int32_t murklersNewDir = RandomDirectionAfter(seed);
        SeedRnd(seed);
        person->Update();
        EXPECT_EQ(person->diamonds, c.expected);
        EXPECT_EQ(person->dir, 6);
        EXPECT_EQ(murkler->dir, murklersNewDir);
        EXPECT_EQ(person->contact, nullptr);
        EXPECT_EQ(person->kind, KindPerson);
        // Three entries: the player, the Murkler and the person.
        EXPECT_EQ(Entities->Count(), 3);  // nothing added or removed
        // Clearing and re-adding the player gives each case the same list to start from.
        Entities->Clear();
        AddPlayer(1000, 1000);
    }
}

// With no diamonds the touch murks the person. It is taken out of the list, and a Murkler with its
// position and direction, no diamonds and MurklerSpeed is appended. The touching Murkler keeps its
// direction.
TEST_F(PersonTest, MurklersTouchMurksAPersonWithoutDiamondsAndTheFigureFinishesItsUpdate) {
    // A diamond one step right of the person's tile shows afterwards whether the rest of the
    // update still ran.
    Tiles.cells[13][12] = TileDiamond;
    auto murkler = Add<Murkler>(500, 500);
    murkler->dir = 6;
    auto person = Figure<Person>(3, 8);
    person->diamonds = 0;
    person->contact = murkler;
    person->Update();

    const auto objects = ListObjects();
    ASSERT_EQ(objects.size(), 3u);  // player, Murkler, the new Murkler; the person left
    // Index 2 is the appended Murkler, since the person that stood there was removed.
    auto murked = As<Murkler>(objects[2]);
    ASSERT_NE(murked, nullptr);
    EXPECT_EQ(murked->x, 100);
    EXPECT_EQ(murked->y, 100);
    EXPECT_EQ(murked->dir, 3);
    EXPECT_EQ(murked->diamonds, 0);
    EXPECT_EQ(murked->speed, MurklerSpeed);
    EXPECT_EQ(murkler->dir, 6);
    EXPECT_EQ(TickerText, u"Einen hats erwischt: murkeD :(");
    // The removed person still moved and took the diamond off the grid.
    EXPECT_EQ(person->x, 108);
    EXPECT_EQ(person->diamonds, 1);
    EXPECT_EQ(Tiles.cells[13][12], TileFloor);
    EXPECT_EQ(person->frame, 1);
}

// Touching the player's figure makes the toucher copy the player's direction while the player
// moves. When the player stands, the toucher reverses its own direction, so 5 becomes 1, 4 becomes
// 8 and 0 becomes 4. Any other partner gives a random direction, and in every case here both
// diamond counts stay as they were.
TEST_F(PersonTest, ContactRulesByPartner) {
    struct Case {
        const char* name;
        bool murkler;        // this figure's class
        int32_t partnerKind;  // the touched figure
        int32_t playerDir;
        int32_t dir;
        int32_t expectedDir;  // 0: a random direction
    };
    const Case cases[] = {
        {"person follows the moving player", false, KindPlayer, 3, 5, 3},
        {"Murkler follows the moving player", true, KindPlayer, 8, 5, 8},
        {"standing player: 5 reverses to 1", false, KindPlayer, 0, 5, 1},
        {"standing player: 4 reverses to 8", false, KindPlayer, 0, 4, 8},
        {"standing player: 8 reverses to 4", true, KindPlayer, 0, 8, 4},
        {"standing player: 0 becomes 4", false, KindPlayer, 0, 0, 4},
        {"two persons", false, KindPerson, 0, 5, 0},
        {"person and orb", false, KindOrb, 0, 5, 0},
        {"two Murklers", true, KindMurkler, 0, 5, 0},
        {"Murkler touching a person", true, KindPerson, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentPlayer->dir = c.playerDir;
        Ref<Person> partner;
        if (c.partnerKind == KindPlayer) {
            partner = CurrentPlayer;
        } else {
            // A plain Person whose kind is overwritten is the partner in every non-player case, so
            // these cases turn on the kind field alone.
            partner = Add<Person>(300, 340);
            partner->kind = c.partnerKind;
        }
        // Both sides hold diamonds, so any halving or transfer during the touch would show.
        partner->diamonds = 4;
        Ref<Person> figure = c.murkler ? Ref<Person>(Figure<Murkler>(c.dir, 0)) : Figure<Person>(c.dir, 0);
        figure->diamonds = 5;
        figure->contact = partner;
        const int32_t seed = 1234;
        // The random direction is predicted from seed 1234 before reseeding; the figure's timer of
        // 5 keeps the update from drawing before the touch does.
        const int32_t randomDir = RandomDirectionAfter(seed);
        SeedRnd(seed);
        // Counting before the update isolates the entries the touch adds.
        const int before = Entities->Count();
        figure->Update();
        EXPECT_EQ(figure->dir, c.expectedDir != 0 ? c.expectedDir : randomDir);
        EXPECT_EQ(figure->diamonds, 5);
        EXPECT_EQ(partner->diamonds, 4);
        // A Murkler marks every touch with a sparkle at its partner's position.
        const int sparkles = c.murkler ? 1 : 0;
        EXPECT_EQ(Entities->Count() - before, sparkles);
        if (c.murkler) {
            // The sparkle is expected as the last entry. Both possible partners lie less than 300
            // pixels past the camera at (1000, 1000), so Spawn does create it.
            auto sparkle = As<Sparkle>(Entities->ValueAtIndex(Entities->Count() - 1));
            ASSERT_NE(sparkle, nullptr);
            EXPECT_EQ(sparkle->x, partner->x);
            EXPECT_EQ(sparkle->y, partner->y);
        }
        // The player's figure is put back alone; its direction is set again at the start of each
        // case.
        Entities->Clear();
        Entities->AddLast(CurrentPlayer);
    }
}

// Standing still on a diamond adds one to the count and turns the tile to floor.
TEST_F(PersonTest, PersonPicksUpTheDiamondItStandsOn) {
    Tiles.cells[12][12] = TileDiamond;
    auto person = Figure<Person>(0, 0);
    person->diamonds = 3;
    person->Update();
    EXPECT_EQ(person->diamonds, 4);
    EXPECT_EQ(Tiles.cells[12][12], TileFloor);
}

// A Murkler on a diamond turns the tile to floor and is replaced by a person with its place and
// direction and no diamonds, whatever the Murkler held. A sparkle follows that person at the end
// of the list.
TEST_F(PersonTest, MurklerOnADiamondIsCuredIntoAPersonFollowedByASparkle) {
    Tiles.cells[12][12] = TileDiamond;
    // A speed of 1 sets PersonSpeed apart from the other speeds, so the check below shows that the
    // cured person takes it.
    PersonSpeed = 1;
    auto murkler = Figure<Murkler>(7, 0);
    murkler->diamonds = 3;
    murkler->Update();
    EXPECT_EQ(Tiles.cells[12][12], TileFloor);
    EXPECT_EQ(TickerText, u"Jemand wurde Unmurked! :)");
    const auto objects = ListObjects();
    // The player, the cured person and the sparkle; the Murkler has left the list.
    ASSERT_EQ(objects.size(), 3u);
    auto person = As<Person>(objects[1]);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->kind, KindPerson);
    EXPECT_EQ(As<Murkler>(person), nullptr);
    EXPECT_EQ(person->x, 100);
    EXPECT_EQ(person->y, 100);
    EXPECT_EQ(person->dir, 7);
    EXPECT_EQ(person->diamonds, 0);
    EXPECT_EQ(person->speed, 1);
    auto sparkle = As<Sparkle>(objects[2]);
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->x, 100);
    EXPECT_EQ(murkler->frame, 1);  // the cured Murkler still finished its update
}

// When the cured Murkler is CurrentPlayer, its replacement is a Player with speed 2, no diamonds
// and the Murkler's place and direction, and CurrentPlayer points to it.
TEST_F(PersonTest, CuredPlayersMurklerBecomesASteerablePlayerAgain) {
    // With the list cleared, the Murkler is its only entry, so the new Player lands at index 0 and
    // the sparkle at 1.
    Entities->Clear();
    Tiles.cells[12][12] = TileDiamond;
    auto murkler = Figure<Murkler>(5, 0);
    CurrentPlayer = murkler;
    murkler->Update();
    auto player = As<Player>(CurrentPlayer);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->kind, KindPlayer);
    EXPECT_EQ(player->speed, 2);
    EXPECT_EQ(player->diamonds, 0);
    EXPECT_EQ(player->x, 100);
    EXPECT_EQ(player->y, 100);
    EXPECT_EQ(player->dir, 5);
    EXPECT_EQ(Entities->ValueAtIndex(0), player);
    EXPECT_NE(As<Sparkle>(Entities->ValueAtIndex(1)), nullptr);
    // The removed Murkler's last drawing no longer claims the player is murked.
    murkler->Draw();
    EXPECT_EQ(TickerText, u"Jemand wurde Unmurked! :)");
}

// A Murkler's alpha falls with Daylight. Full daylight shows the frame's green 0x80 unchanged over
// the black canvas, 0.5 gives 0x60, and 0 or less gives nothing. The alpha is set back to 1
// afterwards.
TEST_F(PersonTest, MurklerFadesWithTheDaylight) {
    SetBlend(ALPHABLEND);
    struct Case {
        float daylight;
        int green;  // of the frame colour's 0x80, drawn over black
    };
    for (const Case& c : {Case{1.0f, 0x80}, Case{0.5f, 0x60}, Case{0.0f, 0}, Case{-0.5f, 0}}) {
        Daylight = c.daylight;
        Cls();
        auto murkler = Figure<Murkler>(0, 0);
        murkler->x = 400;
        murkler->y = 400;
        // With figure and camera both at (400, 400), the 16-pixel sprite's top-left lands at 400 -
        // 400 + 300 - 8 = 292, so pixel (300, 300) lies inside it.
        CurrentPlayer->x = 400;
        CurrentPlayer->y = 400;
        murkler->Draw();
        // Bits 8 to 15 are the green channel; a tolerance of 1 allows for rounding in the blend.
        EXPECT_NEAR(int((PixelAt(300, 300) >> 8) & 0xFF), c.green, 1) << c.daylight;
        EXPECT_EQ(GetAlpha(), 1.0);
        Entities->Remove(murkler.get());
    }
}

// Drawing a Murkler leaves the ticker as it was unless the Murkler is CurrentPlayer, in which case
// it writes the murked message.
TEST_F(PersonTest, MurklerThatIsThePlayersFigureSetsTheTickerWhenDrawn) {
    auto murkler = Figure<Murkler>(0, 0);
    murkler->Draw();
    EXPECT_EQ(TickerText, u"Game Started...");
    CurrentPlayer = murkler;
    murkler->Draw();
    EXPECT_EQ(TickerText, u"You are Murked!");
}

}  // namespace
}  // namespace world_test
