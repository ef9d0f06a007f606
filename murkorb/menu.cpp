// Placeholder until the menu is written: starts a game at once.
#include "murkorb/menu.h"
#include "murkorb/game_loop.h"
#include "murkorb/globals.h"
#include "murkorb/new_game.h"
#include "platform/platform.h"

void MenuLoop() {
    SeedRnd(MilliClock());
    GameRunning = 1;
    NewGame();
    GameLoop();
}
void SetDifficulty(int32_t) {}
