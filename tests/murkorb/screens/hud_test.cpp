// The status display: the sky bar's frame, the counters, and the lost and won banners.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "murkorb/globals.h"
#include "murkorb/hud.h"
#include "murkorb/orb.h"
#include "screens_fixture.h"

namespace {

using screens_test::FrameColour;
using screens_test::FrameOfPixel;
using screens_test::Rgb;
using screens_test::WorldFixture;

uint32_t PixelAt(int x, int y) { return CanvasPixels()[size_t(y) * CanvasWidth() + x]; }

// How many pixels of the rectangle hold exactly the colour.
int CountColour(int left, int top, int right, int bottom, uint32_t colour) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) count += PixelAt(x, y) == colour;
    }
    return count;
}

class HudTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        orb = std::make_shared<Orb>();
        orb->kind = KindOrb;
        Entities->AddFirst(orb);
    }
    Ref<Orb> orb;
};

// The frame is 239 + DayAngle / 15 in double precision: in single precision 14.99999 would
// already show the next cell.
TEST_F(HudTest, SkyBarFrameFollowsTheDayClock) {
    struct Case {
        float angle;
        int frame;
    };
    const Case cases[] = {{0.0f, 239},   {0.2f, 239},  {14.99999f, 239},
                          {15.2f, 240},  {90.2f, 245}, {std::nextafter(240.0f, 0.0f), 254}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "DayAngle " << c.angle);
        DayAngle = c.angle;
        Cls();
        SetColor(0, 0, 128);  // the night tint must not reach the display
        SetAlpha(0.3);
        DrawHud();
        EXPECT_EQ(PixelAt(300, 30), FrameColour(c.frame));
        EXPECT_EQ(PixelAt(590, 2), FrameColour(c.frame));
        EXPECT_EQ(DayAngle, c.angle);  // the Murkorb stands first: not won
    }
}

TEST_F(HudTest, IconsAtTheirPlaces) {
    Cls();
    DrawHud();
    EXPECT_EQ(PixelAt(10, 10), FrameColour(2));     // diamond tile
    EXPECT_EQ(PixelAt(17, 17), FrameColour(2));
    EXPECT_EQ(PixelAt(450, 8), FrameColour(16));    // Murkler sprite
    EXPECT_EQ(PixelAt(465, 23), FrameColour(16));
}

// Draws the display over a black canvas with the generator seeded; the colours the banners
// should get are replayed from the same seed.
struct BannerRun {
    uint32_t first = 0;
    uint32_t second = 0;
};
BannerRun ExpectedBanners(int32_t seed) {
    SeedRnd(seed);
    BannerRun run;
    int blue = Rand(0, 255), green = Rand(0, 255), red = Rand(0, 255);
    run.first = Rgb(red, green, blue);
    blue = Rand(0, 255), green = Rand(0, 255), red = Rand(0, 255);
    run.second = Rgb(red, green, blue);
    return run;
}

TEST_F(HudTest, BannersByState) {
    struct Case {
        const char* name;
        bool lost, won;
    };
    const Case cases[] = {{"playing", false, false},
                          {"lost", true, false},
                          {"won", false, true},
                          {"lost and won", true, true}};
    constexpr int32_t kSeed = 777;
    const BannerRun colours = ExpectedBanners(kSeed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entities->Clear();
        if (!c.won) Entities->AddFirst(orb);
        Entities->AddLast(player);
        player->kind = c.lost ? KindMurkler : KindPlayer;
        DayAngle = 100.0f;
        Cls();
        SeedRnd(kSeed);
        DrawHud();
        const int32_t stateAfter = RndState();

        // Three draws per banner, and nothing else draws.
        SeedRnd(kSeed);
        for (int i = 0; i < 3 * (c.lost + c.won); ++i) Rand(0, 255);
        EXPECT_EQ(stateAfter, RndState());

        const uint32_t lostColour = colours.first;
        const uint32_t wonColour = c.lost ? colours.second : colours.first;
        // "YOU ARE MURKED" reaches past the end of "GESCHAFT" (x 306 at scale 4).
        const int lostOnlyTitle = CountColour(320, 200, 500, 264, lostColour);
        const int wonTitle = CountColour(50, 200, 306, 264, wonColour);
        // "ESC -> Menu" lies at the same place for both: the won banner covers the lost one.
        const int escapeLine = CountColour(50, 400, 140, 416, c.won ? wonColour : lostColour);
        EXPECT_EQ(lostOnlyTitle > 0, c.lost);
        EXPECT_EQ(wonTitle > 0, c.won);
        EXPECT_EQ(escapeLine > 0, c.lost || c.won);
        if (c.lost && c.won) {
            EXPECT_EQ(CountColour(50, 400, 140, 416, lostColour), 0);
        }
        EXPECT_EQ(DayAngle, c.won ? 12.0f : 100.0f);
    }
}

// The won line keeps its "ö" and the font skips it: the line is one character shorter.
TEST_F(HudTest, WonLineSkipsTheUmlaut) {
    Entities->Clear();
    Entities->AddLast(player);
    Cls();
    SeedRnd(5);
    DrawHud();
    const uint32_t colour = ExpectedBanners(5).first;
    // 32 drawn characters of 8 pixels from x 50: nothing of the line from x 306 on.
    EXPECT_GT(CountColour(298, 380, 306, 396, colour), 0);  // the "!"
    EXPECT_EQ(CountColour(306, 380, 330, 396, colour), 0);
}

}  // namespace
