// The title menu and the difficulty levels.
#pragma once
#include <cstdint>

void MenuLoop();
void SetDifficulty(int32_t level);
