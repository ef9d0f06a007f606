// The tile grid, the map file and the two tile-drawing passes.
#include "murkorb/tiles.h"

#include <string>

#include "murkorb/globals.h"
#include "murkorb/person.h"
#include "platform/image.h"
#include "platform/startup.h"
#include "platform/text.h"
#include "platform/textfile.h"

namespace {

const char* const kMapFile = "res/map.txt";

// The cell value of one map character: its digit, or 0 for any other character.
int32_t CellValue(char16_t character) {
    return (character >= u'0' && character <= u'9') ? character - u'0' : 0;
}

// Draws the tile frame that pick() gives for every grid cell of the 80 by 80 window
// around the camera; pick returns a negative frame for cells that draw nothing.
template <class FramePicker>
void DrawTileWindow(FramePicker pick) {
    const int32_t cameraX = CurrentPlayer->x;
    const int32_t cameraY = CurrentPlayer->y;
    const int32_t cx = cameraX / 8;
    const int32_t cy = cameraY / 8;
    for (int32_t x = cx - 40; x <= cx + 39; ++x) {
        if (x < 0 || x > MapMaxX) continue;
        for (int32_t y = cy - 40; y <= cy + 39; ++y) {
            if (y < 0 || y > MapMaxY) continue;
            const int frame = pick(Tiles.cells[x][y]);
            if (frame < 0) continue;
            DrawImage(TileImage, x * 8 - cameraX + ScreenWidth / 2, y * 8 - cameraY + ScreenHeight / 2,
                      frame);
        }
    }
}

}  // namespace

void TileGrid::Fill(int32_t value) {
    for (auto& column : cells) {
        for (int32_t& cell : column) cell = value;
    }
}

void LoadLevel() { ReadMap(); }

void ReadMap() {
    Ref<TStream> stream = ReadFile(kMapFile);
    if (!stream) FailStartup(std::string(kMapFile) + ": cannot be read (" + LastFileError() + ")");
    for (int y = 0; y <= MapMaxY; ++y) {
        const std::u16string line = ReadLine(stream);
        for (int x = 0; x <= MapMaxX; ++x) {
            Tiles.cells[x][y] = x < int(line.size()) ? CellValue(line[x]) : 0;
        }
    }
    CloseFile(stream);
}

void WriteMap() {
    Ref<TStream> stream = WriteFile(kMapFile);
    if (!stream) FailStartup(std::string(kMapFile) + ": cannot be written (" + LastFileError() + ")");
    for (int y = 0; y <= MapMaxY; ++y) {
        std::u16string line;
        for (int x = 0; x <= MapMaxX; ++x) line += ToText(Tiles.cells[x][y]);
        WriteLine(stream, line);
    }
    CloseFile(stream);
}

void DrawFloor() {
    DrawTileWindow([](int32_t cell) { return cell == TileWall ? -1 : 0; });
}

void DrawWallsAndDiamonds() {
    DrawTileWindow([](int32_t cell) { return (cell == TileWall || cell == TileDiamond) ? cell : -1; });
}
