// The title menu and the difficulty levels.
#include "murkorb/menu.h"

#include <iterator>
#include <string>

#include "murkorb/game_loop.h"
#include "murkorb/globals.h"
#include "murkorb/new_game.h"
#include "platform/platform.h"

namespace {

// One difficulty row; SetDifficulty copies each field into the global of the same meaning, and
// growthThreshold into both thresholds.
struct Level {
    const char16_t* name;
    int32_t persons;
    int32_t murklers;
    int32_t growthThreshold;
    int32_t greed;
    int32_t fascination;
    int32_t murklerSpeed;
    int32_t personSpeed;
};

// Rows in key order: digit n picks kLevels[n - 1]; the Normal row holds the same values the
// globals start with, so the menu shows Normal before any key.
constexpr Level kLevels[] = {
    {u"Sehr Leicht (sinnlos)", 100, 0, 550, 10, 5, 1, 1},
    {u"Leicht", 100, 0, 590, 50, 50, 1, 1},
    {u"Normal", 100, 5, 595, 100, 100, 1, 1},
    {u"Schwer", 100, 50, 595, 200, 200, 1, 1},
    {u"2x MurkSpeed", 100, 60, 599, 300, 300, 2, 1},
};
// Bounds both the digits polled and SetDifficulty's range check, so a row added above gets its key
// and passes the check.
constexpr int kLevelCount = static_cast<int>(std::size(kLevels));

void DrawTitle() {
    SetColor(169, 0, 0);
    DrawRect(0, 0, ScreenWidth, ScreenHeight);
    SetColor(255, 255, 255);
    SetScale(4, 4);
    DrawText(u"Murkorb", 100, 10);
    SetScale(1, 1);
    DrawText(u"Tag/Nacht spiel fuer den Spieleabend im Advent", 100, 100);
}

// Several digits pressed since the last pass all act, in ascending order.
void PollDifficultyKeys() {
    for (int level = 1; level <= kLevelCount; ++level) {
        if (KeyHit(Key::Digit(level)) != 0) {
            SetDifficulty(level);
            // Choosing a level ends a paused game: with GameRunning 0 the resume line is gone, and
            // only Enter, through NewGame, starts a world with the new values.
            GameRunning = 0;
        }
    }
}

void DrawSettings() {
    DrawText(u"Zahlentasten fuer Schwierigkeitsgrad: 1-5", 100, 220);
    DrawText(u"Schwierigkeit:" + LevelName, 120, 245);
    DrawText(u"Personen:" + ToText(PersonCount), 120, 260);
    DrawText(u"Murkler:" + ToText(MurklerStartCount), 120, 275);
    DrawText(u"Gier:" + ToText(Greed), 120, 290);
    DrawText(u"Faszination der Murkorb:" + ToText(Fascination), 320, 260);
    // Shown as 600 minus the threshold, so Normal's 595 reads 5 and the last level's 599 reads 1.
    DrawText(u"Mitoserate der Diamanten:" + ToText(600 - GrowthThreshold), 320, 275);
    DrawText(u"Murkler lauf geschwindigkeit:" + ToText(MurklerSpeed), 320, 290);
}

void DrawMissionAndTips() {
    DrawText(u"Mission:", 100, 300);
    DrawText(u"Finde und vernichte die Murkorb", 100, 320);
    // The cell is drawn anew on each pass, so the picture changes from frame to frame.
    DrawImageRect(SpriteImage, 100, 340, 50, 50, 32 + Rand(0, 6));
    DrawText(u"Du must mindestens 100 Diamanten besitzen,", 155, 345);
    DrawText(u"und dich mit der Murkorb vereinen.", 155, 360);
    DrawText(u"Vorzugsweise am tage....", 155, 375);
    DrawText(u"Tipps:", 100, 390);
    DrawImageRect(TileImage, 100, 410, 20, 20, 2);
    DrawText(u"Diamanten vermehren sich, wenn sie in der Sonne liegen!", 120, 415);
    DrawImageRect(SpriteImage, 100, 430, 20, 20, 0);
    DrawText(u"Pass auf, die Leute sammeln die Diamanten gerne ein...", 120, 435);
    DrawImageRect(SpriteImage, 100, 450, 20, 20, 16);
    DrawText(u"Murk breitet sich aus.", 120, 455);
    DrawText(u"Wenn eine gemurkte Person eine normale Person beruert:", 110, 475);
    DrawText(u"+ Halbieren sich die Diamanten der normalen Person", 120, 485);
    DrawText(u"+ Hat die person keine Diamanten mehr wird sie murked.", 120, 495);
    DrawText(u"Achtung! gemurkte Personen sind unsichtbar bei Nacht!", 120, 515);
}

// One pass of the menu. A game played from inside the pass returns here, and the pass
// draws its remaining steps over what the game left.
void MenuPass() {
    DrawTitle();

    // A new random colour on each pass makes the prompt below flicker.
    const int blue = Rand(0, 255);
    const int green = Rand(0, 255);
    const int red = Rand(0, 255);
    SetColor(red, green, blue);
    // GameRunning stays 1 after GameLoop returns on Escape, so the next pass offers to resume.
    if (GameRunning != 0) {
        DrawText(u"Spiel Pausiert!, Leertaste zum fortfahren.", 100, 150);
        DrawText(u"oder Eingabetaste fuer ein neues Spiel!", 100, 165);
        // Held, not hit: the press count stays for the player's drop.
        if (KeyDown(Key::Space) != 0) GameLoop();
    } else {
        DrawText(u"Eingabetaste fuer ein Neues Spiel!", 100, 150);
    }

    SetColor(255, 255, 255);
    PollDifficultyKeys();
    DrawSettings();
    DrawMissionAndTips();

    // Reseeds from the clock, marks the game running, builds a fresh world and plays it until
    // Escape.
    if (KeyDown(Key::Enter) != 0) {
        SeedRnd(MilliClock());
        GameRunning = 1;
        NewGame();
        GameLoop();
    }
    Flip(0);
}

}  // namespace

void SetDifficulty(int32_t level) {
    // A level outside 1 to kLevelCount leaves every global as it was.
    if (level < 1 || level > kLevelCount) return;
    const Level& chosen = kLevels[level - 1];
    LevelName = chosen.name;
    PersonCount = chosen.persons;
    MurklerStartCount = chosen.murklers;
    GrowthThreshold = chosen.growthThreshold;
    LevelGrowthThreshold = chosen.growthThreshold;
    Greed = chosen.greed;
    Fascination = chosen.fascination;
    MurklerSpeed = chosen.murklerSpeed;
    PersonSpeed = chosen.personSpeed;
}

// GameLoop's KeyHit uses up the Escape that ends a game, so only a further press leaves the menu
// and returns from Main.
void MenuLoop() {
    while (KeyHit(Key::Escape) == 0) MenuPass();
}
