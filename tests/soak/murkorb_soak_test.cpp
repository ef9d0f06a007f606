// The day/night game played for 200,000 ticks on the headless back end from its real start-up
// and assets, in eight runs that CTest can run side by side: level 5 with
// moves, drops, pauses, resumes, new games, level changes, a win and a loss in every round.
// The figures stay as many as the game placed, nothing outlives its place in the object list
// for long, everything is freed at the end, and the heap stays flat.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "murkorb/game_loop.h"
#include "murkorb/globals.h"
#include "murkorb/orb.h"
#include "murkorb/person.h"
#include "murkorb/sparkle.h"
#include "platform/backends/headless/headless.h"
#include "platform/input.h"
#include "soak_support.h"

namespace {

constexpr int kRuns = 8;
constexpr int kTicks = 25'000;  // per run: 200,000 in all
constexpr uint32_t kRoundMillis = 120'000;  // about 3,850 ticks of 31 ms
constexpr uint32_t kMenuFrameMillis = 16;   // the menu reads no clock: its frames take this long
constexpr uint64_t kMillisLimit = uint64_t(kTicks) * 40;
constexpr int kDigitTwo = 50, kDigitFive = 53;

// Walks in every direction, diagonals included, dropping diamonds, from `from` to `to`.
void ScriptWalk(headless::Scenario& scenario, uint32_t from, uint32_t to) {
    for (uint32_t walk = from; walk + 6'000 <= to; walk += 6'000) {
        scenario.Hold(walk, walk + 1'800, Key::D).Hold(walk + 1'500, walk + 3'000, Key::S);
        scenario.Hold(walk + 3'000, walk + 4'800, Key::A).Hold(walk + 4'500, walk + 6'000, Key::W);
        for (uint32_t drop = walk + 350; drop < walk + 6'000; drop += 700) scenario.Press(drop, Key::Space);
    }
}

// One round, starting in the menu at `at`: level 5 and a new game, a pause and a resume, a
// new game at level 2 and another at level 5, then back to the menu; walking in between.
// The keys of the menu come at least a second away from the walking keys.
void ScriptRound(headless::Scenario& scenario, uint32_t at) {
    scenario.Press(at, kDigitFive).Press(at + 100, Key::Enter);
    ScriptWalk(scenario, at + 1'000, at + 39'000);
    scenario.Press(at + 40'000, Key::Escape).Hold(at + 40'300, at + 40'400, Key::Space);  // pause, resume
    ScriptWalk(scenario, at + 41'000, at + 79'000);
    scenario.Press(at + 80'000, Key::Escape).Press(at + 80'200, kDigitTwo).Press(at + 80'400, Key::Enter);
    ScriptWalk(scenario, at + 81'000, at + 91'000);
    scenario.Press(at + 92'000, Key::Escape).Press(at + 92'200, kDigitFive).Press(at + 92'400, Key::Enter);
    ScriptWalk(scenario, at + 93'000, at + kRoundMillis - 1'000);
    scenario.Press(at + kRoundMillis - 500, Key::Escape);
}

Ref<Orb> TheOrb() { return As<Orb>(Entities->First()); }

// Puts the orb beside the player's figure, within its reach, with the diamonds given.
bool MeetTheOrb(int32_t diamonds) {
    const Ref<Orb> orb = TheOrb();
    if (!orb || !CurrentPlayer || CurrentPlayer->kind != KindPlayer) return false;
    CurrentPlayer->diamonds = diamonds;
    orb->x = CurrentPlayer->x + 12;
    orb->y = CurrentPlayer->y;
    return true;
}

// The first game of a round is won as soon as the player's figure can meet the orb; the last
// one is lost that way.
constexpr uint32_t kWinFrom = 1'000, kWinUntil = 40'000, kLossFrom = 93'000;

struct Tally {
    int ticks = 0;
    int menuFrames = 0;
    int wins = 0;
    int losses = 0;              // the orb's touch turned the player's figure
    int murkedByOthers = 0;      // a Murkler's touch turned it
    int figureCountErrors = 0;
    uint64_t lastTickMillis = 0;
    int maxList = 0;
    int maxSparkles = 0;
    size_t lingering = 0;
    std::vector<std::u16string> levels;
    soak::Memory atTenth, atEnd;
    size_t heapAtTenth = 0, heapAtEnd = 0;
};

class MurkorbSoak : public ::testing::TestWithParam<int> {};

TEST_P(MurkorbSoak, TicksStayBoundedAndFreeEverything) {
    soak::TempFolder folder;
    std::filesystem::create_directory("res");
    for (const char* name : {"gfx.png", "tiles.png", "map.txt"}) {
        std::filesystem::copy_file(std::filesystem::path(SOAK_ASSETS_DIR) / "res" / name,
                                   std::filesystem::path("res") / name);
    }
    ResetGame();

    headless::Scenario scenario;
    // The 32-bit clock wraps early in the run; each run starts elsewhere and so seeds differently.
    scenario.startMillis = 0xFFFF0000u + uint32_t(GetParam()) * 7'919u;
    scenario.clockStep = 31;             // every pass of the game loop takes a tick
    scenario.stopAfterMillis = kMillisLimit;
    const int rounds = int(kMillisLimit / kRoundMillis) + 1;
    for (int round = 0; round < rounds; ++round) ScriptRound(scenario, uint32_t(round) * kRoundMillis);

    Tally tally;
    soak::Census census;
    int32_t lastTick = LastTickTime;
    enum class Plan { None, Win, Loss } plan = Plan::None;
    int planRound = -1, wonRound = -1, lostRound = -1;
    Ref<Person> playerBefore;
    scenario.onPresent = [&](int) {
        if (LastTickTime == lastTick) {  // a menu frame
            ++tally.menuFrames;
            headless::AdvanceTo(headless::NowMillis() + kMenuFrameMillis);
            return;
        }
        lastTick = LastTickTime;
        ++tally.ticks;
        tally.lastTickMillis = headless::NowMillis();
        const int round = int(headless::NowMillis() / kRoundMillis);
        const uint32_t inRound = uint32_t(headless::NowMillis() % kRoundMillis);

        // The outcome of the meeting arranged in the previous tick.
        // (The ticker may already show a later event of the same tick.)
        if (plan == Plan::Win && !TheOrb() && GrowthThreshold == 200) {
            ++tally.wins;
            wonRound = planRound;
        }
        if (plan == Plan::Loss && CurrentPlayer->kind == KindMurkler && CurrentPlayer != playerBefore) {
            ++tally.losses;
            lostRound = planRound;
        }
        if (plan == Plan::None && playerBefore && playerBefore->kind == KindPlayer &&
            CurrentPlayer->kind == KindMurkler) {
            ++tally.murkedByOthers;
        }
        plan = Plan::None;
        // A win in the first game of every round, a loss in its last one.
        if (inRound > kWinFrom && inRound < kWinUntil && wonRound != round && MeetTheOrb(100)) plan = Plan::Win;
        if (inRound > kLossFrom && lostRound != round && MeetTheOrb(50)) plan = Plan::Loss;
        if (plan != Plan::None) planRound = round;
        playerBefore = CurrentPlayer;

        int figures = 0, sparkles = 0;
        for (const Ref<Object>& object : *Entities) {
            if (As<Sparkle>(object)) ++sparkles;
            else if (!As<Orb>(object)) ++figures;
        }
        if (figures != PersonCount + MurklerStartCount + 1) ++tally.figureCountErrors;
        tally.maxList = std::max(tally.maxList, Entities->Count());
        tally.maxSparkles = std::max(tally.maxSparkles, sparkles);
        if (tally.levels.empty() || tally.levels.back() != LevelName) tally.levels.push_back(LevelName);

        if (tally.ticks % 16 == 0) {
            census.Observe(*Entities);
            // The orb keeps a Murkler that touched it as its contact until another figure
            // touches it, also once that Murkler has been cured and left the list.
            const Ref<Orb> orb = TheOrb();
            tally.lingering += census.LingeringOutside({Entities.get()}, orb ? orb->contact.get() : nullptr);
        }
        if (tally.ticks % 1024 == 0) census.Alive();  // forgets the freed objects
        if (tally.ticks == kTicks / 10) {
            tally.atTenth = soak::ReadMemory();
            tally.heapAtTenth = soak::LiveHeapBytes();
        }
        if (tally.ticks == kTicks) headless::AdvanceTo(kMillisLimit + 1);  // done: stop the run
    };

    const headless::Result result = headless::Run(scenario, Main);
    tally.atEnd = soak::ReadMemory();
    tally.heapAtEnd = soak::LiveHeapBytes();
    playerBefore.reset();

    EXPECT_EQ(result.exitCode, headless::kStopped);
    EXPECT_EQ(tally.ticks, kTicks);
    EXPECT_EQ(tally.figureCountErrors, 0);
    const int roundsPlayed = int(tally.lastTickMillis / kRoundMillis);  // whole rounds
    EXPECT_GE(roundsPlayed, 2);
    EXPECT_GE(tally.wins, roundsPlayed);
    EXPECT_GE(tally.losses, roundsPlayed);
    EXPECT_GE(tally.levels.size(), size_t(2 * roundsPlayed));  // level 5, level 2, level 5, ...
    // A sparkle's contact may keep a removed figure for a few ticks, never from one census
    // to the next.
    EXPECT_EQ(tally.lingering, 0u);
    // The frame hashes the harness keeps take 8 bytes a frame; the game's own heap stays flat.
    const long heapGrowth = long(tally.heapAtEnd) - long(tally.heapAtTenth);
    EXPECT_LT(heapGrowth, 1024 * 1024) << "the heap grew after the first tenth of the run";

    ResetGame();
    EXPECT_EQ(census.Alive(), 0u) << "game objects outlived the game";

    std::printf("murkorb soak run %d: %d ticks, %d menu frames, %d rounds, %d wins, %d losses,"
                " %d murked by Murklers, largest list %d (%d sparkles), peak RSS %ld kB at a tenth"
                " and %ld kB at the end, live heap %zu bytes at a tenth and %zu at the end\n",
                GetParam(), tally.ticks, tally.menuFrames, roundsPlayed, tally.wins, tally.losses,
                tally.murkedByOthers, tally.maxList, tally.maxSparkles, tally.atTenth.peakKb,
                tally.atEnd.peakKb, tally.heapAtTenth, tally.heapAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Runs, MurkorbSoak, ::testing::Range(0, kRuns));

}  // namespace
