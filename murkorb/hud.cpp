// Placeholder until the status display is written.
#include "murkorb/hud.h"

void DrawHud() {}
