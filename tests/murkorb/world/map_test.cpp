// The map reader and writer.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "murkorb/tiles.h"
#include "world_fixture.h"

namespace world_test {
namespace {

// Binary mode writes the bytes exactly as given, so carriage returns, zero bytes and bytes above
// 127 reach the reader untouched.
void WriteMapFile(const std::string& bytes) {
    std::ofstream file("res/map.txt", std::ios::binary);
    file << bytes;
}

std::string Repeat(char c, int count) { return std::string(size_t(count), c); }

// A row as the digits of its first columns.
std::string RowPrefix(int row, int columns) {
    // Turns each cell into the character '0' plus its value, so only cells 0 to 9 show as one
    // digit each. For example, a row read from "1 2x9" shows as "10209000".
    std::string text;
    for (int x = 0; x < columns; ++x) text += char('0' + Tiles.cells[x][row]);
    return text;
}

// Counts over the whole grid, so a cell the reader left at the 9 from Fill(9), or filled in the
// wrong place, changes the total.
int CountNonZero() {
    int count = 0;
    for (auto& column : Tiles.cells)
        for (int32_t cell : column) count += cell != 0;
    return count;
}

class MapTest : public WorldTest {
protected:
    TempFolder folder;
};

TEST_F(MapTest, ReadsOddFilesCellByCell) {
    const std::string fullRow = Repeat('7', 201);
    struct Case {
        const char* name;
        std::string bytes;
        int row;
        std::string expectedPrefix;
        int expectedNonZero;
    };
    // In the byte-order-mark case, the three bytes take columns 0 to 2 as zeros, leaving 201 - 3 =
    // 198 sevens. In the 250-digit case, the 49 digits past column 200 are dropped.
    const Case cases[] = {
        {"non-digits read as 0", "1 2x9\n", 0, "10209000", 3},
        {"signs give 0 in their own column", "+5-3$%\n", 0, "050300", 2},
        {"bytes above 127 read as 0", "\xC3\xA4" "4\n", 0, "004", 1},
        {"carriage return inside a line is dropped", "12\r34\r\n56\n", 0, "12340", 6},
        {"crlf and lf lines read alike", "11\r\n22\r\n", 1, "220", 4},
        {"zero byte ends a line", std::string("33\0" "44\n", 6), 1, "440", 4},
        {"byte-order mark counts as three characters", "\xEF\xBB\xBF" + fullRow + "\n", 0, "000777", 198},
        {"carriage returns alone make one line", "12\r34\r56\r", 0, "1234560", 6},
        {"a line of 250 digits fills 201 columns", Repeat('8', 250) + "\n", 0, "888", 201},
        {"empty file gives zeros", "", 0, "000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filling with 9 first means a cell that ReadMap does not clear or overwrite shows up as
        // non-zero in CountNonZero.
        Tiles.Fill(9);
        WriteMapFile(c.bytes);
        ReadMap();
        EXPECT_EQ(RowPrefix(c.row, int(c.expectedPrefix.size())), c.expectedPrefix);
        EXPECT_EQ(CountNonZero(), c.expectedNonZero);
    }
}

TEST_F(MapTest, ReadsAtMost201LinesAndFillsMissingRowsWithZero) {
    std::string bytes;
    // Line r holds 201 copies of the digit r % 10. The 202nd line (row 201) lies past the grid, so
    // the reader must stop after 201 lines.
    for (int row = 0; row < 202; ++row) bytes += std::string(201, char('0' + row % 10)) + "\n";
    WriteMapFile(bytes);
    ReadMap();
    EXPECT_EQ(Tiles.cells[200][200], 0);  // line 201 holds row 200: 200 % 10 = 0
    EXPECT_EQ(Tiles.cells[0][199], 9);
    // The 21 rows of zeros are 0, 10, and so on up to 200.
    EXPECT_EQ(CountNonZero(), 201 * 201 - 21 * 201);  // rows 0, 10, ..., 200 hold zeros

    // Re-reading a shorter file must also clear the rows and columns the previous read filled.
    // Only column 0 of rows 0 to 4 stays non-zero.
    WriteMapFile("1\n2\n3\n4\n5\n");
    ReadMap();
    EXPECT_EQ(Tiles.cells[0][4], 5);
    EXPECT_EQ(CountNonZero(), 5);
}

TEST_F(MapTest, WrittenMapReadsBackToTheSameGrid) {
    for (int x = 0; x <= MapMaxX; ++x)
        for (int y = 0; y <= MapMaxY; ++y) Tiles.cells[x][y] = (x * 7 + y * 3) % 10;
    const TileGrid written = Tiles;
    WriteMap();
    // 201 rows, each of 201 digits plus a carriage return and a line feed: 201 * 203 = 40803
    // bytes.
    EXPECT_EQ(std::filesystem::file_size("res/map.txt"), 40803u);
    std::ifstream file("res/map.txt", std::ios::binary);
    std::string firstLine;
    // getline drops the line feed but keeps the carriage return, hence 202 characters.
    std::getline(file, firstLine);
    EXPECT_EQ(firstLine.size(), 202u);  // 201 digits and the carriage return
    EXPECT_EQ(firstLine.back(), '\r');

    Tiles.Fill(0);
    LoadLevel();
    for (int x = 0; x <= MapMaxX; ++x)
        for (int y = 0; y <= MapMaxY; ++y) ASSERT_EQ(Tiles.cells[x][y], written.cells[x][y]) << x << "," << y;
}

TEST_F(MapTest, AMapThatCannotBeReadStopsWithTheReason) {
    struct Case {
        const char* name;
        void (*make)();
        const char* reason;
    };
    const Case cases[] = {
        {"missing", [] {}, "no such file or directory"},
        {"folder", [] { std::filesystem::create_directory("res/map.txt"); }, "is a directory"},
        {"FIFO", [] { ASSERT_EQ(::mkfifo("res/map.txt", 0666), 0); }, "not a regular file"},
        {"link to /dev/zero", [] { std::filesystem::create_symlink("/dev/zero", "res/map.txt"); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all clears whatever the last case left, whether a file, folder, FIFO or link. On
        // a link, it removes the link and not /dev/zero.
        std::filesystem::remove_all("res/map.txt");
        c.make();
        testing::internal::CaptureStderr();
        // Running inside headless::Run lets the stop come back as the result's exit code, which is
        // checked below.
        const headless::Result result = headless::Run(headless::Scenario(), [] { ReadMap(); });
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(message.find(std::string(": res/map.txt: cannot be read (") + c.reason + ")\n"), std::string::npos)
            << message;
    }
}

}  // namespace
}  // namespace world_test
