// The Murkorb: fascination, murking by touch, and the win.
#include "world_fixture.h"

namespace world_test {
namespace {

class OrbTest : public WorldTest {
protected:
    Ref<Orb> orb;

    void SetUp() override {
        WorldTest::SetUp();
        // The orb sits at 804,804, the centre of tile (100, 100), at the front of the list so its
        // index is 0.
        orb = std::make_shared<Orb>();
        orb->x = 804;
        orb->y = 804;
        orb->kind = KindOrb;
        orb->reach = 16;
        Entities->AddFirst(orb);
    }

    // Makes the next fascination pick take the object at the index.
    void NextPickIs(int index) { SeedRnd(SeedGiving(0, Entities->Count() - 1, index)); }
};

TEST_F(OrbTest, FascinationAimsAPickedPersonAtTheOrb) {
    struct Case {
        int32_t dx, dy;  // the person's centre relative to the orb's
        int32_t dir, timer;
    };
    // Every case fits a timer of the absolute value of dx + dy: 50 and -30 give 20, and -200 and
    // 200 give 0. The direction points toward the orb: a person up and left of it gets 4, and one
    // below it gets 1.
    const Case cases[] = {
        {-100, -100, 4, 200}, {50, -30, 6, 20}, {30, 40, 8, 70}, {-200, 200, 2, 0},
        {-10, 0, 3, 10},      {10, 0, 7, 10},   {0, -5, 5, 5},   {0, 5, 1, 5},
        {0, 0, 9, 0},  // same centre: the direction is kept
    };
    Fascination = 1;
    for (const Case& c : cases) {
        auto person = Add<Person>(804 + c.dx, 804 + c.dy);
        // Presetting 9 makes a kept direction visible in the last case.
        person->dir = 9;
        // With the orb at index 0 and the person at index 1, this pick takes the person.
        NextPickIs(1);
        orb->Update();
        EXPECT_EQ(person->dir, c.dir) << c.dx << "," << c.dy;
        EXPECT_EQ(person->steerTimer, c.timer) << c.dx << "," << c.dy;
        // Removing the person leaves only the orb, so each case picks from the same two-entry
        // list.
        Entities->Remove(person.get());
    }
}

TEST_F(OrbTest, FascinationSteersOnlyFreeNormalPersons) {
    Fascination = 1;
    auto busy = std::make_shared<Person>();
    // A steer timer still running marks the person as busy, so fascination leaves it alone.
    busy->steerTimer = 1;
    const Ref<Entity> others[] = {busy, std::make_shared<Murkler>(), std::make_shared<Player>(),
                                  std::make_shared<Sparkle>()};
    for (const Ref<Entity>& other : others) {
        other->x = 700;
        other->y = 700;
        Entities->AddLast(other);
        NextPickIs(1);
        orb->Update();
        if (auto person = As<Person>(other)) {
            // None of these Person kinds is turned: dir stays 0, and only the busy person keeps
            // its timer of 1.
            EXPECT_EQ(person->dir, 0);
            EXPECT_EQ(person->steerTimer, person == busy ? 1 : 0);
        }
        Entities->Remove(other.get());
    }
    NextPickIs(0);  // the orb itself
    orb->Update();
    EXPECT_EQ(orb->dir, 0);
    EXPECT_EQ(orb->steerTimer, 0);
}

TEST_F(OrbTest, EachPickDrawsOnceAndNoFascinationDrawsNothing) {
    // This person is busy, so a pick changes nothing but the generator's state.
    Add<Person>(10, 10)->steerTimer = 5;
    for (int32_t fascination : {0, -3, 1, 7}) {
        Fascination = fascination;
        SeedRnd(5);
        // Fascination of zero or below makes no pick. Each positive count makes one draw per pick,
        // replayed here with Rand(0, 1).
        const int picks = fascination > 0 ? fascination : 0;
        for (int i = 0; i < picks; ++i) Rand(0, 1);
        const int32_t expected = RndState();
        SeedRnd(5);
        const int32_t frame = orb->frame;
        orb->Update();
        EXPECT_EQ(RndState(), expected) << fascination;
        // The frame wraps from 7 back to 0.
        EXPECT_EQ(orb->frame, (frame + 1) % 8);  // animates in any case
    }
}

TEST_F(OrbTest, TouchingPersonBecomesAMurkler) {
    Fascination = 0;
    auto person = Add<Person>(810, 800);
    person->dir = 6;
    person->diamonds = 7;
    // The contact is set both ways, as the orb and the person each see the other.
    person->contact = orb;
    orb->contact = person;
    orb->Update();
    const auto objects = ListObjects();
    ASSERT_EQ(objects.size(), 2u);
    // The Murkler takes the person's place at index 1, keeping its position and direction but with
    // no diamonds.
    auto murkler = As<Murkler>(objects[1]);
    ASSERT_NE(murkler, nullptr);
    EXPECT_EQ(murkler->x, 810);
    EXPECT_EQ(murkler->y, 800);
    EXPECT_EQ(murkler->dir, 6);
    EXPECT_EQ(murkler->diamonds, 0);
    EXPECT_EQ(orb->contact, nullptr);
    EXPECT_EQ(person->contact, nullptr);
    // The ticker still shows its starting text, so a person's murking writes nothing there.
    EXPECT_EQ(TickerText, u"Game Started...");
}

TEST_F(OrbTest, TouchingMurklerIsLeftAloneAndKeptAsContact) {
    Fascination = 0;
    auto murkler = Add<Murkler>(810, 800);
    orb->contact = murkler;
    // Two updates show that a Murkler in contact is neither replaced nor dropped from the orb's
    // contact on later passes.
    orb->Update();
    orb->Update();
    EXPECT_EQ(orb->contact, murkler);
    EXPECT_EQ(Entities->Count(), 2);
}

TEST_F(OrbTest, PlayerWithFewerThan100DiamondsIsMurkedAndTheCameraFollows) {
    Fascination = 0;
    // 99 diamonds is one short of the 100 needed to win.
    auto player = AddPlayer(800, 800, 99);
    player->dir = 3;
    player->contact = orb;
    orb->contact = player;
    orb->Update();
    auto murkler = As<Murkler>(CurrentPlayer);
    ASSERT_NE(murkler, nullptr);
    EXPECT_EQ(murkler->x, 800);
    EXPECT_EQ(murkler->dir, 3);
    // The replacement moves at the Murkler speed rather than the player's, and CurrentPlayer now
    // points to it, so the camera follows.
    EXPECT_EQ(murkler->speed, MurklerSpeed);
    EXPECT_EQ(Entities->ValueAtIndex(1), murkler);
    EXPECT_EQ(Entities->Count(), 2);
    EXPECT_EQ(player->contact, nullptr);
    EXPECT_EQ(orb->contact, nullptr);
}

TEST_F(OrbTest, PlayerWith100DiamondsDestroysTheOrb) {
    Fascination = 0;
    auto player = AddPlayer(800, 800, 100);  // tile (100, 100)
    player->contact = orb;
    orb->contact = player;
    // The diamonds three tiles out replace whatever is there, whether a wall or a 5. The player's
    // own tile and the cells between stay floor.
    Tiles.cells[97][100] = TileWall;
    Tiles.cells[103][100] = 5;
    orb->frame = 7;
    orb->Update();
    EXPECT_EQ(Entities->First(), player);
    EXPECT_EQ(Entities->Count(), 1);
    EXPECT_EQ(GrowthThreshold, 200);
    EXPECT_EQ(TickerText, u"Murkorb vernichtet!");
    for (auto [column, row] : {std::pair{97, 100}, {103, 100}, {100, 97}, {100, 103}}) {
        EXPECT_EQ(Tiles.cells[column][row], TileDiamond) << column << "," << row;
    }
    EXPECT_EQ(Tiles.cells[100][100], TileFloor);
    EXPECT_EQ(Tiles.cells[98][100], TileFloor);
    // The orb is off the list, but the contacts are kept both ways.
    EXPECT_EQ(player->contact, orb);  // the player's update still sees the orb
    EXPECT_EQ(orb->contact, player);
    // The frame is reset from 7 to 0.
    EXPECT_EQ(orb->frame, 0);
}

TEST_F(OrbTest, WinNearTheEdgeWritesOnlyCellsInsideTheGrid) {
    // Tile (1, 200) lies at the grid's edge. Of the four cells three tiles out, (-2, 200) and (1,
    // 203) fall outside and must be skipped.
    auto player = AddPlayer(12, 1604);  // tile (1, 200)
    DestroyOrb();
    EXPECT_EQ(Tiles.cells[4][200], TileDiamond);
    EXPECT_EQ(Tiles.cells[1][197], TileDiamond);
    EXPECT_EQ(Entities->First(), player);
}

TEST_F(OrbTest, MurkedPersonIsSkippedAndItsMurklerMeetsItInTheSamePass) {
    Fascination = 0;
    AddPlayer(1000, 1000);
    // The probe counts its own updates and draws. It starts 6 pixels below the orb's centre, where
    // the orb murks it during the same pass.
    auto person = Add<Probe<Person>>(804, 810);
    UpdateEntities();
    // Zero updates and draws show the person was replaced before its own turn in the pass.
    EXPECT_EQ(person->updates, 0);
    EXPECT_EQ(person->draws, 0);
    const auto objects = ListObjects();
    ASSERT_EQ(objects.size(), 4u);  // orb, player, the new Murkler, its sparkle
    auto murkler = As<Murkler>(objects[2]);
    ASSERT_NE(murkler, nullptr);
    // The new Murkler at index 2 comes after the orb, so the same pass updates it once, moving its
    // frame to 1.
    EXPECT_EQ(murkler->frame, 1);  // updated in the same pass
    auto sparkle = As<Sparkle>(objects[3]);
    ASSERT_NE(sparkle, nullptr);
    // The sparkle appears where the person stood.
    EXPECT_EQ(sparkle->x, 804);
    EXPECT_EQ(sparkle->y, 810);
    EXPECT_EQ(MurklerCount, 1);
}

}  // namespace
}  // namespace world_test
