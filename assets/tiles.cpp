// The tile sheet: floor, wall and diamond, one row of sixteen 8x8 cells.
#include "assets/art.h"

namespace {

// Meadow: soft green with a few lighter blades and darker specks. It keeps some blue, so the
// night shows it dark blue, but less than the walls and the diamonds, which stand out then.
void DrawFloor(Canvas& sheet, int ox) {
    const Rgba base = Opaque(112, 178, 100);
    const Rgba blade = Opaque(136, 200, 114);
    const Rgba speck = Opaque(94, 154, 90);
    const Rgba flower = Opaque(236, 236, 170);
    sheet.FillRect(ox, 0, kTileCell, kTileCell, base);
    static constexpr int kBlades[][2] = {{1, 1}, {1, 2}, {5, 0}, {6, 4}, {6, 5}, {2, 6}};
    static constexpr int kSpecks[][2] = {{3, 3}, {7, 7}, {0, 5}, {4, 6}};
    for (const auto& b : kBlades) sheet.Set(ox + b[0], b[1], blade);
    for (const auto& s : kSpecks) sheet.Set(ox + s[0], s[1], speck);
    sheet.Set(ox + 4, 2, flower);
}

// Stone bricks in two courses, offset so the joints alternate from tile to tile.
void DrawWall(Canvas& sheet, int ox) {
    const Rgba stone = Opaque(150, 148, 200);
    const Rgba top = Opaque(186, 184, 230);
    const Rgba shadow = Opaque(120, 116, 176);
    const Rgba mortar = Opaque(66, 62, 116);
    for (int course = 0; course < 2; ++course) {
        const int y = course * 4;
        sheet.FillRect(ox, y, kTileCell, 3, stone);
        sheet.FillRect(ox, y, kTileCell, 1, top);
        sheet.FillRect(ox, y + 2, kTileCell, 1, shadow);
        sheet.FillRect(ox, y + 3, kTileCell, 1, mortar);
        const int joint = course == 0 ? 7 : 3;
        sheet.FillRect(ox + joint, y, 1, 3, mortar);
    }
    sheet.Set(ox + 2, 1, Opaque(164, 162, 212));
    sheet.Set(ox + 5, 5, Opaque(134, 132, 186));
}

// A cut gem lit from the top left, with a glint; the rest of the cell stays transparent.
void DrawDiamond(Canvas& sheet, int ox) {
    static constexpr const char* kGem[kTileCell] = {
        "......w.",  //
        "..hLLm..",  //
        ".hLLmmd.",  //
        "hLLLmmmd",  //
        "gggggggg",  //
        ".dLLmmd.",  //
        "..dLmd..",  //
        "...dd...",  //
    };
    for (int y = 0; y < kTileCell; ++y)
        for (int x = 0; x < kTileCell; ++x) {
            Rgba c = kClear;
            switch (kGem[y][x]) {
                case 'w': c = Opaque(255, 255, 255); break;
                case 'h': c = Opaque(244, 255, 255); break;
                case 'L': c = Opaque(150, 236, 255); break;
                case 'm': c = Opaque(72, 182, 246); break;
                case 'd': c = Opaque(36, 104, 210); break;
                case 'g': c = Opaque(110, 212, 252); break;
                default: break;
            }
            sheet.Set(ox + x, y, c);
        }
}

}  // namespace

Canvas DrawTileSheet() {
    Canvas sheet(kTileCell * kTileCount, kTileCell);
    DrawFloor(sheet, kFloorTile * kTileCell);
    DrawWall(sheet, kWallTile * kTileCell);
    DrawDiamond(sheet, kDiamondTile * kTileCell);
    return sheet;
}
