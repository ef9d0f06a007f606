// The pictures and the map of both programs, drawn in code.
#pragma once
#include <string>
#include <vector>
#include "assets/canvas.h"

constexpr int kSpriteCell = 16;   // the sprite sheet: 16 by 16 cells of 16x16 pixels
constexpr int kSpriteColumns = 16;
constexpr int kTileCell = 8;      // the tile sheet: one row of 16 cells of 8x8 pixels
constexpr int kTileCount = 16;
constexpr int kPowerUpSize = 30;

// First frames of the sprite rows and the sky bar.
constexpr int kPersonFrames = 0;
constexpr int kPlayerFrames = 8;
constexpr int kMurklerFrames = 16;
constexpr int kSparkleFrames = 24;
constexpr int kOrbFrames = 32;
constexpr int kSkyFrames = 239;
constexpr int kSkyFrameCount = 17;

constexpr int kFloorTile = 0;
constexpr int kWallTile = 1;
constexpr int kDiamondTile = 2;

// Top-left pixel of a sprite frame in the sheet.
inline int SpriteX(int frame) { return frame % kSpriteColumns * kSpriteCell; }
inline int SpriteY(int frame) { return frame / kSpriteColumns * kSpriteCell; }

Canvas DrawSpriteSheet();
// Sky bar frames, one per 15 degrees of the day clock, into their cells of the sheet.
void DrawSky(Canvas& sheet);
Canvas DrawTileSheet();
Canvas DrawPowerUp();

// The world map: rows of cells (0 floor, 1 wall, 2 diamond), indexed [row][column].
constexpr int kMapSize = 201;
constexpr int kStartTile = 5;  // the player starts at pixel (40, 40), tile (5, 5)
using MapGrid = std::vector<std::vector<int>>;
MapGrid BuildMap();
// The map file's text: one line of digits per row, each ended by CR LF.
std::string MapText(const MapGrid& map);

// Every frame enlarged with its number, the tiles and the power-up, untinted and under
// the dawn and night tints of the day clock.
Canvas DrawContactSheet(const Canvas& sprites, const Canvas& tiles, const Canvas& powerUp,
                        const MapGrid& map);
