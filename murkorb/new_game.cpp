// A new world: the map, the persons and Murklers on random free tiles, the player's figure
// and the Murkorb.
#include "murkorb/new_game.h"

#include <memory>

#include "murkorb/globals.h"
#include "murkorb/orb.h"
#include "murkorb/player.h"
#include "platform/random.h"
#include "platform/startup.h"

namespace {

// Rows and columns 1 to 198 receive persons and Murklers.
constexpr int32_t kSpawnFirst = 1;
constexpr int32_t kSpawnLast = MapMaxX - 2;

bool HasFreeSpawnTile() {
    for (int32_t column = kSpawnFirst; column <= kSpawnLast; ++column) {
        for (int32_t row = kSpawnFirst; row <= kSpawnLast; ++row) {
            if (Tiles.At(column, row) == TileFloor) return true;
        }
    }
    return false;
}

// Places count figures of class T on random free tiles of the spawn area. Stops the program
// when the map has no free tile there, since the placing would never end.
template <class T>
void SpawnFigures(int32_t count, int32_t speed) {
    if (count >= 1 && !HasFreeSpawnTile()) {
        ExitWithError("res/map.txt: no free floor tile in rows and columns 1 to 198 to place figures on");
    }
    int32_t placed = 0;
    while (placed < count) {
        const int32_t row = int32_t(Rnd(1, MapMaxY - 1));
        const int32_t column = int32_t(Rnd(1, MapMaxX - 1));
        if (Tiles.At(column, row) != TileFloor) continue;
        auto figure = std::make_shared<T>();
        figure->x = TileCentre(column);
        figure->y = TileCentre(row);
        figure->dir = int32_t(Rnd(1, 9));
        figure->diamonds = int32_t(Rnd(1, 8));
        figure->speed = speed;
        Entities->AddLast(figure);
        placed += 1;
    }
}

}  // namespace

void SpawnPersons(int32_t count) { SpawnFigures<Person>(count, PersonSpeed); }

void SpawnMurklers(int32_t count) { SpawnFigures<Murkler>(count, MurklerSpeed); }

void NewGame() {
    Entities->Clear();
    LoadLevel();
    SpawnPersons(PersonCount);
    SpawnMurklers(MurklerStartCount);

    auto player = std::make_shared<Player>();
    CurrentPlayer = player;
    Entities->AddLast(player);
    player->diamonds = 20;

    GrowthThreshold = LevelGrowthThreshold;
    DayAngle = 0.0f;
    player->x = 40;
    player->y = 40;

    auto orb = std::make_shared<Orb>();
    orb->x = TileCentre(Rand(1, MapMaxX));
    orb->y = TileCentre(Rand(1, MapMaxY));
    orb->kind = KindOrb;
    orb->reach = 16;
    Entities->AddFirst(orb);
}
