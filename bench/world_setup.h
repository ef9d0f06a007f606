// Day/night worlds for measuring, set up as the program sets them up.
#pragma once
#include <cstdint>

// The program's start: canvas, the sheets and map from res/ (beside the executable), alpha
// blending, the level's settings, a new game from a fixed seed. The player's figure is then
// put on the open floor tile nearest the map's centre, so that the whole 80 x 80 tile
// window lies on the map, and the world is advanced `ticks` ticks.
void OpenWorld(int level, int ticks);

// An open test map (floor inside a ring of walls), `persons` persons spread at random from
// a fixed seed, the player's figure in the centre, no Murkorb.
void OpenTestWorld(int persons);

// One pass of the game loop that ticks: the clear, then the tick (which presents).
void ClearAndTick();
