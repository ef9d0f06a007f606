// The map reader on arbitrary bytes: every cell of the grid ends up 0 to 9 and the grid
// outside 0..200 still reads as a wall.
#include <cstddef>
#include <cstdint>

#include "fuzz_folder.h"
#include "murkorb/globals.h"
#include "murkorb/tiles.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterTempFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("res/map.txt", data, size);
    Tiles.Fill(-1);  // a cell the reader skips would keep this value
    ReadMap();
    for (int x = 0; x <= MapMaxX; ++x) {
        for (int y = 0; y <= MapMaxY; ++y) fuzz::Require(Tiles.cells[x][y] >= 0 && Tiles.cells[x][y] <= 9);
    }
    for (int i : {-1, MapMaxX + 1}) {
        fuzz::Require(Tiles.At(i, 0) == TileWall && Tiles.At(0, i) == TileWall);
    }
    return 0;
}
