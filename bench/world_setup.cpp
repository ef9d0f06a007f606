/*
 * Sets up day/night worlds for benchmarks. Each setup resets the game, installs a fresh quiet back
 * end, and opens the canvas with sheets that are decoded on the first call only. It then seeds the
 * random generator with the same constant before generating. After that, ClearAndTick advances the
 * world one pass at a time.
 */
#include "bench/world_setup.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/quiet_backend.h"
#include "murkorb/game_loop.h"
#include "murkorb/globals.h"
#include "murkorb/menu.h"
#include "murkorb/new_game.h"
#include "murkorb/player.h"
#include "platform/platform.h"

namespace {

constexpr int32_t kSeed = 20261216;

// The sheets are decoded once; ResetGame drops the game's references to them.
Ref<TImage> Sheet(const char* path, int cellSize, int cells) {
    Ref<TImage> image = LoadAnimImage(path, cellSize, cellSize, 0, cells);
    if (!image) {
        std::fprintf(stderr, "benchmarks: %s: %s\n", path, LastImageError().c_str());
        std::exit(1);
    }
    return image;
}

void OpenCanvasAndSheets() {
    static const Ref<TImage> sprites = Sheet("res/gfx.png", 16, 256);
    static const Ref<TImage> tiles = Sheet("res/tiles.png", kTileSize, 16);
    ResetGame();
    InstallQuietBackend();
    Graphics(ScreenWidth, ScreenHeight, 0, 60, 0);
    SpriteImage = sprites;
    TileImage = tiles;
    Entities = CreateList();
    SetBlend(ALPHABLEND);
}

void MovePlayerToCentre() {
    const int centre = MapMaxX / 2;
    // Scans square rings of growing radius around the centre tile, column by column, and takes the
    // first floor tile; if the map has none in range, the player keeps the place NewGame gave it.
    for (int radius = 0; radius <= centre; ++radius) {
        for (int column = centre - radius; column <= centre + radius; ++column) {
            for (int row = centre - radius; row <= centre + radius; ++row) {
                if (Tiles.At(column, row) != TileFloor) continue;
                CurrentPlayer->x = TileCentre(column);
                CurrentPlayer->y = TileCentre(row);
                return;
            }
        }
    }
}

}  // namespace

void OpenWorld(int level, int ticks) {
    OpenCanvasAndSheets();
    SetDifficulty(level);
    SeedRnd(kSeed);
    NewGame();
    MovePlayerToCentre();
    for (int tick = 0; tick < ticks; ++tick) ClearAndTick();
}

void OpenTestWorld(int persons) {
    OpenCanvasAndSheets();
    Tiles.Fill(TileFloor);
    for (int i = 0; i <= MapMaxX; ++i) {
        Tiles.Set(i, 0, TileWall);
        Tiles.Set(i, MapMaxY, TileWall);
        Tiles.Set(0, i, TileWall);
        Tiles.Set(MapMaxX, i, TileWall);
    }
    SeedRnd(kSeed);
    auto player = std::make_shared<Player>();
    player->x = player->y = TileCentre(MapMaxX / 2);
    CurrentPlayer = player;
    SpawnPersons(persons);
    // The player is added after the spawned persons, so it is the last entity in the list.
    Entities->AddLast(player);
}

void ClearAndTick() {
    Cls();
    Tick();
}
