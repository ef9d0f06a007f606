// The program body and the play loop.
#pragma once

void Main();
void GameLoop();
void Tick();  // one tick of the world (the game loop takes it when more than 30 ms have passed)
