// The status display drawn over the world on every tick.
#pragma once

void DrawHud();
