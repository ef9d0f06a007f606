// The tile grid, the map file and the two tile-drawing passes.
#include "murkorb/tiles.h"

#include <string>

#include "murkorb/camera.h"
#include "murkorb/globals.h"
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

// Draws the tile frame that pick() gives for every grid cell around the camera; pick
// returns a negative frame for cells that draw nothing. The same few opaque tile frames are
// drawn thousands of times under one daylight tint: the canvas tints each of them once and
// then copies its rows.
template <class FramePicker>
void DrawTileWindow(FramePicker pick) {
    ForEachTileInView([&](int32_t x, int32_t y) {
        const int frame = pick(Tiles.At(x, y));
        if (frame < 0) return;
        const WindowPoint corner = ToWindow(TileStart(x), TileStart(y));
        DrawImage(TileImage, corner.x, corner.y, frame);
    });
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
    if (!stream) ExitWithError(std::string(kMapFile) + ": cannot be read (" + LastFileError() + ")");
    for (int y = 0; y <= MapMaxY; ++y) {
        // Only a line's first characters are cells: a longer line is read past, not held.
        const std::u16string line = ReadLine(stream, MapMaxX + 1);
        for (int x = 0; x <= MapMaxX; ++x) {
            Tiles.Set(x, y, x < int(line.size()) ? CellValue(line[x]) : 0);
        }
    }
    CloseFile(stream);
}

void WriteMap() {
    Ref<TStream> stream = WriteFile(kMapFile);
    if (!stream) ExitWithError(std::string(kMapFile) + ": cannot be written (" + LastFileError() + ")");
    for (int y = 0; y <= MapMaxY; ++y) {
        std::u16string line;
        for (int x = 0; x <= MapMaxX; ++x) line += ToText(Tiles.At(x, y));
        WriteLine(stream, line);
    }
    CloseFile(stream);
}

void DrawFloor() {
    DrawTileWindow(FloorFrame);
}

void DrawWallsAndDiamonds() {
    DrawTileWindow(WallOrDiamondFrame);
}
