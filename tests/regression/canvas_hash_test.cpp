// A played day/night game (level 5, fixed seed, the player walking, from afternoon into the
// night) and the title menu must present the very frames they presented when the hashes
// below were taken. Speed work on the canvas, the object list or the contact pass must not
// change a single pixel or rule; any change shows here with the first frame it reaches.
//
// The sheets are made here rather than loaded, so that new artwork does not move the hashes,
// and they hold every kind of pixel the blending treats differently: transparent,
// below and above half alpha, opaque, in runs of four and mixed within four.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "murkorb/game_loop.h"
#include "murkorb/globals.h"
#include "murkorb/menu.h"
#include "murkorb/new_game.h"
#include "murkorb/tiles.h"
#include "platform/backends/headless/headless.h"
#include "platform/platform.h"

namespace {

uint32_t Mix(uint32_t value) {
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    return value ^ (value >> 16);
}

// Row bands: the top quarter transparent, the bottom quarter opaque, the middle a mix of
// alpha 0, 0x60, 0x7F, 0x80, 0xC0 and 0xFF pixel by pixel.
uint32_t SheetPixel(int frame, int x, int y, int size) {
    const uint32_t noise = Mix(uint32_t(frame * 4096 + y * 64 + x + 1));
    const uint32_t colour = noise & 0x00FFFFFFu;
    if (y < size / 4) return colour;
    if (y >= size - size / 4) return 0xFF000000u | colour;
    static const uint32_t kAlphas[] = {0x00, 0x60, 0x7F, 0x80, 0xC0, 0xFF, 0xFF, 0xFF};
    return (kAlphas[noise >> 29] << 24) | colour;
}

Ref<TImage> MakeSheet(int size, int frames, bool opaqueFloor) {
    auto sheet = std::make_shared<TImage>();
    sheet->width = sheet->height = size;
    for (int frame = 0; frame < frames; ++frame) {
        std::vector<uint32_t> pixels(size_t(size) * size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                uint32_t pixel = SheetPixel(frame, x, y, size);
                if (opaqueFloor && frame <= 1) pixel |= 0xFF000000u;  // floor and wall tiles are opaque
                pixels[size_t(y) * size + x] = pixel;
            }
        }
        sheet->frames.push_back(std::move(pixels));
    }
    return sheet;
}

// A map with a ring of walls, scattered walls and diamonds, and open floor at the start.
void WriteMapFile() {
    Tiles.Fill(TileFloor);
    for (int x = 0; x <= MapMaxX; ++x) {
        for (int y = 0; y <= MapMaxY; ++y) {
            const uint32_t noise = Mix(uint32_t(x * 1000 + y)) % 100;
            int32_t cell = noise < 10 ? TileWall : noise < 16 ? TileDiamond : TileFloor;
            if (x == 0 || y == 0 || x == MapMaxX || y == MapMaxY) cell = TileWall;
            if (x >= 2 && x <= 9 && y >= 2 && y <= 9) cell = TileFloor;
            Tiles.Set(x, y, cell);
        }
    }
    WriteMap();
}

class CanvasHashTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "canvas_hash_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::create_directory(folder_ / "res");
        std::filesystem::current_path(folder_);
        ResetGame();
        WriteMapFile();
    }
    void TearDown() override {
        ResetGame();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    // The program's start-up with the made sheets.
    static void OpenWorld() {
        Graphics(ScreenWidth, ScreenHeight, 0, 60, 0);
        SpriteImage = MakeSheet(16, 256, false);
        TileImage = MakeSheet(8, 16, true);
        Entities = CreateList();
        Tiles.Fill(TileFloor);
        SetBlend(ALPHABLEND);
    }

    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

struct Checkpoint {
    size_t frame;
    uint64_t hash;
};

// The hash of all frame hashes in order, so that any frame's change shows.
uint64_t HashOfHashes(const std::vector<uint64_t>& hashes) {
    return headless::HashPixels(reinterpret_cast<const uint32_t*>(hashes.data()), hashes.size() * 2);
}

std::string Hex(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

void ExpectFrames(const headless::Result& result, const std::vector<Checkpoint>& checkpoints, uint64_t all) {
    for (const Checkpoint& checkpoint : checkpoints) {
        ASSERT_LT(checkpoint.frame, result.frameHashes.size());
        EXPECT_EQ(Hex(result.frameHashes[checkpoint.frame]), Hex(checkpoint.hash)) << "frame " << checkpoint.frame;
    }
    EXPECT_EQ(Hex(HashOfHashes(result.frameHashes)), Hex(all)) << "all frames";
}

TEST_F(CanvasHashTest, PlayedGameFromAfternoonIntoTheNightPresentsTheSameFrames) {
    headless::Scenario scenario;
    scenario.stopAfterFrames = 500;
    // Walks right and down past walls and diamonds, drops diamonds, then back up and left.
    scenario.Hold(300, 2500, Key::D).Hold(1500, 4000, Key::S).Press(4200, Key::Space).Press(4400, Key::Space);
    scenario.Hold(5000, 7000, Key::W).Hold(6000, 9000, Key::A).Hold(9500, 12000, Key::D).Hold(10000, 11000, Key::S);
    const headless::Result result = headless::Run(scenario, [] {
        OpenWorld();
        SetDifficulty(5);
        SeedRnd(424242);
        NewGame();
        DayAngle = 100.0f;  // bright afternoon; 500 ticks later it is night
        GameLoop();
    });
    ASSERT_EQ(result.frameHashes.size(), 500u);
    ExpectFrames(result,
                 {{0, 0x712c89709adddcb2ull},
                  {100, 0x06add1f398d8f801ull},
                  {200, 0x46ef09b2d54414cdull},
                  {300, 0xbcf5af5c21d3abaaull},
                  {400, 0x680a92aecd324d12ull},
                  {499, 0x9441b785b8145af8ull}},
                 0xed58c9cf78b77563ull);
}

TEST_F(CanvasHashTest, TitleMenuPresentsTheSameFrames) {
    headless::Scenario scenario;
    scenario.stopAfterFrames = 20;
    scenario.Press(10, Key::Digit(3));
    const headless::Result result = headless::Run(scenario, [] {
        OpenWorld();
        NewGame();
        MenuLoop();
    });
    ASSERT_EQ(result.frameHashes.size(), 20u);
    ExpectFrames(result, {{0, 0x87ba48b2ad6b54eaull}, {19, 0xbd99ded924074833ull}}, 0xb706dbcdc0aa1505ull);
}

}  // namespace
