// Maps that are not what the generator writes, read as their format says and played: no
// outer ring of walls (figures walk onto the edge tiles; reads beyond the grid give a wall,
// so no figure gets further than the edge tile), random bytes, a few short lines; and a map
// with an enormous line, read without holding it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "../soak/soak_support.h"
#include "murkorb/game_loop.h"
#include "murkorb/globals.h"
#include "murkorb/person.h"
#include "murkorb/tiles.h"
#include "peak_memory.h"
#include "platform/backends/headless/headless.h"
#include "platform/input.h"

namespace {

constexpr int kTicks = 1'500;
// A figure's pixel position stays inside the grid's edge tiles: -7 to 201 * 8 - 1.
constexpr int32_t kLowest = -7, kHighest = (MapMaxX + 1) * 8 - 1;

std::string RandomBytes(size_t count) {
    std::mt19937 generator(201);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = char(generator() & 0xFF);
    return bytes;
}

TEST(OddMaps, PlayWithoutLeavingTheGrid) {
    std::string unknownValues;  // cells of values the game gives no meaning, between floor
    for (int i = 0; i < 201 * 202; ++i) unknownValues += "03040506070809"[i % 14];
    struct Case {
        const char* name;
        std::string map;
    };
    const Case cases[] = {
        {"empty file: all floor", ""},
        {"three short lines", "0000\r\n0\n00000000000000000000"},
        {"random bytes", RandomBytes(40'602)},
        {"digits 3 to 9 between floor, no line ends", unknownValues},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        soak::TempFolder folder;
        std::filesystem::create_directory("res");
        for (const char* name : {"gfx.png", "tiles.png"}) {
            std::filesystem::copy_file(std::filesystem::path(ASSETS_DIR) / "res" / name,
                                       std::filesystem::path("res") / name);
        }
        std::ofstream("res/map.txt", std::ios::binary) << c.map;
        ResetGame();

        headless::Scenario scenario;
        scenario.clockStep = 31;  // every pass of the game loop takes a tick
        scenario.Press(0, Key::Digit(5)).Press(100, Key::Enter);
        scenario.Hold(200, 15'000, Key::W).Hold(200, 15'000, Key::A);      // to the top-left corner
        scenario.Hold(15'000, 30'000, Key::S).Hold(15'000, 30'000, Key::D);
        scenario.Hold(30'000, 50'000, Key::W).Hold(30'000, 50'000, Key::A);
        int ticks = 0, outside = 0, onEdge = 0;
        int32_t lastTick = LastTickTime;
        scenario.onPresent = [&](int) {
            if (LastTickTime == lastTick) {  // a menu frame: the menu reads no clock
                headless::AdvanceTo(headless::NowMillis() + 16);
                return;
            }
            lastTick = LastTickTime;
            for (const Ref<Object>& object : *Entities) {
                const auto figure = As<Person>(object);
                if (!figure) continue;
                if (figure->x < kLowest || figure->x > kHighest || figure->y < kLowest || figure->y > kHighest) {
                    ++outside;
                }
                if (figure->x < 8 || figure->y < 8) ++onEdge;
            }
            if (++ticks == kTicks) headless::AdvanceTo(60'000);
        };
        scenario.stopAfterMillis = 59'000;
        const headless::Result result = headless::Run(scenario, Main);
        EXPECT_EQ(result.exitCode, headless::kStopped);
        EXPECT_EQ(ticks, kTicks);
        EXPECT_EQ(outside, 0);
        EXPECT_GT(onEdge, 0);
        ResetGame();
    }
}

// Only a line's first 201 characters are cells: a line of 64 MiB costs no memory of its size
// (held whole, it took more than three times that), and the next line is still the next row.
TEST(OddMaps, AnEnormousLineIsReadWithoutHoldingIt) {
    soak::TempFolder folder;
    std::filesystem::create_directory("res");
    {
        std::ofstream map("res/map.txt", std::ios::binary);
        map << '1' << std::string(64 << 20, '7') << "\n2";
    }
    ResetGame();
    if (!ResetPeakMemory()) GTEST_SKIP() << "the peak resident memory cannot be reset here";
    const uint64_t before = StatusBytes("VmRSS");
    ReadMap();
    const double growthMiB = double(StatusBytes("VmHWM") - before) / (1 << 20);
    std::printf("reading the map grew the peak resident memory by %.1f MiB\n", growthMiB);
    EXPECT_LT(growthMiB, 8.0);
    EXPECT_EQ(Tiles.At(0, 0), 1);
    EXPECT_EQ(Tiles.At(MapMaxX, 0), 7);
    EXPECT_EQ(Tiles.At(0, 1), 2);
    EXPECT_EQ(Tiles.At(1, 1), 0);
    ResetGame();
}

}  // namespace
