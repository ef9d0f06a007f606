// The tile grid, the map file and the two tile-drawing passes.
#pragma once
#include <cstdint>

enum TileValue : int32_t { TileFloor = 0, TileWall = 1, TileDiamond = 2 };

// A tile is a square of 8 by 8 world pixels; tile (0, 0) starts at pixel (0, 0).
constexpr int32_t kTileSize = 8;

// The tile column (or row) that holds a pixel coordinate. The division truncates toward
// zero, so the pixels -7 to -1 still give tile 0.
constexpr int32_t TileOf(int32_t pixel) { return pixel / kTileSize; }
// The first pixel of a tile, and its centre pixel, where figures and sparkles are placed.
constexpr int32_t TileStart(int32_t tile) { return tile * kTileSize; }
constexpr int32_t TileCentre(int32_t tile) { return tile * kTileSize + kTileSize / 2; }

// 201 x 201 cells indexed [column][row]. The game reads and writes cells only through At and
// Set, or their pixel forms: a read outside the grid gives a wall, a write outside the grid
// is skipped.
struct TileGrid {
    static constexpr int kSize = 201;
    int32_t cells[kSize][kSize] = {};

    int32_t At(int x, int y) const {
        return (x >= 0 && x < kSize && y >= 0 && y < kSize) ? cells[x][y] : TileWall;
    }
    void Set(int x, int y, int32_t value) {
        if (x >= 0 && x < kSize && y >= 0 && y < kSize) cells[x][y] = value;
    }
    // The cell of the tile that holds the pixel point (px, py).
    int32_t AtPixel(int32_t px, int32_t py) const { return At(TileOf(px), TileOf(py)); }
    void SetAtPixel(int32_t px, int32_t py, int32_t value) { Set(TileOf(px), TileOf(py), value); }
    void Fill(int32_t value);
};

// The frame that each tile-drawing pass draws for a cell value, or -1 for none.
// The floor pass: the floor under every cell but a wall.
constexpr int FloorFrame(int32_t cell) { return cell == TileWall ? -1 : 0; }
// The pass over the figures: walls and diamonds, each with its own frame.
constexpr int WallOrDiamondFrame(int32_t cell) {
    return (cell == TileWall || cell == TileDiamond) ? cell : -1;
}

void LoadLevel();   // ReadMap, nothing else
void ReadMap();     // "res/map.txt" into Tiles; stops the program with a message when missing
void WriteMap();    // Tiles to "res/map.txt" (never called by the game)
void DrawFloor();
void DrawWallsAndDiamonds();
