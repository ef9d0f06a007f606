// Near and the contact pass: assignment order, the snapshot, drawing and counting.
#include "world_fixture.h"

namespace world_test {
namespace {

TEST(NearTest, BothDifferencesMustBeBelowTheReach) {
    struct Case {
        int32_t x1, x2, y1, y2, reach, expected;
    };
    const Case cases[] = {
        {10, 17, 10, 17, 8, 1},    {10, 18, 10, 10, 8, 0},   {10, 10, 18, 10, 8, 0},
        {10, 10, 10, 10, 8, 1},    {17, 10, 3, 10, 8, 1},    {100, 115, 100, 115, 16, 1},
        {100, 116, 100, 100, 16, 0}, {100, 100, 84, 100, 16, 0}, {5, 5, 5, 5, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Near(c.x1, c.x2, c.y1, c.y2, c.reach), c.expected)
            << c.x1 << "," << c.x2 << "," << c.y1 << "," << c.y2 << " reach " << c.reach;
    }
}

class ContactPassTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AddPlayer(1000, 1000);  // far from everything the tests place
        PersonSpeed = 0;        // figures keep their places
        MurklerSpeed = 0;
    }
};

TEST_F(ContactPassTest, LastOverlappingPartnerInListOrderWins) {
    auto a = Add<Probe<Person>>(100, 100);
    auto b = Add<Probe<Person>>(103, 103);
    auto c = Add<Probe<Person>>(106, 106);
    UpdateEntities();
    EXPECT_EQ(a->seenContact, c.get());
    EXPECT_EQ(b->seenContact, c.get());
    EXPECT_EQ(c->seenContact, b.get());
}

TEST_F(ContactPassTest, EarlierPartnerIsTheContactWhenNoLaterOneOverlaps) {
    auto a = Add<Probe<Person>>(100, 100);
    auto b = Add<Probe<Person>>(107, 93);
    auto far = Add<Probe<Person>>(200, 200);
    UpdateEntities();
    EXPECT_EQ(b->seenContact, a.get());
    EXPECT_EQ(a->seenContact, b.get());
    EXPECT_EQ(far->seenContact, nullptr);
}

TEST_F(ContactPassTest, SparkleLastInTheListEmptiesTheContactsItOverlaps) {
    auto m = Add<Probe<Murkler>>(100, 100);
    auto p = Add<Probe<Person>>(102, 102);
    auto s = Add<Probe<Sparkle>>(101, 101);
    const int diamonds = p->diamonds = 3;
    UpdateEntities();
    EXPECT_EQ(m->seenContact, nullptr);
    EXPECT_EQ(p->seenContact, nullptr);
    EXPECT_EQ(s->contact, p);
    EXPECT_EQ(p->diamonds, diamonds);  // no touch by the Murkler took effect
}

TEST_F(ContactPassTest, OrbTestsItsPairsWithItsOwnReach) {
    struct Case {
        int32_t dx, dy;
        bool touches;
    };
    for (const Case& c : {Case{15, 15, true}, Case{16, 0, false}, Case{0, -16, false}, Case{-15, 15, true}}) {
        ResetGame();
        SetUp();
        auto orb = std::make_shared<Probe<Orb>>();
        orb->x = 400;
        orb->y = 400;
        orb->reach = 16;
        orb->kind = KindOrb;
        Fascination = 0;
        Entities->AddFirst(orb);
        auto murkler = Add<Murkler>(400 + c.dx, 400 + c.dy);
        UpdateEntities();
        EXPECT_EQ(orb->seenContact == murkler.get(), c.touches) << c.dx << "," << c.dy;
    }
}

TEST_F(ContactPassTest, ObjectsAppendedAtTheLastObjectWaitForTheNextPass) {
    // The last object, a Murkler, is cured on a diamond: its person and sparkle are appended.
    auto murkler = Add<Murkler>(100, 100);
    Tiles.cells[12][12] = TileDiamond;
    UpdateEntities();
    EXPECT_EQ(MurklerCount, 1);  // the cured Murkler still counts in this pass
    const auto objects = ListObjects();
    ASSERT_EQ(objects.size(), 3u);
    auto person = As<Person>(objects[1]);
    auto sparkle = As<Sparkle>(objects[2]);
    ASSERT_TRUE(person && sparkle);
    EXPECT_EQ(person->kind, KindPerson);
    EXPECT_EQ(person->frame, 0);  // not updated yet
    EXPECT_EQ(sparkle->frame, 0);
    UpdateEntities();
    EXPECT_EQ(MurklerCount, 0);
    EXPECT_EQ(person->frame, 1);
    EXPECT_EQ(sparkle->frame, 1);
}

TEST_F(ContactPassTest, DrawsOnlyLeftOfAndAboveTheViewsFarEdges) {
    Entities->Clear();
    AddPlayer(400, 400);
    struct Case {
        int32_t x, y;
        int draws;
    };
    const Case cases[] = {{699, 400, 1}, {700, 400, 0}, {400, 699, 1}, {400, 700, 0}, {0, 400, 1}, {-5000, -5000, 1}};
    for (const Case& c : cases) {
        auto person = Add<Probe<Person>>(c.x, c.y);
        UpdateEntities();
        EXPECT_EQ(person->draws, c.draws) << c.x << "," << c.y;
        Entities->Remove(person.get());
    }
    // The figure at (699, 400) shows the left half of its sprite at the window's right edge.
    Cls();
    auto edge = Add<Probe<Person>>(699, 400);
    UpdateEntities();
    EXPECT_EQ(FrameAt(599, 300), edge->frame);
    EXPECT_EQ(FrameAt(590, 300), -1);
}

// The view test and the sprite's window point take the offset from the camera in 64 bits:
// a figure 2^32 - 1 pixels right of the camera lies beyond the view, not one pixel left of it.
TEST_F(ContactPassTest, ViewTestAndSpritePlaceHoldAtTheFarthestPositions) {
    constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX;
    struct Case {
        int32_t cameraX, cameraY, x, y;
        int draws;
        bool shownAt595;  // the sprite covers window point (595, 595)
    };
    const Case cases[] = {
        {kMin, 0, kMax, 0, 0, false},
        {0, kMin, 0, kMax, 0, false},
        {kMax, kMax, kMin, kMin, 1, false},
        {kMin, kMin, kMin + 299, kMin + 299, 1, true},
        {kMax - 299, kMax - 299, kMax, kMax, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera " << c.cameraX << "," << c.cameraY << " figure " << c.x
                                        << "," << c.y);
        Entities->Clear();
        Cls();
        AddPlayer(c.cameraX, c.cameraY);
        auto person = Add<Probe<Person>>(c.x, c.y);
        UpdateEntities();
        EXPECT_EQ(person->draws, c.draws);
        EXPECT_EQ(FrameAt(595, 595), c.shownAt595 ? person->frame : -1);
    }
}

TEST_F(ContactPassTest, CountsMurklersTheWalkVisited) {
    Entities->Clear();
    UpdateEntities();
    EXPECT_EQ(MurklerCount, 0);
    AddPlayer(1000, 1000);
    Add<Murkler>(100, 100);
    Add<Murkler>(300, 300);
    Add<Person>(500, 500);
    UpdateEntities();
    EXPECT_EQ(MurklerCount, 2);
}

}  // namespace
}  // namespace world_test
