// The floor pass and the wall-and-diamond pass around the camera.
#include "murkorb/tiles.h"
#include "world_fixture.h"

namespace world_test {
namespace {

class TileDrawingTest : public WorldTest {};

// With the camera at (40, 40), tile (0, 0) starts at 300 - 40 = 260. The floor pass draws frame 0
// from there on and leaves the window above and to the left of the map black.
TEST_F(TileDrawingTest, MapCornerLiesAtTheCameraOffsetAndNothingIsDrawnBeyondIt) {
    Tiles.Fill(TileFloor);
    AddPlayer(40, 40);
    DrawFloor();
    EXPECT_EQ(FrameAt(260, 260), 0);  // top-left corner of tile (0, 0)
    EXPECT_EQ(FrameAt(599, 599), 0);
    EXPECT_EQ(FrameAt(259, 300), -1);
    EXPECT_EQ(FrameAt(300, 259), -1);
    EXPECT_EQ(FrameAt(0, 0), -1);
}

// The floor pass draws frame 0 under every value but walls; the top pass draws frame 1 for walls,
// 2 for diamonds and nothing else. Tile 63 lands at 504 - 804 + 300 = 0, and tile 137 at 592, so
// both edge tiles are checked.
TEST_F(TileDrawingTest, EachPassDrawsItsFramesForEachTileValue) {
    AddPlayer(804, 804);
    struct Case {
        int column, row, value;
        int floorFrame;  // -1: nothing drawn
        int topFrame;
    };
    const Case cases[] = {
        {100, 100, TileFloor, 0, -1},  {101, 100, TileWall, -1, 1}, {102, 100, TileDiamond, 0, 2},
        {103, 100, 5, 0, -1},          {63, 63, TileWall, -1, 1},   {137, 137, TileDiamond, 0, 2},
    };
    for (const Case& c : cases) Tiles.cells[c.column][c.row] = c.value;

    DrawFloor();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "floor at tile " << c.column << "," << c.row);
        // Tile (100, 100) lies at window point (296, 296); the last pixel of each tile is tested.
        const int wx = c.column * 8 - 804 + 300, wy = c.row * 8 - 804 + 300;
        EXPECT_EQ(FrameAt(wx + 7, wy + 7), c.floorFrame);
    }
    Cls();
    DrawWallsAndDiamonds();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "top at tile " << c.column << "," << c.row);
        const int wx = c.column * 8 - 804 + 300, wy = c.row * 8 - 804 + 300;
        EXPECT_EQ(FrameAt(wx + 7, wy + 7), c.topFrame);
    }
    // After the top pass, the floor tile at window (296, 296) shows nothing.
    EXPECT_EQ(FrameAt(296, 296), -1);
}

}  // namespace
}  // namespace world_test
