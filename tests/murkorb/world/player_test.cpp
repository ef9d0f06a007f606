// The player's figure: key moves, pick-up, a Murkler's touch with its knock-back or the
// loss of the figure, the drop and the walk cycle.
#include "platform/input.h"
#include "world_fixture.h"

namespace world_test {
namespace {

// Keys held down from the start, and Space pressed the given number of times.
headless::Scenario Keys(std::vector<int> held, int spacePresses = 0) {
    headless::Scenario scenario;
    // Each key gets only a Down event at time 0 and never an Up, so it stays held through every
    // update of the test.
    for (int key : held) scenario.events.push_back({headless::KeyEvent::Down, 0, key});
    // Each Press adds one Space press at time 0; a single update uses them all up, as the last
    // test shows.
    for (int i = 0; i < spacePresses; ++i) scenario.Press(0, Key::Space, 0);
    return scenario;
}

class PlayerTest : public WorldTest {
protected:
    // Start resets the game and installs the script, so the new player is the list's only entry
    // and CurrentPlayer.
    Ref<Player> StartWith(const headless::Scenario& scenario, int32_t x, int32_t y, int32_t diamonds = 20) {
        Start(scenario);
        return AddPlayer(x, y, diamonds);
    }
};

// The player moves 2 pixels per axis. Opposite keys cancel the move yet still turn the figure (W
// and S face 5, A and D face 3) and advance the frame. A single A or D after a vertical facing
// first gives the diagonal between the two, so A from 1 faces 8, and only a later update with A
// gives the plain 7. A wall on the only held axis leaves position, direction and frame unchanged.
TEST_F(PlayerTest, KeysMoveAndTurnTheFigure) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        std::vector<std::pair<int, int>> walls;  // tiles around tile (12, 12)
        int32_t startDir;
        int32_t dx, dy, endDir, frame;
    };
    const Case cases[] = {
        {"no key", {}, {}, 0, 0, 0, 0, 0},
        {"W", {Key::W}, {}, 0, 0, -2, 1, 1},
        {"S", {Key::S}, {}, 3, 0, 2, 5, 1},
        {"W and S", {Key::W, Key::S}, {}, 0, 0, 0, 5, 1},
        {"A and D", {Key::A, Key::D}, {}, 0, 0, 0, 3, 1},
        {"all four", {Key::W, Key::S, Key::A, Key::D}, {}, 0, 0, 0, 3, 1},
        {"W and A", {Key::W, Key::A}, {}, 0, -2, -2, 8, 1},
        {"S and D", {Key::S, Key::D}, {}, 0, 2, 2, 4, 1},
        {"W and D", {Key::W, Key::D}, {}, 0, 2, -2, 2, 1},
        {"S and A", {Key::S, Key::A}, {}, 0, -2, 2, 6, 1},
        {"A after a tick of W", {Key::A}, {}, 1, -2, 0, 8, 1},
        {"A after a tick of S", {Key::A}, {}, 5, -2, 0, 6, 1},
        {"A after a tick of A", {Key::A}, {}, 8, -2, 0, 7, 1},
        {"D after a tick of D", {Key::D}, {}, 2, 2, 0, 3, 1},
        {"W into a wall", {Key::W}, {{12, 11}}, 3, 0, 0, 3, 0},
        {"W blocked, A free", {Key::W, Key::A}, {{12, 11}}, 3, -2, 0, 7, 1},
        {"A into a wall", {Key::A}, {{11, 12}}, 1, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At the top-left pixel of tile (12, 12), so that 2 pixels up or left is tile 11.
        auto player = StartWith(Keys(c.keys), 96, 96);
        for (auto [column, row] : c.walls) Tiles.cells[column][row] = TileWall;
        player->dir = c.startDir;
        player->Update();
        EXPECT_EQ(player->x, 96 + c.dx);
        EXPECT_EQ(player->y, 96 + c.dy);
        EXPECT_EQ(player->dir, c.endDir);
        EXPECT_EQ(player->frame, c.frame);
        // Without a contact the speed stays at the walking value 2.
        EXPECT_EQ(player->speed, 2);
    }
}

// Only TileWall stops the player: with any of these other values above, W still moves it from 96
// to 94.
TEST_F(PlayerTest, OnlyWallsBlock) {
    for (int value : {0, 2, 3, 9}) {
        auto player = StartWith(Keys({Key::W}), 96, 96);
        Tiles.cells[12][11] = value;
        player->Update();
        EXPECT_EQ(player->y, 94) << value;
    }
}

// Each moving update advances the frame by one, wrapping from 7 to 0; with no key held the frame
// stays where it was.
TEST_F(PlayerTest, WalkCycleRunsThroughEightFramesOnlyWhileMoving) {
    auto player = StartWith(Keys({Key::D}), 100, 100);
    player->frame = 6;
    player->Update();
    EXPECT_EQ(player->frame, 7);
    player->Update();
    EXPECT_EQ(player->frame, 0);
    // StartWith resets the game again, so CurrentPlayer is this new figure with no key held.
    StartWith(Keys({}), 100, 100)->frame = 5;
    CurrentPlayer->Update();
    EXPECT_EQ(CurrentPlayer->frame, 5);
}

// At (100, 100) the centre lies in tile (12, 12), so the diamond there is taken. At x 108 the
// centre lies in tile 13, whose value 5 is left alone and adds nothing.
TEST_F(PlayerTest, PicksUpTheDiamondUnderItsCentre) {
    auto player = StartWith(Keys({}), 100, 100);
    Tiles.cells[12][12] = TileDiamond;
    Tiles.cells[13][12] = 5;
    player->Update();
    EXPECT_EQ(player->diamonds, 21);
    EXPECT_EQ(Tiles.cells[12][12], TileFloor);
    player->x = 108;
    player->Update();
    EXPECT_EQ(player->diamonds, 21);
    EXPECT_EQ(Tiles.cells[13][12], 5);
}

// A Murkler's touch halves the diamonds rounding down and sets the speed to -8, a knock-back of 8
// pixels against the held keys: with W held the figure moves 8 down and faces 1. The diamond
// underfoot is counted first, so 1 plus 1 halves to 1 and the figure is not replaced. A wall below
// cancels the knock-back.
TEST_F(PlayerTest, MurklersTouchHalvesTheDiamondsAndKnocksBackAgainstHeldKeys) {
    struct Case {
        const char* name;
        int32_t diamonds;
        bool onDiamond;
        std::vector<int> keys;
        bool wallBelow;
        int32_t expectedDiamonds, dx, dy, endDir;
    };
    const Case cases[] = {
        {"2 leave 1", 2, false, {}, false, 1, 0, 0, 0},
        {"3 leave 1", 3, false, {}, false, 1, 0, 0, 0},
        {"21 leave 10", 21, false, {}, false, 10, 0, 0, 0},
        {"one diamond plus the one underfoot", 1, true, {}, false, 1, 0, 0, 0},
        {"W held: 8 down, facing up", 20, false, {Key::W}, false, 10, 0, 8, 1},
        {"W and A held: down-right, facing up-left", 20, false, {Key::W, Key::A}, false, 10, 8, 8, 8},
        {"W held against a wall below", 20, false, {Key::W}, true, 10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto player = StartWith(Keys(c.keys), 100, 100, c.diamonds);
        auto murkler = Add<Murkler>(104, 100);
        if (c.onDiamond) Tiles.cells[12][12] = TileDiamond;
        if (c.wallBelow) Tiles.cells[12][13] = TileWall;
        player->contact = murkler;
        player->Update();
        EXPECT_EQ(player->diamonds, c.expectedDiamonds);
        EXPECT_EQ(player->speed, -8);
        EXPECT_EQ(player->x, 100 + c.dx);
        EXPECT_EQ(player->y, 100 + c.dy);
        EXPECT_EQ(player->dir, c.endDir);
        EXPECT_EQ(player->contact, nullptr);
        EXPECT_EQ(CurrentPlayer, player);
        // The next update without a contact walks at 2 again.
        player->Update();
        EXPECT_EQ(player->speed, 2);
    }
}

// Touching a person or an orb costs no diamonds but drops the speed to 1, so W moves the figure
// only from 100 to 99.
TEST_F(PlayerTest, TouchOfAnyOtherFigureSlowsTheMovesToOnePixel) {
    for (int32_t kind : {KindPerson, KindOrb}) {
        auto player = StartWith(Keys({Key::W}), 100, 100);
        auto other = Add<Person>(100, 100);
        other->kind = kind;
        player->contact = other;
        player->Update();
        EXPECT_EQ(player->y, 99) << kind;
        EXPECT_EQ(player->diamonds, 20);
        EXPECT_EQ(player->speed, 1);
    }
}

// With one diamond or none, the touch makes a new Murkler CurrentPlayer. It is appended at the
// figure's place with a random direction, speed 2 and no diamonds, and the old figure leaves the
// list.
TEST_F(PlayerTest, MurklersTouchWithAtMostOneDiamondReplacesTheFigure) {
    for (int32_t diamonds : {1, 0}) {
        SCOPED_TRACE(diamonds);
        auto player = StartWith(Keys({Key::D}, 1), 100, 100, diamonds);
        player->dir = 3;
        // MurklerSpeed 1 differs from the expected speed 2, so the check shows the replacement
        // does not take it.
        MurklerSpeed = 1;
        auto murkler = Add<Murkler>(104, 100);
        // An extra person makes the list hold three entries after the change: the Murkler, the
        // person and the replacement.
        Add<Person>(300, 300);
        player->contact = murkler;
        // Seed 99 predicts the replacement's direction, which must then be the update's first
        // draw.
        SeedRnd(99);
        const int32_t expectedDir = RandomDirection();
        SeedRnd(99);
        player->Update();

        auto replacement = As<Murkler>(CurrentPlayer);
        ASSERT_NE(replacement, nullptr);
        EXPECT_EQ(replacement->x, 100);
        EXPECT_EQ(replacement->y, 100);
        EXPECT_EQ(replacement->dir, expectedDir);
        EXPECT_EQ(replacement->speed, 2);
        EXPECT_EQ(replacement->diamonds, 0);
        const auto objects = ListObjects();
        ASSERT_EQ(objects.size(), 3u);  // the figure left; the replacement is last
        EXPECT_EQ(objects[2], replacement);
        // The replaced figure finished its update: it moved at speed 1 and dropped its last
        // diamond behind its old place.
        EXPECT_EQ(player->x, 101);
        EXPECT_EQ(player->frame, 1);
        EXPECT_EQ(player->diamonds, 0);
        // Facing 3, the tile behind is (11, 12); it gets a diamond only when one was left to drop.
        EXPECT_EQ(Tiles.cells[11][12], diamonds == 1 ? TileDiamond : TileFloor);
    }
}

// The drop goes to the tile opposite the facing. Facing 1 puts it below on (12, 13), and facing 4
// puts it up and to the left on (11, 11). Each drop costs one of the 20 diamonds.
TEST_F(PlayerTest, SpaceDropsADiamondOnTheTileBehind) {
    struct Case {
        int32_t dir;
        int column, row;
    };
    const Case cases[] = {{1, 12, 13}, {2, 11, 13}, {3, 11, 12}, {4, 11, 11},
                          {5, 12, 11}, {6, 13, 11}, {7, 13, 12}, {8, 13, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        auto player = StartWith(Keys({}, 1), 100, 100);
        player->dir = c.dir;
        player->Update();
        EXPECT_EQ(Tiles.cells[c.column][c.row], TileDiamond);
        EXPECT_EQ(player->diamonds, 19);

        // The same tile holding anything but floor takes no diamond.
        for (int value : {1, 2, 5}) {
            // A fresh start for each value restores 20 diamonds and the fixture's grid.
            player = StartWith(Keys({}, 1), 100, 100);
            player->dir = c.dir;
            Tiles.cells[c.column][c.row] = value;
            player->Update();
            EXPECT_EQ(Tiles.cells[c.column][c.row], value);
            EXPECT_EQ(player->diamonds, 20);
        }
    }
}

// Every update uses up all queued Space presses yet drops at most one diamond, and none while the
// direction is 0 or the count is 0.
TEST_F(PlayerTest, EachUpdateUsesUpTheSpacePressesAndDropsAtMostOne) {
    struct Case {
        const char* name;
        int presses;
        int32_t dir, diamonds;
        int32_t afterFirst;
    };
    const Case cases[] = {
        {"no direction yet", 1, 0, 20, 20},
        {"no diamonds", 1, 3, 0, 0},
        {"several presses drop one", 3, 3, 20, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto player = StartWith(Keys({}, c.presses), 100, 100, c.diamonds);
        player->dir = c.dir;
        player->Update();
        EXPECT_EQ(player->diamonds, c.afterFirst);
        // The presses are used up: a later update with a direction and diamonds drops nothing.
        player->dir = 7;
        player->diamonds = 20;
        player->Update();
        EXPECT_EQ(player->diamonds, 20);
    }
}

}  // namespace
}  // namespace world_test
