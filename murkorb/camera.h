// The camera: the view follows the figure that CurrentPlayer refers to, read at each use, and
// shows that figure's position at the window's centre. Offsets from it are formed in 64 bits,
// so that no pair of 32-bit world positions, nor a sprite corner beyond one, overflows.
#pragma once
#include <cstdint>

#include "murkorb/globals.h"
#include "murkorb/person.h"  // CurrentPlayer's position

struct CameraOffset {
    int64_t x, y;
};

// How far the world point (x, y) lies right of and below the camera.
inline CameraOffset OffsetFromCamera(int64_t x, int64_t y) {
    return {x - CurrentPlayer->x, y - CurrentPlayer->y};
}

struct WindowPoint {
    double x, y;
};

// The window point at which the world point (x, y) is drawn.
inline WindowPoint ToWindow(int64_t x, int64_t y) {
    const CameraOffset offset = OffsetFromCamera(x, y);
    return {double(offset.x + ScreenWidth / 2), double(offset.y + ScreenHeight / 2)};
}

// Whether the world point lies left of the window's right edge and above its bottom edge:
// the test for drawing a figure and for spawning a sparkle. There is no lower bound, so a
// point any distance left of or above the view passes.
inline bool LeftOfAndAboveFarEdges(int32_t x, int32_t y) {
    const CameraOffset offset = OffsetFromCamera(x, y);
    return offset.x < ScreenWidth / 2 && offset.y < ScreenHeight / 2;
}

// Calls visit(column, row) for every grid cell of the 80 by 80 tiles around the camera's
// tile, the window of the tile-drawing passes: columns cx - 40 to cx + 39 in ascending order
// and, for each, the rows likewise; cells outside the grid are skipped. It reaches past all
// four edges of the window.
template <class Visit>
void ForEachTileInView(Visit visit) {
    const int32_t cx = TileOf(CurrentPlayer->x);
    const int32_t cy = TileOf(CurrentPlayer->y);
    for (int32_t x = cx - 40; x <= cx + 39; ++x) {
        if (x < 0 || x > MapMaxX) continue;
        for (int32_t y = cy - 40; y <= cy + 39; ++y) {
            if (y < 0 || y > MapMaxY) continue;
            visit(x, y);
        }
    }
}
