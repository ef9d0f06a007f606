// The difficulty table and the menu's key flows, run as the whole program on the headless
// back end in a folder of its own (plain-colour sheets and a walled, empty map).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "murkorb/game_loop.h"
#include "murkorb/globals.h"
#include "murkorb/menu.h"
#include "murkorb/person.h"
#include "platform/input.h"
#include "screens_fixture.h"

namespace {

namespace fs = std::filesystem;
using screens_test::FrameColour;

struct LevelRow {
    int level;
    std::u16string name;
    int persons, murklers, threshold, greed, fascination, murklerSpeed, personSpeed;
};

const LevelRow kLevels[] = {
    {1, u"Sehr Leicht (sinnlos)", 100, 0, 550, 10, 5, 1, 1},
    {2, u"Leicht", 100, 0, 590, 50, 50, 1, 1},
    {3, u"Normal", 100, 5, 595, 100, 100, 1, 1},
    {4, u"Schwer", 100, 50, 595, 200, 200, 1, 1},
    {5, u"2x MurkSpeed", 100, 60, 599, 300, 300, 2, 1},
};

void ExpectLevel(const LevelRow& row) {
    EXPECT_EQ(LevelName, row.name);
    EXPECT_EQ(PersonCount, row.persons);
    EXPECT_EQ(MurklerStartCount, row.murklers);
    EXPECT_EQ(GrowthThreshold, row.threshold);
    EXPECT_EQ(LevelGrowthThreshold, row.threshold);
    EXPECT_EQ(Greed, row.greed);
    EXPECT_EQ(Fascination, row.fascination);
    EXPECT_EQ(MurklerSpeed, row.murklerSpeed);
    EXPECT_EQ(PersonSpeed, row.personSpeed);
}

TEST(SetDifficultyTest, EachLevelWritesItsRow) {
    ResetGame();
    ExpectLevel(kLevels[2]);  // the start values are level 3
    for (const LevelRow& row : {kLevels[4], kLevels[0], kLevels[3], kLevels[1], kLevels[2]}) {
        SCOPED_TRACE(testing::Message() << "level " << row.level);
        SetDifficulty(row.level);
        ExpectLevel(row);
    }
}

TEST(SetDifficultyTest, OtherValuesChangeNothing) {
    for (int level : {0, 6, -1, 49, 2147483647}) {
        SCOPED_TRACE(testing::Message() << "value " << level);
        ResetGame();
        SetDifficulty(2);
        SetDifficulty(level);
        ExpectLevel(kLevels[1]);
    }
    ResetGame();
}

// The objects of the list that are figures (sparkles aside).
int CountFigures() {
    int figures = 0;
    for (const Ref<Object>& object : *Entities) figures += As<Person>(object) != nullptr;
    return figures;
}


// What one presented frame showed, and the state behind it.
struct Seen {
    bool menu;  // the settings lines of the menu are on it
    float dayAngle;
    const Person* player;
    int32_t diamonds;
    int32_t playerX, playerY;
    int32_t tileBehind;  // the tile below the figure, where a drop facing up lands
    int32_t running;
    std::u16string level;
};

class MenuFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "murkorb-menu-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fs::create_directory(folder_ / "res");
        WriteSheet(folder_ / "res" / "gfx.png", 16, 16);
        WriteSheet(folder_ / "res" / "tiles.png", 8, 4);
        WriteWalledMap(folder_ / "res" / "map.txt");
        fs::current_path(folder_);
        ResetGame();
    }
    void TearDown() override {
        ResetGame();
        fs::current_path(home_);
        fs::remove_all(folder_);
    }

    // A sheet of cells x cells squares of the given size, cell n in FrameColour(n).
    static void WriteSheet(const fs::path& path, int cellSize, int cells) {
        const int side = cellSize * cells;
        std::vector<uint32_t> pixels(size_t(side) * side);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                pixels[size_t(y) * side + x] = FrameColour((y / cellSize) * cells + x / cellSize);
            }
        }
        ASSERT_TRUE(SavePng(path.string(), side, side, pixels.data()));
    }
    // Walls around an empty floor: no diamonds anywhere.
    static void WriteWalledMap(const fs::path& path) {
        std::ofstream map(path, std::ios::binary);
        for (int row = 0; row <= MapMaxY; ++row) {
            for (int column = 0; column <= MapMaxX; ++column) {
                const bool edge = row == 0 || row == MapMaxY || column == 0 || column == MapMaxX;
                map << (edge ? '1' : '0');
            }
            map << "\r\n";
        }
    }

    static bool ShowsMenuSettings() {
        // The settings lines are drawn in white; nothing of the world is pure white.
        const uint32_t* pixels = CanvasPixels();
        for (int y = 220; y < 236; ++y) {
            for (int x = 100; x < 420; ++x) {
                if (pixels[size_t(y) * CanvasWidth() + x] == 0xFFFFFFFFu) return true;
            }
        }
        return false;
    }

    // Runs the program on the script; every presented frame takes 4 ms of virtual time.
    headless::Result RunProgram(headless::Scenario scenario, uint64_t stopAfter = 20000) {
        seen.clear();
        scenario.stopAfterMillis = stopAfter;
        scenario.onPresent = [this](int) {
            const Person* player = CurrentPlayer.get();
            seen.push_back({ShowsMenuSettings(), DayAngle, player, CurrentPlayer->diamonds,
                            CurrentPlayer->x, CurrentPlayer->y,
                            Tiles.At(CurrentPlayer->x / 8, (CurrentPlayer->y + 8) / 8), GameRunning,
                            LevelName});
            headless::AdvanceTo(headless::NowMillis() + 4);
        };
        return headless::Run(scenario, Main);
    }

    int TickFrames() const {
        int ticks = 0;
        for (const Seen& s : seen) ticks += !s.menu;
        return ticks;
    }

    std::vector<Seen> seen;

private:
    fs::path home_;
    fs::path folder_;
};

TEST_F(MenuFlowTest, EscapeBeforeTheFirstPassEndsAtOnce) {
    headless::Scenario scenario;
    scenario.Press(0, Key::Escape);
    const headless::Result result = RunProgram(scenario);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.frameHashes.empty());
}

TEST_F(MenuFlowTest, EnterPlaysEscapePausesEscapeAgainEnds) {
    headless::Scenario scenario;
    scenario.Press(50, Key::Enter).Press(500, Key::Escape).Press(800, Key::Escape);
    const headless::Result result = RunProgram(scenario);
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.front().menu);
    EXPECT_EQ(seen.front().running, 0);
    EXPECT_GE(TickFrames(), 10);  // about 450 ms of play at one tick per 31 ms or more
    EXPECT_TRUE(seen.back().menu);
    EXPECT_EQ(seen.back().running, 1);  // paused, not abandoned
    EXPECT_EQ(GameRunning, 1);
}

TEST_F(MenuFlowTest, SpaceWithoutAGameDoesNothing) {
    headless::Scenario scenario;
    scenario.Hold(50, 300, Key::Space).Press(400, Key::Escape);
    const headless::Result result = RunProgram(scenario);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(TickFrames(), 0);
    EXPECT_EQ(GameRunning, 0);
}

// Digits pressed in play act when play returns to the menu: the paused game is abandoned,
// and of two digits the higher decides.
TEST_F(MenuFlowTest, DigitDuringPlayAbandonsTheGameOnReturn) {
    headless::Scenario scenario;
    scenario.Press(50, Key::Enter).Press(300, Key::Digit(4)).Press(300, Key::Digit(2)).Press(500, Key::Escape);
    RunProgram(scenario, 700);
    ASSERT_FALSE(seen.empty());
    bool played = false;
    for (const Seen& s : seen) {
        if (s.menu) continue;
        played = true;
        EXPECT_EQ(s.level, u"Normal");  // nothing changes in play
        EXPECT_EQ(s.running, 1);
    }
    EXPECT_TRUE(played);
    EXPECT_TRUE(seen.back().menu);
    EXPECT_EQ(GameRunning, 0);
    EXPECT_EQ(LevelName, u"Schwer");
    EXPECT_EQ(MurklerStartCount, 50);
    // The abandoned world is still the level-3 world.
    EXPECT_EQ(CountFigures(), 1 + 100 + 5 + 1);
}

// A level chosen in the menu is the level of the next game, its growth threshold included.
TEST_F(MenuFlowTest, DigitThenEnterPlaysTheChosenLevel) {
    headless::Scenario scenario;
    scenario.Press(50, Key::Digit(5)).Press(150, Key::Enter);
    RunProgram(scenario, 400);
    EXPECT_EQ(GameRunning, 1);
    EXPECT_EQ(LevelName, u"2x MurkSpeed");
    EXPECT_EQ(GrowthThreshold, 599);
    EXPECT_EQ(CountFigures(), 1 + 100 + 60 + 1);
}

// The Space press that resumes the game is still counted for the player's figure, which
// drops a diamond behind itself on the first tick of play.
TEST_F(MenuFlowTest, SpaceResumeDropsADiamondOnTheFirstTick) {
    SetDifficulty(1);  // no Murklers
    headless::Scenario scenario;
    scenario.Press(50, Key::Enter).Hold(100, 200, Key::W).Press(400, Key::Escape).Press(600, Key::Space);
    scenario.Press(900, Key::Escape).Press(1100, Key::Escape);
    const headless::Result result = RunProgram(scenario);
    EXPECT_EQ(result.exitCode, 0);

    // The first tick frame after the pause.
    size_t resumed = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
        if (!seen[i].menu && seen[i - 1].menu && seen[i - 1].running == 1) {
            resumed = i;
            break;
        }
    }
    ASSERT_GT(resumed, 0u);
    EXPECT_EQ(seen[resumed - 1].diamonds, 20);
    EXPECT_EQ(seen[resumed - 1].tileBehind, TileFloor);
    const Seen& first = seen[resumed];
    EXPECT_LT(first.playerY, 40);  // W moved the figure up: it faces up
    EXPECT_EQ(first.diamonds, 20 - 1);
    EXPECT_EQ(first.tileBehind, TileDiamond);
}

// Enter still held when play returns starts another game in the next pass: the menu asks
// whether it is held, not whether it was pressed again.
TEST_F(MenuFlowTest, EnterHeldOnReturnStartsAnotherGame) {
    SetDifficulty(1);
    headless::Scenario scenario;
    scenario.Hold(50, 700, Key::Enter).Press(500, Key::Escape);
    scenario.Press(900, Key::Escape).Press(1100, Key::Escape);
    const headless::Result result = RunProgram(scenario);
    EXPECT_EQ(result.exitCode, 0);
    std::set<const Person*> players;
    for (const Seen& s : seen) {
        if (!s.menu) players.insert(s.player);
    }
    EXPECT_EQ(players.size(), 2u);
}

}  // namespace
