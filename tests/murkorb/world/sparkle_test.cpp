// Sparkles: where they appear, the seven frames they show, and their white drawing.
#include "world_fixture.h"

namespace world_test {
namespace {

// The player's figure at (400, 400) is the camera that every Spawn measures against.
class SparkleTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AddPlayer(400, 400);
    }
};

// Spawn creates a sparkle only while x and y are below the camera's plus 300, so 699 spawns and
// 700 does not. There is no lower bound, so -9000 still spawns. Each new sparkle has kind
// KindSparkle, the given position and reach 8.
TEST_F(SparkleTest, SpawnsOnlyLeftOfAndAboveTheViewsFarEdges) {
    struct Case {
        int32_t x, y;
        bool created;
    };
    const Case cases[] = {{699, 400, true},  {700, 400, false}, {400, 699, true},
                          {400, 700, false}, {-9000, 400, true}, {400, -9000, true}};
    for (const Case& c : cases) {
        const int before = Entities->Count();
        Sparkle::Spawn(c.x, c.y);
        EXPECT_EQ(Entities->Count() - before, c.created ? 1 : 0) << c.x << "," << c.y;
        if (c.created) {
            auto sparkle = As<Sparkle>(Entities->ValueAtIndex(Entities->Count() - 1));
            ASSERT_NE(sparkle, nullptr);
            EXPECT_EQ(sparkle->kind, KindSparkle);
            EXPECT_EQ(sparkle->x, c.x);
            EXPECT_EQ(sparkle->y, c.y);
            EXPECT_EQ(sparkle->reach, 8);
        }
    }
}

// Even with camera and point at opposite ends of int32, the results follow the true distance. kMax
// lies far past kMin plus 300, kMin does not lie past kMax, and kMax lies only 299 past kMax -
// 299.
TEST_F(SparkleTest, ViewTestHoldsAtTheFarthestPositions) {
    constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX;
    struct Case {
        int32_t cameraX, cameraY, x, y;
        bool created;
    };
    const Case cases[] = {{kMin, 0, kMax, 0, false},
                          {0, kMin, 0, kMax, false},
                          {kMax, kMax, kMin, kMin, true},
                          {kMax - 299, kMax - 299, kMax, kMax, true}};
    for (const Case& c : cases) {
        CurrentPlayer->x = c.cameraX;
        CurrentPlayer->y = c.cameraY;
        const int before = Entities->Count();
        Sparkle::Spawn(c.x, c.y);
        EXPECT_EQ(Entities->Count() - before, c.created ? 1 : 0) << c.x << "," << c.y;
    }
}

// Drawn at 350 - 400 + 300 - 8 = 242, the sparkle shows one frame per update from 25 to 31. The
// eighth update removes it, so the last two passes find black.
TEST_F(SparkleTest, ShowsFrames25To31OnceAndLeavesInItsEighthUpdate) {
    Sparkle::Spawn(350, 350);  // drawn at window (242, 242)
    std::vector<int> shown;
    for (int pass = 0; pass < 9; ++pass) {
        Cls();
        UpdateEntities();
        shown.push_back(FrameAt(245, 245));
    }
    EXPECT_EQ(shown, (std::vector<int>{25, 26, 27, 28, 29, 30, 31, -1, -1}));
    EXPECT_EQ(Entities->Count(), 1);  // only the player's figure is left
}

// The person drawn after the sparkle takes the blue-only tint, while the sparkle still shows frame
// 25 exactly. So the sparkle was drawn white, and the tint was restored for what followed.
TEST_F(SparkleTest, DrawsWhiteUnderAnyTintAndRestoresTheTint) {
    Sparkle::Spawn(350, 350);
    auto after = Add<Person>(450, 450);  // drawn at window (342, 342), after the sparkle
    after->speed = 0;
    SetColor(0, 0, 128);
    UpdateEntities();
    EXPECT_EQ(FrameAt(245, 245), 25);
    EXPECT_EQ(PixelAt(345, 345) & 0x00FFFF00u, 0u);  // red and green tinted away
    EXPECT_NE(PixelAt(345, 345) & 0xFFu, 0u);
    int red = -1, green = -1, blue = -1;
    GetColor(red, green, blue);
    EXPECT_EQ(red, 0);
    EXPECT_EQ(green, 0);
    EXPECT_EQ(blue, 128);
}

}  // namespace
}  // namespace world_test
