// The map file: its exact format, the closed ring, the free start, room to place the
// figures, diamonds to find, and no floor cut off from the start.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace {

// Cells per side of the square grid; kLast is the index of the last row and column, which holds
// the outer wall.
constexpr int kSize = 201;
constexpr int kLast = kSize - 1;

class MapFile : public ::testing::Test {
protected:
    // Reads the file once for the whole suite, and every test shares bytes_; a missing file leaves
    // it empty, and SetUp then fails each test.
    static void SetUpTestSuite() {
        std::ifstream in(std::string(ASSET_DIR) + "/res/map.txt", std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // 201 rows of 201 digits plus two line-end bytes make 201 * 203 = 40803 bytes, so At's row
    // stride is kSize + 2.
    void SetUp() override { ASSERT_EQ(bytes_.size(), 40803u) << "201 lines of 201 digits and CR LF"; }
    // Cell in column x, row y.
    static char At(int x, int y) { return bytes_[static_cast<size_t>(y) * (kSize + 2) + x]; }
    // Counts the cells equal to value in the square from..to, with both bounds inclusive on both
    // axes.
    static int Count(char value, int from, int to) {
        int n = 0;
        for (int y = from; y <= to; ++y)
            for (int x = from; x <= to; ++x) n += At(x, y) == value;
        return n;
    }
    static std::string bytes_;
};
std::string MapFile::bytes_;

TEST_F(MapFile, HasRowsOfDigitsEndedByCarriageReturnAndLineFeed) {
    for (int y = 0; y < kSize; ++y) {
        // This is the offset just past row y's digits; for row 1 it is 203 + 201 = 404, where
        // "\r\n" must sit.
        const size_t end = static_cast<size_t>(y) * (kSize + 2) + kSize;
        ASSERT_EQ(bytes_.substr(end, 2), "\r\n") << "row " << y;
        for (int x = 0; x < kSize; ++x)
            ASSERT_TRUE(At(x, y) >= '0' && At(x, y) <= '2') << "cell " << x << "," << y;
    }
}

TEST_F(MapFile, OuterRingIsClosed) {
    for (int i = 0; i < kSize; ++i) {
        EXPECT_EQ(At(i, 0), '1') << "top, column " << i;
        EXPECT_EQ(At(i, kLast), '1') << "bottom, column " << i;
        EXPECT_EQ(At(0, i), '1') << "left, row " << i;
        EXPECT_EQ(At(kLast, i), '1') << "right, row " << i;
    }
}

TEST_F(MapFile, StartAreaIsOpenFloor) {
    for (int y = 2; y <= 12; ++y)
        for (int x = 2; x <= 12; ++x) EXPECT_EQ(At(x, y), '0') << "tile " << x << "," << y;
}

TEST_F(MapFile, SpawnAreaIsMostlyFreeFloor) {
    const int spawnTiles = 198 * 198;
    // Rows and columns 1 to 198 give 198 * 198 = 39204 tiles, and 7/10 of that in integers is
    // 27442.
    const int floor = Count('0', 1, 198);
    EXPECT_GE(floor, 160);
    EXPECT_GT(floor, spawnTiles * 7 / 10);
}

TEST_F(MapFile, DiamondsLieAroundAndSomeNearTheStart) {
    EXPECT_GE(Count('2', 1, 199), 150);
    int near = 0;
    for (int y = 1; y <= 30; ++y)
        for (int x = 1; x <= 30; ++x) near += At(x, y) == '2';
    EXPECT_GE(near, 5);
}

TEST_F(MapFile, EveryOpenTileCanBeReachedFromTheStart) {
    std::vector<std::vector<bool>> reached(kSize, std::vector<bool>(kSize, false));
    std::queue<std::pair<int, int>> open;
    // The flood starts from (5, 5), which lies inside the start area that StartAreaIsOpenFloor
    // requires to be floor.
    open.push({5, 5});
    reached[5][5] = true;
    while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop();
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            // Any cell other than '1' counts as passable, diamonds included; the bounds check
            // keeps At inside the grid.
            if (nx < 0 || ny < 0 || nx > kLast || ny > kLast || reached[ny][nx] || At(nx, ny) == '1')
                continue;
            reached[ny][nx] = true;
            open.push({nx, ny});
        }
    }
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Every cell other than a wall, floor and diamond alike, must have been reached.
            if (At(x, y) != '1') {
                EXPECT_TRUE(reached[y][x]) << "tile " << x << "," << y << " is walled in";
            }
        }
    }
}

}  // namespace
