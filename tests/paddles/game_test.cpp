// Whole runs of the program on the headless back end: the question, play, Escape and the end.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "fixture.h"
#include "platform/input.h"

namespace paddles_test {
namespace {

// The two prompt lines GameMain draws at (5,5) and (5,20); the prompt test rebuilds them with
// TextFrame and compares pixels.
const std::u16string kPromptComputer = u"Wenn du gegen den Computer spielen willst, dann druecke 1";
const std::u16string kPromptPerson =
    u"Wenn du gegen einen anderen Menschen spielen willst, dann druecke nicht 1";

// Each answer queues input at 100 ms; computer is the isKi value Player1 should end with.
struct AnswerCase {
    const char* name;
    std::function<void(headless::Scenario&)> answer;
    uint8_t computer;
};

// Only a typed '1' picks the computer, whatever key code comes with it: a Down code paired with a
// different typed character gives 0, as do keys that type nothing and Escape.
TEST_F(PaddlesRun, OnlyTheTypedOneChoosesTheComputer) {
    const AnswerCase cases[] = {
        {"typed 1", [](headless::Scenario& s) { s.TypeChar(100, '1'); }, 1},
        {"typed 1 without its key code", [](headless::Scenario& s) {
             s.events.push_back({headless::KeyEvent::Down, 100, 97});
             s.events.push_back({headless::KeyEvent::Type, 100, '1'});
         }, 1},
        {"typed a", [](headless::Scenario& s) { s.TypeChar(100, 'a'); }, 0},
        {"typed 2", [](headless::Scenario& s) { s.TypeChar(100, '2'); }, 0},
        {"key code 49 typing another character", [](headless::Scenario& s) {
             s.events.push_back({headless::KeyEvent::Down, 100, 49});
             s.events.push_back({headless::KeyEvent::Type, 100, '!'});
         }, 0},
        {"a key that types nothing", [](headless::Scenario& s) { s.Press(100, Key::Up); }, 0},
        {"Escape", [](headless::Scenario& s) { s.Press(100, Key::Escape); }, 0},
    };
    for (const AnswerCase& c : cases) {
        headless::Scenario scenario;
        c.answer(scenario);
        // Ten frames end the run with kStopped, so the state after the choice can be inspected.
        scenario.stopAfterFrames = 10;
        const headless::Result result = headless::Run(scenario, GameMain);
        SCOPED_TRACE(c.name);
        // The answer never ends the program: play runs on until the scenario stops it.
        EXPECT_EQ(result.exitCode, headless::kStopped);
        EXPECT_EQ(result.frameHashes.size(), 10u);
        // The globals outlive headless::Run; the ResetGame at the end of each case clears them for
        // the next.
        ASSERT_TRUE(Player1 && Player2);
        EXPECT_EQ(Player1->isKi, c.computer);
        EXPECT_EQ(Player2->isKi, 0);
        EXPECT_EQ(Player1->nr, 1);
        EXPECT_EQ(Player2->nr, 2);
        EXPECT_EQ(Player1->Speed, 5);
        EXPECT_EQ(Player2->Speed, 5);
        EXPECT_EQ(BallList->Count(), 1);
        ResetGame();
    }
}

TEST_F(PaddlesRun, ThePromptShowsTwoWhiteLines) {
    headless::Scenario scenario;
    scenario.TypeChar(100, 'x');
    scenario.stopAfterFrames = 1;
    scenario.keepFrames = true;
    const headless::Result result = headless::Run(scenario, GameMain);
    ASSERT_EQ(result.frames.size(), 1u);
    const headless::Frame expected = TextFrame({{kPromptComputer, {5, 5}}, {kPromptPerson, {5, 20}}});
    EXPECT_TRUE(result.frames[0].pixels == expected.pixels);
    // Without this, two blank frames would also compare equal.
    EXPECT_FALSE(AllBlack(expected));
}

TEST_F(PaddlesRun, TheComputerFollowsTheBall) {
    headless::Scenario scenario;
    scenario.TypeChar(100, '1');
    scenario.Hold(150, 2000, Key::S);  // W and S do nothing for the computer
    scenario.stopAfterFrames = 40;
    headless::Run(scenario, GameMain);
    // The first ball flies level at 240: the paddle's centre climbs from 320 to 240.
    EXPECT_EQ(Player1->Y, 180);
    EXPECT_EQ(Player2->Y, 260);
}

TEST_F(PaddlesRun, EscapeInPlayEndsWithoutTheWinnerScreen) {
    headless::Scenario scenario;
    scenario.TypeChar(100, 'a');
    // Escape a second in; an end before 1200 ms shows the program quit without waiting on a winner
    // screen.
    scenario.Press(1000, Key::Escape);
    scenario.keepFrames = true;
    const headless::Result result = headless::Run(scenario, GameMain);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_GT(result.frameHashes.size(), 20u);
    EXPECT_LT(result.endMillis, 1200u);
    // The last frame is still play: both paddles on screen.
    EXPECT_NE(result.lastFrame.pixel(34, 300) & 0xFFFFFFu, 0u);
    EXPECT_NE(result.lastFrame.pixel(605, 300) & 0xFFFFFFu, 0u);
}

TEST_F(PaddlesRun, AMissingOrBrokenPictureStopsAtStartUp) {
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "not a PNG file");
        // The missing case removes the picture; the broken case replaces it with text that is not
        // a PNG.
        std::filesystem::remove("powerup.png");
        if (!missing) std::ofstream("powerup.png") << "not a picture";
        testing::internal::CaptureStderr();
        const headless::Result result = headless::Run(headless::Scenario(), GameMain);
        const std::string message = testing::internal::GetCapturedStderr();
        // Start-up fails with exit code 1 and a single stderr line naming the file, before any
        // frame is drawn or the ball list exists.
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(message.find("powerup.png"), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_TRUE(result.frameHashes.empty());
        EXPECT_FALSE(BallList);
    }
}

struct WinCase {
    const char* name;
    uint8_t points1, points2;
    std::vector<std::pair<float, int32_t>> balls;  // X and Angle, flying level at Y 100
    bool slow;
    int winner;
};

TEST_F(PaddlesRun, ReachingTenShowsTheWinnerAndEnds) {
    const WinCase cases[] = {
        {"player 1", 9, 0, {{638, 180}}, false, 1},
        {"player 2", 0, 9, {{-28, 0}}, false, 2},
        {"both in one pass", 9, 9, {{-28, 0}, {638, 180}}, false, 1},
        {"two points at once", 0, 9, {{-28, 0}, {-29, 0}}, false, 2},
        {"in the slow phase", 9, 3, {{638, 180}}, true, 1},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Scenario scenario;
        scenario.keepFrames = true;
        // The first press falls in the pause before the winner screen and must not end it; only
        // the second does, so the run ends at 3000 ms or later.
        scenario.Press(500, Key::Space);   // during the pause: ignored
        scenario.Press(3000, Key::Space);  // ends the program
        const headless::Result result = headless::Run(scenario, [&] {
            // StartWorld, not SetUpWorld, keeps the back end that Run installed.
            StartWorld();
            Player1->Points = c.points1;
            Player2->Points = c.points2;
            if (c.slow) SetColor(60, 60, 60);
            // A ball at 638 heading right (180) moves to 642 and is wholly out, scoring for player
            // 1; one at -28 heading left reaches -32 and scores for player 2.
            for (const auto& [x, angle] : c.balls) AddBall(x, 100, angle, 4);
            AddBall(320, 300, 0, 4);
            GamePass();
            // Reached only if GamePass returns instead of ending the program.
            ADD_FAILURE() << "the pass should have ended the program";
        });
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_GE(result.endMillis, 3000u);
        // Two kept frames: an all-black pause frame, then the winner's line at (200,200) in the
        // colour that was set.
        ASSERT_EQ(result.frames.size(), 2u);
        EXPECT_TRUE(AllBlack(result.frames[0]));
        const int grey = c.slow ? 60 : 255;
        // With both players at ten in one pass, player 1 is the one named.
        const std::u16string text = u"Spieler " + ToText(c.winner) + u" hat gewonnen!";
        const headless::Frame expected = TextFrame({{text, {200, 200}}}, grey, grey, grey);
        EXPECT_TRUE(result.frames[1].pixels == expected.pixels);
        ResetGame();
    }
}

TEST_F(PaddlesRun, APlayedGameEndsAtTheWinnerScreen) {
    // The computer plays the left paddle; the right paddle is steered out of the way.
    headless::Scenario scenario;
    scenario.TypeChar(100, '1');
    // Holding Up from 200 to 2000 ms drives the right paddle upward; Space every ten seconds
    // dismisses the winner screen whenever it appears.
    scenario.Hold(200, 2000, Key::Up);
    for (uint32_t t = 10000; t < 600000; t += 10000) scenario.Press(t, Key::Space);
    const headless::Result result = headless::Run(scenario, GameMain);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(Player1->Points, 10);
    EXPECT_EQ(Player2->Points, 0);
    // The winner line's grey depends on whether the run ended in the slow phase, read from
    // SlowPhase afterwards.
    const headless::Frame expected = TextFrame({{u"Spieler 1 hat gewonnen!", {200, 200}}},
                                               SlowPhase ? 60 : 255, SlowPhase ? 60 : 255,
                                               SlowPhase ? 60 : 255);
    EXPECT_TRUE(result.lastFrame.pixels == expected.pixels);
}

}  // namespace
}  // namespace paddles_test
