// The day/night game's global state. Every global, its type and its start value.
#pragma once
#include <cstdint>
#include <string>
#include "platform/image.h"
#include "platform/list.h"
#include "murkorb/tiles.h"

class Person;

constexpr int ScreenWidth = 600;
constexpr int ScreenHeight = 600;
constexpr int MapMaxX = 200;
constexpr int MapMaxY = 200;

extern Ref<TImage> SpriteImage;   // "res\gfx.png": 256 cells of 16x16
extern Ref<TImage> TileImage;     // "res\tiles.png": 16 cells of 8x8
extern Ref<TList> Entities;       // all game objects, in update order
extern TileGrid Tiles;            // [column, row]: 0 floor, 1 wall, 2 diamond
extern Ref<Person> CurrentPlayer; // the player's figure, or the Murkler that replaced it
extern int32_t LastTickTime;
extern int32_t NowTime;
extern float DayAngle;
extern float Daylight;
extern int32_t DayNumber;
extern int32_t MurklerCount;
extern int32_t GrowthThreshold;
extern int32_t LevelGrowthThreshold;  // the chosen level's growth threshold; a new game starts with it
extern int32_t Greed;
extern int32_t Fascination;
extern int32_t PersonCount;
extern int32_t MurklerStartCount;
extern int32_t MurklerSpeed;
extern int32_t PersonSpeed;
extern std::u16string LevelName;
extern std::u16string TickerText;
extern int32_t GameRunning;

// Puts every global back to its start value (tests only; the program starts with them).
// The images and the list are dropped; Tiles becomes all 0.
void ResetGame();
