// A new world: the map, the figures and the Murkorb.
#pragma once
#include <cstdint>

void NewGame();
void SpawnPersons(int32_t count);
void SpawnMurklers(int32_t count);
