// The tile grid, the map file and the two tile-drawing passes.
#pragma once
#include <cstdint>

enum TileValue : int32_t { TileFloor = 0, TileWall = 1, TileDiamond = 2 };

// 201 x 201 cells indexed [column][row]. Every rule reads and writes cells through At/Set:
// a read outside the grid gives a wall, a write outside the grid is skipped.
struct TileGrid {
    static constexpr int kSize = 201;
    int32_t cells[kSize][kSize] = {};

    int32_t At(int x, int y) const {
        return (x >= 0 && x < kSize && y >= 0 && y < kSize) ? cells[x][y] : TileWall;
    }
    void Set(int x, int y, int32_t value) {
        if (x >= 0 && x < kSize && y >= 0 && y < kSize) cells[x][y] = value;
    }
    void Fill(int32_t value);
};

void LoadLevel();   // ReadMap, nothing else
void ReadMap();     // "res/map.txt" into Tiles; stops the program with a message when missing
void WriteMap();    // Tiles to "res/map.txt" (never called by the game)
void DrawFloor();
void DrawWallsAndDiamonds();
