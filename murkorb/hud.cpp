// The status display drawn over the world on every tick.
#include "murkorb/hud.h"

#include <string>

#include "murkorb/globals.h"
#include "murkorb/orb.h"
#include "murkorb/person.h"
#include "platform/platform.h"

namespace {

constexpr int kSkyFirstFrame = 239;  // one sky cell per 15 degrees of the day clock
// The sky bar along the top of the window: one sprite cell stretched to 600 by 40.
constexpr int kSkyBarWidth = 600;
constexpr int kSkyBarHeight = 40;

// A banner in a new random colour (drawn blue, green, red): a large line and two small ones.
void DrawBanner(const std::u16string& title, const std::u16string& line) {
    SetScale(4, 4);
    const int blue = Rand(0, 255);
    const int green = Rand(0, 255);
    const int red = Rand(0, 255);
    SetColor(red, green, blue);
    DrawText(title, 50, 200);
    SetScale(1, 1);
    DrawText(line, 50, 380);
    DrawText(u"ESC -> Menu", 50, 400);
}

// A label with a number after it, joined by appending to the label: GCC 12 at -O3 misjudges
// `u":" + ToText(n)`, which inserts the label in front of the number, as an overlapping copy.
std::u16string Labelled(std::u16string label, int number) {
    label += ToText(number);
    return label;
}

}  // namespace

void DrawHud() {
    SetAlpha(1.0);
    SetColor(255, 255, 255);
    // In double precision: 14.99999 / 15 must not round up to the next cell.
    const int skyFrame = static_cast<int>(kSkyFirstFrame + static_cast<double>(DayAngle) / 15.0);
    // The same sky cell stretched into the same place on every tick: the canvas keeps the
    // last filtered stretch, so only a change of cell filters again.
    DrawImageRect(SpriteImage, 0, 0, kSkyBarWidth, kSkyBarHeight, skyFrame);
    DrawImage(TileImage, 10, 10, 2);
    DrawText(Labelled(u":", CurrentPlayer->diamonds), 20, 8);
    DrawImage(SpriteImage, ScreenWidth - 150, 8, 16);
    DrawText(Labelled(u":", MurklerCount), ScreenWidth - 140, 10);
    DrawText(Labelled(u"Day: ", DayNumber), ScreenWidth - 80, 10);
    DrawText(u"Ticker:" + TickerText, 60, 8);

    if (CurrentPlayer->kind == KindMurkler) {
        DrawBanner(u"YOU ARE MURKED",
                   u"Vieleicht gibt es noch hoffnung und Rennst in einen Diamanten...");
    }
    // The Murkorb stands first in the list while it exists; without it the game is won.
    if (!As<Orb>(Entities->First())) {
        DrawBanner(u"GESCHAFT", u"Du hast die Murk orb ausgelöscht!");
        DayAngle = 12.0f;  // the sun stays in the morning while the game is won
    }
}
