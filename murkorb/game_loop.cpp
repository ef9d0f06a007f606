// The program body, the play loop and one tick of the world.
#include "murkorb/game_loop.h"

#include <cstdint>
#include <string>

#include "murkorb/day_clock.h"
#include "murkorb/entity.h"
#include "murkorb/globals.h"
#include "murkorb/hud.h"
#include "murkorb/menu.h"
#include "murkorb/new_game.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/startup.h"

namespace {

constexpr uint32_t kTickMillis = 30;  // a tick needs more than this since the last one

Ref<TImage> LoadSheet(const char* name, int cellSize, int cellCount) {
    Ref<TImage> image = LoadAnimImage(name, cellSize, cellSize, 0, cellCount, -1);
    if (!image) ExitWithError(ResourcePath(name) + ": cannot be loaded (" + LastImageError() + ")");
    return image;
}

}  // namespace

void Main() {
    Graphics(ScreenWidth, ScreenHeight, 0, 60, 0);
    SpriteImage = LoadSheet("res\\gfx.png", 16, 256);
    TileImage = LoadSheet("res\\tiles.png", kTileSize, 16);
    Entities = CreateList();
    Tiles.Fill(TileFloor);
    SetBlend(ALPHABLEND);
    NewGame();
    MenuLoop();
}

void GameLoop() {
    while (KeyHit(Key::Escape) == 0) {
        Cls();
        NowTime = MilliClock();
        if (KeyHit(Key::Escape) != 0) return;
        // Clock readings wrap around; only their unsigned difference counts.
        if (uint32_t(NowTime) - uint32_t(LastTickTime) > kTickMillis) Tick();
    }
}

void Tick() {
    LastTickTime = NowTime;
    AdvanceDayClock();
    DrawFloor();
    UpdateEntities();
    DrawWallsAndDiamonds();
    DrawHud();
    Flip(0);
}
