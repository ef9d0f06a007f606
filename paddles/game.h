// The paddle game.
#pragma once

void GameMain();
