// Whole runs on the headless back end: start-up, the tick timing of the game loop, Escape,
// and played worlds (the grid bounds, a Murkler's touch and a win).
#include <fstream>

#include "murkorb/game_loop.h"
#include "murkorb/new_game.h"
#include "murkorb/tiles.h"
#include "platform/input.h"
#include "world_fixture.h"

namespace world_test {
namespace {

// Start-up as the program body does it, with the in-memory sheets and no menu.
void OpenWorld() {
    Graphics(ScreenWidth, ScreenHeight, 0, 60, 0);
    SpriteImage = MakeSheet(16, 256);
    TileImage = MakeSheet(8, 16);
    Entities = CreateList();
    SetBlend(ALPHABLEND);
}

// Floor inside a ring of walls, with a room of tiles 1 to 11 walled off in the top-left
// corner when asked, written as the map file of the working folder.
void WriteTestMap(bool room) {
    Tiles.Fill(TileFloor);
    for (int i = 0; i <= MapMaxX; ++i) {
        Tiles.cells[i][0] = Tiles.cells[i][MapMaxY] = TileWall;
        Tiles.cells[0][i] = Tiles.cells[MapMaxX][i] = TileWall;
    }
    if (room) {
        for (int i = 0; i <= 12; ++i) Tiles.cells[12][i] = Tiles.cells[i][12] = TileWall;
    }
    WriteMap();
}

// A map with scattered walls and diamonds, in a fixed pattern.
void WriteBusyMap() {
    WriteTestMap(false);
    for (int x = 1; x < MapMaxX; ++x) {
        for (int y = 1; y < MapMaxY; ++y) {
            const int h = (x * 7919 + y * 104729) % 97;
            if (h < 12) Tiles.cells[x][y] = TileWall;
            else if (h < 16) Tiles.cells[x][y] = TileDiamond;
        }
    }
    for (int x = 3; x <= 8; ++x)
        for (int y = 3; y <= 8; ++y) Tiles.cells[x][y] = TileFloor;  // around the player's start
    WriteMap();
}

class GameLoopTest : public WorldTest {
protected:
    TempFolder folder;
    void SetUp() override {
        WorldTest::SetUp();
        WriteTestMap(false);
        PersonCount = 0;
        MurklerStartCount = 0;
    }
};

TEST_F(GameLoopTest, TicksComeEvery31MillisecondsAcrossTheClocksWrap) {
    for (uint32_t start : {0u, 0x7FFFFFE0u, 0xFFFFFFA0u}) {
        SCOPED_TRACE(start);
        std::vector<uint32_t> tickReadings;
        headless::Scenario scenario;
        scenario.startMillis = start;
        scenario.stopAfterFrames = 8;
        scenario.onPresent = [&](int) { tickReadings.push_back(uint32_t(NowTime)); };
        const headless::Result result = headless::Run(scenario, [start] {
            OpenWorld();
            NewGame();
            LastTickTime = int32_t(start);
            GameLoop();
        });
        EXPECT_EQ(result.exitCode, headless::kStopped);
        ASSERT_EQ(tickReadings.size(), 8u);
        for (size_t i = 0; i < tickReadings.size(); ++i) {
            EXPECT_EQ(tickReadings[i], uint32_t(start + 31 * (i + 1))) << i;
        }
        EXPECT_EQ(uint32_t(LastTickTime), tickReadings.back());
    }
}

TEST_F(GameLoopTest, EscapeReturnsAndAResumeTakesOneTickThenPacesWithoutCatchingUp) {
    std::vector<uint32_t> tickReadings;
    headless::Scenario scenario;
    scenario.startMillis = 1000;
    scenario.Press(100, Key::Escape).Press(5200, Key::Escape);
    scenario.onPresent = [&](int) { tickReadings.push_back(uint32_t(NowTime)); };
    std::vector<size_t> ticksAtReturn;
    const headless::Result result = headless::Run(scenario, [&] {
        OpenWorld();
        NewGame();
        GameLoop();  // LastTickTime is 0: the first pass ticks at once
        ticksAtReturn.push_back(tickReadings.size());
        headless::AdvanceTo(5000);  // a long stay elsewhere
        GameLoop();
        ticksAtReturn.push_back(tickReadings.size());
    });
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_EQ(ticksAtReturn.size(), 2u);
    // 1000, 1031, 1062, 1093 before the press at 100 ms.
    EXPECT_EQ(ticksAtReturn[0], 4u);
    EXPECT_EQ(tickReadings[0], 1000u);
    EXPECT_EQ(tickReadings[3], 1093u);
    // The resume ticks on its first pass, then every 31 ms until the press at 5200 ms.
    ASSERT_GT(tickReadings.size(), 5u);
    EXPECT_EQ(tickReadings[4], 6000u);
    for (size_t i = 5; i < tickReadings.size(); ++i) EXPECT_EQ(tickReadings[i] - tickReadings[i - 1], 31u);
    EXPECT_EQ(ticksAtReturn[1], 4u + 1u + (200u / 31u));
}

TEST_F(GameLoopTest, EscapeIsTestedBeforeAndAfterTheClockReading) {
    // Ticks are due at the readings 31, 62, ...; the clock advances 1 ms per reading.
    struct Case {
        uint32_t pressAt;
        size_t frames;
    };
    for (const Case& c : {Case{0, 0}, Case{31, 0}, Case{32, 0}, Case{33, 1}}) {
        headless::Scenario scenario;
        scenario.Press(c.pressAt, Key::Escape);
        const headless::Result result = headless::Run(scenario, [] {
            OpenWorld();
            NewGame();
            LastTickTime = 0;
            GameLoop();
        });
        EXPECT_EQ(result.exitCode, 0) << c.pressAt;
        EXPECT_EQ(result.frameHashes.size(), c.frames) << c.pressAt;
    }
}

TEST_F(GameLoopTest, HundredsOfTicksKeepEveryWalkingFigureOnTheMapOffTheWalls) {
    WriteBusyMap();
    PersonCount = 100;
    MurklerStartCount = 60;
    MurklerSpeed = 2;
    Fascination = 300;
    headless::Scenario scenario;
    scenario.stopAfterFrames = 400;
    scenario.Hold(100, 2000, Key::D).Hold(1500, 4000, Key::S).Hold(4000, 6000, Key::A).Hold(6000, 9000, Key::W);
    for (uint32_t t = 200; t < 12000; t += 450) scenario.Press(t, Key::Space);
    int checkedFrames = 0;
    int badFigures = 0;
    scenario.onPresent = [&](int) {
        ++checkedFrames;
        for (const Ref<Object>& object : *Entities) {
            auto figure = As<Person>(object);
            if (!figure || figure->kind == KindOrb) continue;
            const int column = figure->x / 8, row = figure->y / 8;
            const bool inside = figure->x >= 0 && figure->y >= 0 && column <= MapMaxX && row <= MapMaxY;
            if (!inside || Tiles.At(column, row) == TileWall) ++badFigures;
        }
    };
    const headless::Result result = headless::Run(scenario, [] {
        OpenWorld();
        SeedRnd(4242);
        NewGame();
        GameLoop();
    });
    EXPECT_EQ(result.exitCode, headless::kStopped);
    EXPECT_EQ(checkedFrames, 400);
    EXPECT_EQ(badFigures, 0);
}

TEST_F(GameLoopTest, SameSeedAndKeysGiveTheSameFrames) {
    WriteBusyMap();
    auto run = [] {
        ResetGame();  // the clock of the last tick and the day count as at start-up
        headless::Scenario scenario;
        scenario.stopAfterFrames = 60;
        scenario.Hold(50, 900, Key::D).Press(1000, Key::Space);
        return headless::Run(scenario, [] {
            OpenWorld();
            SeedRnd(99);
            NewGame();
            GameLoop();
        });
    };
    const headless::Result first = run();
    const headless::Result second = run();
    EXPECT_EQ(first.frameHashes, second.frameHashes);
    EXPECT_EQ(first.frameHashes.size(), 60u);
}

TEST_F(GameLoopTest, MurklersTouchTurnsThePlayerIntoAMurklerThatTheCameraFollows) {
    WriteTestMap(true);
    headless::Scenario scenario;
    scenario.stopAfterFrames = 120;
    std::vector<int32_t> cameraX;
    int edgeMismatches = 0;
    scenario.onPresent = [&](int) {
        // The map's left edge, the wall of column 0, lies at window x 300 - camera x.
        const int32_t cx = CurrentPlayer->x;
        cameraX.push_back(cx);
        const int edge = ScreenWidth / 2 - cx;
        if (PixelAt(edge - 1, 300) != 0xFF000000u || PixelAt(edge, 300) == 0xFF000000u) ++edgeMismatches;
    };
    Ref<Player> player;
    headless::Run(scenario, [&player] {
        OpenWorld();
        SeedRnd(5);
        NewGame();
        auto orb = As<Orb>(Entities->First());
        orb->x = orb->y = 804;  // out of the room
        player = As<Player>(CurrentPlayer);
        player->diamonds = 1;
        auto murkler = std::make_shared<Murkler>();
        murkler->x = 44;
        murkler->y = 40;
        Entities->AddLast(murkler);
        GameLoop();
    });
    auto replacement = As<Murkler>(CurrentPlayer);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(Entities->Remove(player.get()), false);  // the player's figure left the list
    EXPECT_EQ(edgeMismatches, 0);
    ASSERT_EQ(cameraX.size(), 120u);
    EXPECT_NE(std::adjacent_find(cameraX.begin(), cameraX.end(), std::not_equal_to<>()), cameraX.end());
    EXPECT_EQ(MurklerCount, 2);
    EXPECT_EQ(TickerText, u"You are Murked!");
}

TEST_F(GameLoopTest, PlayerWith100DiamondsTouchingTheOrbWins) {
    headless::Scenario scenario;
    scenario.stopAfterFrames = 3;
    int32_t speedInWinningTick = 0;
    bool wonInFirstTick = false;
    scenario.onPresent = [&](int frame) {
        if (frame != 0) return;
        speedInWinningTick = CurrentPlayer->speed;
        wonInFirstTick = !As<Orb>(Entities->First());
    };
    headless::Run(scenario, [] {
        OpenWorld();
        SeedRnd(8);
        NewGame();
        auto orb = As<Orb>(Entities->First());
        orb->x = 52;  // 12 pixels right of the player's figure: within the orb's reach
        orb->y = 40;
        CurrentPlayer->diamonds = 100;
        GameLoop();
    });
    EXPECT_TRUE(wonInFirstTick);
    EXPECT_EQ(speedInWinningTick, 1);
    // Only the player's figure is left, besides sparkles of growing diamonds.
    EXPECT_NE(As<Player>(Entities->First()), nullptr);
    for (const Ref<Object>& object : ListObjects()) {
        if (object != Entities->First()) {
            EXPECT_NE(As<Sparkle>(object), nullptr);
        }
    }
    EXPECT_EQ(TickerText, u"Murkorb vernichtet!");
    for (auto [column, row] : {std::pair{2, 5}, {8, 5}, {5, 2}, {5, 8}}) {
        EXPECT_EQ(Tiles.cells[column][row], TileDiamond) << column << "," << row;
    }
    EXPECT_EQ(GrowthThreshold, 200);
}

// Writes the two sheets as PNG files: cell counts as the program asks for them, or fewer.
void WriteSheets(bool sprites, bool tiles, int tileCells = 16) {
    if (sprites) {
        std::vector<uint32_t> pixels(256 * 256, 0xFF2040C0u);
        ASSERT_TRUE(SavePng("res/gfx.png", 256, 256, pixels.data()));
    }
    if (tiles) {
        std::vector<uint32_t> pixels(size_t(tileCells) * 64, 0xFF2040C0u);
        ASSERT_TRUE(SavePng("res/tiles.png", tileCells * 8, 8, pixels.data()));
    }
}

class StartUpTest : public WorldTest {
protected:
    TempFolder folder;
};

TEST_F(StartUpTest, MissingOrShortFilesStopWithAMessageNamingTheFile) {
    struct Case {
        const char* name;
        bool sprites, tiles;
        int tileCells;
        bool map;
        const char* named;  // in the message; empty for a good start
    };
    const Case cases[] = {
        {"nothing there", false, false, 16, false, "res/gfx.png"},
        {"no tile sheet", true, false, 16, true, "res/tiles.png"},
        {"tile sheet with too few cells", true, true, 15, true, "res/tiles.png"},
        {"no map", true, true, 16, false, "res/map.txt"},
        {"everything there", true, true, 16, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all("res");
        std::filesystem::create_directory("res");
        WriteSheets(c.sprites, c.tiles, c.tileCells);
        if (c.map) WriteTestMap(false);
        headless::Scenario scenario;
        scenario.Press(0, Key::Escape);  // leaves the menu at once
        testing::internal::CaptureStderr();
        const headless::Result result = headless::Run(scenario, Main);
        const std::string message = testing::internal::GetCapturedStderr();
        if (*c.named) {
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
        } else {
            EXPECT_EQ(result.exitCode, 0);
            EXPECT_EQ(message, "");
            EXPECT_EQ(Entities->Count(), 1 + 100 + 5 + 1);  // the first world at level 3
        }
        ResetGame();
    }
}

}  // namespace
}  // namespace world_test
