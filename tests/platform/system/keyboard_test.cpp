/*
 * Checks the keyboard queries against scripted input from the headless back end. KeyHit counts
 * presses and clears the count, and KeyDown reports a held key without touching that count.
 * GetChar drains typed characters, and both FlushKeys and focus loss forget all three. WaitKey
 * waits in virtual time for a fresh press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/backend.h"
#include "platform/backends/headless/headless.h"
#include "platform/input.h"

using headless::KeyEvent;
using headless::Scenario;

namespace {

// Presses at 10 and 40 ms are delivered by 50, and the first query resets the count to 0. The
// press at 70 arrives only by 100.
TEST(Keyboard, HitCountsPressesAndTheQueryResetsIt) {
    headless::Install(Scenario().Press(10, Key::A).Press(40, Key::A).Press(70, Key::A));
    headless::AdvanceTo(50);
    EXPECT_EQ(KeyHit(Key::A), 2);
    EXPECT_EQ(KeyHit(Key::A), 0);
    headless::AdvanceTo(100);
    EXPECT_EQ(KeyHit(Key::A), 1);
}

TEST(Keyboard, DownReportsTheHeldKeyAndLeavesItsCount) {
    headless::Install(Scenario().Hold(10, 100, Key::W));
    headless::AdvanceTo(20);
    EXPECT_EQ(KeyDown(Key::W), 1);
    EXPECT_EQ(KeyDown(Key::W), 1);
    EXPECT_EQ(KeyHit(Key::W), 1);
    headless::AdvanceTo(100);
    EXPECT_EQ(KeyDown(Key::W), 0);
    EXPECT_EQ(KeyHit(Key::W), 0);
}

// The second argument marks a repeat: it keeps the key down but adds no press, so the count stays
// 1.
TEST(Keyboard, AutoRepeatHoldsTheKeyWithoutCounting) {
    headless::Install();
    PostKeyDown(Key::W, false);
    PostKeyDown(Key::W, true);
    PostKeyDown(Key::W, true);
    EXPECT_EQ(KeyDown(Key::W), 1);
    EXPECT_EQ(KeyHit(Key::W), 1);
}

// Codes 300 and -1 fall outside the key table and leave no trace. A zero character is dropped
// rather than queued, so 'x' comes out first.
TEST(Keyboard, KeyCodesOutsideTheTableAndZeroCharactersAreIgnored) {
    headless::Install();
    PostKeyDown(300, false);
    PostKeyDown(-1, false);
    EXPECT_EQ(KeyHit(300), 0);
    EXPECT_EQ(KeyDown(-1), 0);
    PostChar(0);
    PostChar('x');
    EXPECT_EQ(GetChar(), 'x');
}

TEST(Keyboard, TypedCharactersComeInOrderThenZero) {
    headless::Install(Scenario().TypeChar(10, 'a').TypeChar(20, 0x00F6).TypeChar(30, '1'));
    headless::AdvanceTo(30);
    EXPECT_EQ(GetChar(), 'a');
    EXPECT_EQ(GetChar(), 0x00F6);
    EXPECT_EQ(GetChar(), '1');
    EXPECT_EQ(GetChar(), 0);
}

TEST(Keyboard, FocusLossAndFlushForgetHeldKeysCountsAndCharacters) {
    struct Case {
        const char* name;
        bool byFocusLoss;
    };
    for (const Case& c : {Case{"focus lost", true}, Case{"FlushKeys", false}}) {
        SCOPED_TRACE(c.name);
        Scenario scenario;
        scenario.Hold(10, 1000, Key::W).TypeChar(20, 'x');
        if (c.byFocusLoss) scenario.events.push_back({KeyEvent::FocusLost, 30, 0});
        headless::Install(scenario);
        headless::AdvanceTo(40);
        if (!c.byFocusLoss) FlushKeys();
        EXPECT_EQ(KeyDown(Key::W), 0);
        EXPECT_EQ(KeyHit(Key::W), 0);
        // Typing 'x' also presses the key with code 'X', so that count must be cleared too.
        EXPECT_EQ(KeyHit('X'), 0);
        EXPECT_EQ(GetChar(), 0);
    }
}

TEST(Keyboard, WaitKeyReturnsTheKeyAndLeavesItsCharacterQueued) {
    struct Case {
        const char* name;
        Scenario script;
        int key;        // WaitKey's result
        int character;  // GetChar right after it
    };
    // A typed letter gives WaitKey the uppercase key code, while GetChar returns the character as
    // typed.
    std::vector<Case> cases = {
        {"digit 1", Scenario().TypeChar(100, '1'), '1', '1'},
        {"letter", Scenario().TypeChar(100, 'q'), 'Q', 'q'},
        {"key without a character", Scenario().Press(100, Key::Shift), Key::Shift, 0},
        {"escape", Scenario().Press(100, Key::Escape), Key::Escape, 0},
        // A press made before the wait is flushed; the next one ends it.
        {"earlier press flushed", Scenario().Press(0, Key::A).TypeChar(100, 'b'), 'B', 'b'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Install(c.script);
        // Moving to 5 ms delivers any event scripted at 0 before WaitKey starts.
        headless::AdvanceTo(5);
        EXPECT_EQ(WaitKey(), c.key);
        EXPECT_EQ(headless::NowMillis(), 100u);
        EXPECT_EQ(GetChar(), c.character);
        EXPECT_EQ(KeyHit(c.key), 0) << "the wait consumes the press";
    }
}

TEST(Keyboard, WaitKeyWaitsForAPressNotForAHeldKey) {
    // W is held through the wait (flushed at its start); its release is no press.
    headless::Install(Scenario().Hold(0, 50, Key::W).Press(200, Key::A));
    headless::AdvanceTo(10);
    EXPECT_EQ(WaitKey(), Key::A);
    EXPECT_EQ(headless::NowMillis(), 200u);
}

}  // namespace
