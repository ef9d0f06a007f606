// Both games name their test reset ResetGame; the build renames the paddle game's copy so
// that one program can link both games.
#pragma once

void PaddlesResetGame();
