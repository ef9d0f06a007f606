// The paddle game's body: start-up, the opening question, the frame loop and the end.
#pragma once
#include <cstdint>

// Runs the game; never returns (Escape in play or the winner screen end the program).
[[noreturn]] void GameMain();
// One pass of the frame loop up to the phase counter: balls, power-ups, paddles, phase.
void GamePass();
// The end screen for player nr; ends the program with exit code 0.
[[noreturn]] void ShowWinner(uint8_t nr);
