/*
 * Tests text-file streams opened by ReadFile and WriteFile, each test in its own temporary folder
 * with a res subfolder. An open returns an empty Ref when it fails, and LastFileError then holds
 * the reason; a later successful open clears it. ReadLine ends lines at a line feed, a zero byte
 * or the end of the file, drops carriage returns and maps each byte to one character. WriteLine
 * writes each character's low byte followed by CR LF, into a file that opening has emptied. Empty,
 * closed and write-only streams read as empty text and report Eof.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/textfile.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in a fresh temporary folder.
class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        // The process id in the name keeps test processes that run side by side out of each
        // other's folders.
        folder_ = fs::temp_directory_path() / ("textfile_test_" + std::to_string(getpid()));
        // Removes whatever a run that stopped early left behind.
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "res");
        // From here on, relative paths such as "res/map.txt" point into the temporary folder.
        fs::current_path(folder_);
    }
    void TearDown() override {
        // Moves out of the folder before deleting it.
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }

    static void Put(const std::string& path, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the file is opened.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    fs::path previous_, folder_;
};

TEST_F(TextFileTest, ReadLineSplitsAtLineFeedZeroByteAndEnd) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::u16string> lines;  // then an empty text at the end
    };
    std::vector<Case> cases = {
        {"line feeds", "12\n34\n", {u"12", u"34"}},
        {"carriage return and line feed", "12\r\n34\r\n", {u"12", u"34"}},
        {"carriage return inside a line", "1\r2\r\r3\n", {u"123"}},
        {"carriage returns alone end no line", "12\r34\r", {u"1234"}},
        {"zero byte", std::string("12\0" "34", 5), {u"12", u"34"}},
        {"no line end at the end", "12\n34", {u"12", u"34"}},
        {"empty line kept", "1\n\n2\n", {u"1", u"", u"2"}},
        {"one byte per character", "\xEF\xBB\xBF" "9\xE9", {u"\u00EF\u00BB\u00BF9\u00E9"}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put("res/map.txt", c.bytes);
        auto stream = ReadFile("res/map.txt");
        ASSERT_TRUE(stream);
        for (const auto& line : c.lines) {
            EXPECT_FALSE(Eof(stream));
            EXPECT_EQ(ReadLine(stream), line);
        }
        EXPECT_TRUE(Eof(stream));
        // Reads past the end keep giving empty text; they never fail.
        EXPECT_EQ(ReadLine(stream), u"");
        EXPECT_EQ(ReadLine(stream), u"");
        CloseFile(stream);
    }
}

TEST_F(TextFileTest, ReadLineKeepsOnlyTheBeginningAskedForAndReadsPastTheRest) {
    // Lines after carriage returns are dropped: "12345", "6789", "4", 100,000 sevens, then "8"
    // with no line end.
    Put("res/map.txt", "12345\r\n6\r789\n4\n" + std::string(100'000, '7') + "\n8");
    auto stream = ReadFile("res/map.txt");
    ASSERT_TRUE(stream);
    struct Case {
        size_t keep;
        std::u16string line;
    };
    const Case cases[] = {
        {3, u"123"},  // a carriage return and line feed end the line
        {3, u"678"},  // the dropped carriage return does not count
        {0, u""},     // nothing kept, the line still read past
        {2, u"77"},   // a long line: the next read starts after it
        {5, u"8"},    // a line shorter than asked for is whole
        {5, u""},     // the end of the file
    };
    // Each read uses up the whole line whatever keep is, so the next case starts on the next line.
    for (const Case& c : cases) EXPECT_EQ(ReadLine(stream, c.keep), c.line);
}

TEST_F(TextFileTest, BackslashReachesTheSameFile) {
    Put("res/map.txt", "5\n");
    auto stream = ReadFile("res\\map.txt");
    ASSERT_TRUE(stream);
    EXPECT_EQ(ReadLine(stream), u"5");
}

TEST_F(TextFileTest, WriteLineEndsWithCarriageReturnLineFeedAndEmptiesTheFile) {
    Put("res/out.txt", "an older and much longer content\n");
    auto stream = WriteFile("res\\out.txt");
    ASSERT_TRUE(stream);
    WriteLine(stream, u"012");
    WriteLine(stream, u"");
    WriteLine(stream, u"\u0141\u00E9");  // low bytes 0x41 and 0xE9
    CloseFile(stream);
    // An empty line is only CR LF, and U+0141 keeps only its low byte, 0x41, which is 'A'.
    EXPECT_EQ(Get("res/out.txt"), "012\r\n\r\nA\xE9\r\n");
}

TEST_F(TextFileTest, MapSizedFileRoundTrips) {
    std::vector<std::u16string> rows;
    for (int y = 0; y < 201; ++y) {
        std::u16string row;
        // Digits follow (x*7 + y*3) % 10; for example, x=1 and y=2 give 13 % 10, so '3'.
        for (int x = 0; x < 201; ++x) row += char16_t('0' + (x * 7 + y * 3) % 10);
        rows.push_back(row);
    }
    auto out = WriteFile("res/map.txt");
    for (const auto& row : rows) WriteLine(out, row);
    CloseFile(out);
    // There are 201 rows of 201 characters plus CR LF, so 201 × 203 = 40,803 bytes.
    EXPECT_EQ(fs::file_size("res/map.txt"), 40803u);

    auto in = ReadFile("res/map.txt");
    for (const auto& row : rows) ASSERT_EQ(ReadLine(in), row);
    EXPECT_TRUE(Eof(in));
    CloseFile(in);
}

TEST_F(TextFileTest, FailedOpenGivesNoStreamAndTheReason) {
    // Opening a FIFO for reading would normally wait for a writer; the open must instead be
    // refused without blocking.
    ASSERT_EQ(::mkfifo("res/fifo.txt", 0666), 0);
    // /dev/zero never ends, so reading it as a text file would never reach the end.
    fs::create_symlink("/dev/zero", "res/zero.txt");
    struct Case {
        const char* name;
        Ref<TStream> (*open)(const std::string&);
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"missing file", ReadFile, "res/missing.txt", "no such file or directory"},
        {"folder", ReadFile, "res", "is a directory"},
        {"FIFO, without waiting for a writer", ReadFile, "res\\fifo.txt", "not a regular file"},
        {"endless device", ReadFile, "res/zero.txt", "not a regular file"},
        {"missing folder", WriteFile, "no_such_folder/out.txt", "no such file or directory"},
        {"device to write", WriteFile, "res/zero.txt", "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.open(c.path));
        EXPECT_EQ(LastFileError(), c.reason);
    }
    Put("res/map.txt", "1\n");
    EXPECT_TRUE(ReadFile("res/map.txt"));
    // A successful open clears the reason left by the failed ones.
    EXPECT_EQ(LastFileError(), "");
}

TEST_F(TextFileTest, EveryCallOnAMissingStreamStaysSafe) {
    // A default Ref holds no stream.
    Ref<TStream> none;
    EXPECT_EQ(ReadLine(none), u"");
    EXPECT_TRUE(Eof(none));
    WriteLine(none, u"x");
    CloseFile(none);
}

TEST_F(TextFileTest, ClosingTwiceIsSafeAndAClosedStreamReadsNothing) {
    Put("res/map.txt", "12\n");
    auto stream = ReadFile("res/map.txt");
    CloseFile(stream);
    // The second close on the same stream must do nothing.
    CloseFile(stream);
    EXPECT_EQ(ReadLine(stream), u"");
    EXPECT_TRUE(Eof(stream));
}

TEST_F(TextFileTest, AStreamOpenedForWritingReadsNothing) {
    auto stream = WriteFile("res/out.txt");
    // A stream opened for writing gives no lines and counts as being at its end.
    EXPECT_EQ(ReadLine(stream), u"");
    EXPECT_TRUE(Eof(stream));
}

}  // namespace
