// The pictures load with the cells the programs ask for and hold what the programs draw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/image.h"

namespace {

// Every asset path below is built from this compile-time folder.
const std::string kDir = ASSET_DIR;

// One sheet as the programs load it: file under kDir, cell size in pixels, and the number of cells
// requested.
struct SheetCase {
    const char* name;
    const char* file;
    int cellWidth, cellHeight, cells;
};

class PictureLoad : public ::testing::TestWithParam<SheetCase> {};

TEST_P(PictureLoad, GivesEveryCellAndNoMore) {
    const SheetCase& c = GetParam();
    const Ref<TImage> image = LoadAnimImage(kDir + "/" + c.file, c.cellWidth, c.cellHeight, 0, c.cells);
    ASSERT_TRUE(image) << c.file << ": " << LastImageError();
    EXPECT_EQ(image->width, c.cellWidth);
    EXPECT_EQ(image->height, c.cellHeight);
    // Each frame holds one 32-bit pixel per cell pixel, for example 16 * 16 = 256 for a sprite
    // cell.
    ASSERT_EQ(image->frames.size(), static_cast<size_t>(c.cells));
    for (const auto& frame : image->frames)
        EXPECT_EQ(frame.size(), static_cast<size_t>(c.cellWidth * c.cellHeight));
    // Together with the size check above, this pins the count exactly: c.cells cells load, c.cells
    // + 1 do not.
    EXPECT_FALSE(LoadAnimImage(kDir + "/" + c.file, c.cellWidth, c.cellHeight, 0, c.cells + 1))
        << c.file << " has more cells than the programs ask for";
}

INSTANTIATE_TEST_SUITE_P(Sheets, PictureLoad,
                         ::testing::Values(SheetCase{"Sprites", "res/gfx.png", 16, 16, 256},
                                           SheetCase{"Tiles", "res/tiles.png", 8, 8, 16},
                                           SheetCase{"PowerUp", "powerup.png", 30, 30, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PowerUpPicture, LoadsAsOnePictureOfThirtyPixels) {
    const Ref<TImage> image = LoadImage(kDir + "/powerup.png");
    ASSERT_TRUE(image) << LastImageError();
    EXPECT_EQ(image->width, 30);
    EXPECT_EQ(image->height, 30);
    ASSERT_EQ(image->frames.size(), 1u);
}

// Loaded with the default flags, pure black and see-through pixels have alpha 0.
bool Shown(uint32_t argb) { return (argb >> 24) != 0; }

// Counts pixels with a nonzero alpha byte; a 16 x 16 cell gives 0 to 256.
int ShownCount(const std::vector<uint32_t>& frame) {
    int count = 0;
    for (uint32_t p : frame) count += Shown(p);
    return count;
}

class Sheets : public ::testing::Test {
protected:
    // Both sheets load once for the whole suite and are shared by its tests, which only read them.
    static void SetUpTestSuite() {
        sprites_ = LoadAnimImage(kDir + "/res/gfx.png", 16, 16, 0, 256);
        tiles_ = LoadAnimImage(kDir + "/res/tiles.png", 8, 8, 0, 16);
    }
    static void TearDownTestSuite() {
        sprites_ = nullptr;
        tiles_ = nullptr;
    }
    // A failed load fails each test here instead of letting it dereference an empty reference.
    void SetUp() override {
        ASSERT_TRUE(sprites_);
        ASSERT_TRUE(tiles_);
    }
    static Ref<TImage> sprites_, tiles_;
};
Ref<TImage> Sheets::sprites_, Sheets::tiles_;

TEST_F(Sheets, FloorTileCoversItsCellWithoutPureBlack) {
    // Every pixel of tile frame 0 must be fully opaque and not pure black.
    for (uint32_t p : tiles_->frames[0]) {
        EXPECT_EQ(p >> 24, 255u) << "floor pixel not opaque";
        EXPECT_NE(p & 0xFFFFFF, 0u) << "pure black would let the background through";
    }
}

TEST_F(Sheets, DiamondIsAGemOnATransparentCell) {
    // Between 17 and 63 of the cell's 64 pixels must show: enough to be seen, yet leaving part of
    // the cell transparent.
    const int shown = ShownCount(tiles_->frames[2]);
    EXPECT_GT(shown, 16);
    EXPECT_LT(shown, 64) << "the diamond is drawn over figures and must not hide its cell";
}

TEST_F(Sheets, WallTileIsDrawn) { EXPECT_GT(ShownCount(tiles_->frames[1]), 48); }

TEST_F(Sheets, EveryAnimationFrameShowsSomething) {
    for (int frame = 0; frame < 40; ++frame) {
        if (frame == 24) continue;  // the sparkle's first frame is never shown
        EXPECT_GT(ShownCount(sprites_->frames[frame]), 0) << "frame " << frame << " is empty";
    }
}

TEST_F(Sheets, SkyBarCellsAreOpaqueSky) {
    for (int frame = 239; frame <= 255; ++frame)
        EXPECT_EQ(ShownCount(sprites_->frames[frame]), 16 * 16)
            << "sky frame " << frame << " has a transparent or black pixel";
}

double Brightness(const std::vector<uint32_t>& frame) {
    double sum = 0;
    // Sums the red, green and blue bytes; dividing by three per pixel gives a mean from 0 to 255,
    // for example 255 for pure white.
    for (uint32_t p : frame) sum += (p >> 16 & 255) + (p >> 8 & 255) + (p & 255);
    return sum / (3.0 * frame.size());
}

// One cell per 15 degrees: 239 dawn, 241 to 247 day, 250 dusk, 252 to 254 deep night.
TEST_F(Sheets, SkyBarRunsFromDawnThroughNoonToNight) {
    const auto& f = sprites_->frames;
    for (int day = 241; day <= 247; ++day) {
        EXPECT_GT(Brightness(f[day]), Brightness(f[239])) << "day frame " << day;
        EXPECT_GT(Brightness(f[day]), Brightness(f[250])) << "day frame " << day;
    }
    // Night must be under half the brightness of both dawn and dusk, not merely darker.
    for (int night = 252; night <= 254; ++night) {
        EXPECT_LT(Brightness(f[night]), Brightness(f[239]) / 2) << "night frame " << night;
        EXPECT_LT(Brightness(f[night]), Brightness(f[250]) / 2) << "night frame " << night;
    }
    // Pixel 15 * 16 + 8 = 248 is the middle of the bottom row of a 16 x 16 cell; its red byte must
    // exceed its blue.
    const uint32_t dawnHorizon = f[239][15 * 16 + 8];
    EXPECT_GT(dawnHorizon >> 16 & 255, dawnHorizon & 255) << "dawn glows warm at the horizon";
}

struct Colour {
    double r = 0, g = 0, b = 0;
};

Colour MeanColour(const Ref<TImage>& sheet, int first, int count) {
    Colour sum;
    int n = 0;
    // Only shown pixels count, so the colour of transparent pixels does not affect the mean.
    for (int f = first; f < first + count; ++f)
        for (uint32_t p : sheet->frames[f])
            if (Shown(p)) {
                sum.r += p >> 16 & 255;
                sum.g += p >> 8 & 255;
                sum.b += p & 255;
                ++n;
            }
    // With no shown pixel the sums stay zero, and black is returned instead of dividing by zero.
    if (n > 0) sum = Colour{sum.r / n, sum.g / n, sum.b / n};
    return sum;
}

double Distance(Colour a, Colour b) {
    // Straight-line distance in RGB space; the colour test below requires more than 40 between
    // each pair.
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// At night only the blue channel survives the tint: figures need blue to stay visible.
TEST_F(Sheets, FiguresKeepBlueForTheNight) {
    struct Row {
        const char* kind;
        int first;
    };
    // Each kind owns eight consecutive frames from first; the mean blue of their shown pixels must
    // reach 60 of 255.
    for (const Row& row : {Row{"person", 0}, Row{"player", 8}, Row{"Murkler", 16}, Row{"Murkorb", 32}})
        EXPECT_GE(MeanColour(sprites_, row.first, 8).b, 60.0) << row.kind << " turns black at night";
}

TEST_F(Sheets, PersonsPlayerAndMurklersDifferInColour) {
    const Colour person = MeanColour(sprites_, 0, 8);
    const Colour player = MeanColour(sprites_, 8, 8);
    const Colour murkler = MeanColour(sprites_, 16, 8);
    EXPECT_GT(Distance(person, player), 40.0);
    EXPECT_GT(Distance(person, murkler), 40.0);
    EXPECT_GT(Distance(player, murkler), 40.0);
}

}  // namespace
