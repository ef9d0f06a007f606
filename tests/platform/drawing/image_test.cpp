/*
 * Tests PNG saving and loading through SavePng, LoadImage, LoadAnimImage and LastImageError, with
 * each test working in its own temporary folder. PNG files with any header are built by hand with
 * zlib: Chunk adds the length and checksum, Compressed deflates the scanlines, and MakePng joins
 * the signature, IHDR, extra chunks, IDAT and IEND. The fixture makes the folder in SetUp and
 * deletes it in TearDown. The tests cover exact round trips, cutting a picture into cells as
 * animation frames, decoding every colour type, and the error each bad file or size limit must
 * report.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image.h"

namespace fs = std::filesystem;

namespace {

// Packs the four components as 0xAARRGGBB; each is expected to be at most 255, so Argb(255, 1, 2,
// 3) is 0xFF010203.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

std::string BigEndian(uint32_t value) {
    // Most significant byte first, as PNG stores integers; char() keeps only the low 8 bits of
    // each shift, so 16385 becomes the bytes 00 00 40 01.
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// A PNG chunk with its length and checksum.
std::string Chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    // The PNG checksum covers the chunk type and data but not the length field.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return BigEndian(uint32_t(data.size())) + body + BigEndian(uint32_t(crc));
}

std::string Compressed(const std::string& raw) {
    // compressBound gives the worst-case output size, so compress always has room; compress then
    // writes the real length back into size, and resize trims the spare bytes.
    uLongf size = compressBound(uLong(raw.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
    out.resize(size);
    return out;
}

// A PNG file from raw scanlines (each led by its filter byte), written without libpng so
// that any colour type and depth can be made. `extra` chunks go before the image data.
std::string MakePng(uint32_t width, uint32_t height, int depth, int colourType, const std::string& scanlines,
                    const std::string& extra = "", int interlace = 0) {
    // The 13-byte IHDR: width, height, bit depth, colour type, compression method 0, filter method
    // 0, then the interlace method.
    const std::string header = BigEndian(width) + BigEndian(height) +
                               std::string{char(depth), char(colourType), 0, 0, char(interlace)};
    // The fixed 8-byte PNG signature, with its length given explicitly.
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + extra +
           Chunk("IDAT", Compressed(scanlines)) + Chunk("IEND", "");
}

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    // Each int keeps only its low byte, so values from 0 to 255 become exactly those bytes.
    for (int v : values) out.push_back(char(v));
    return out;
}

class ImageTest : public ::testing::Test {
protected:
    fs::path folder;

    void SetUp() override {
        // The process id and the test name keep runs and tests apart, and remove_all clears
        // anything a crashed earlier run left behind.
        folder = fs::temp_directory_path() /
                 ("drawing_test_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder / name;
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string Read(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // A picture of 7x4 pixels cut into 2x2 cells: 3 per row, 2 rows, and a spare column.
    // Cell n is filled with red n * 10 + 10; the spare column is green.
    std::string SaveCellSheet() {
        std::vector<uint32_t> pixels(7 * 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 7; ++x) {
                // Cell row y / 2 times 3 cells per row, plus x / 2; pixel (5, 3) is in cell 1 * 3
                // + 2 = 5 with red 60. Column 6 would start a fourth cell, so it is painted green
                // instead.
                const int cell = (y / 2) * 3 + x / 2;
                pixels[size_t(y * 7 + x)] = x == 6 ? Argb(255, 0, 255, 0) : Argb(255, uint32_t(cell * 10 + 10), 0, 0);
            }
        }
        const std::string path = (folder / "sheet.png").string();
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(SavePng(path, 7, 4, pixels.data()));
        return path;
    }
};

TEST_F(ImageTest, SavedPixelsLoadBackExactly) {
    const std::vector<uint32_t> pixels = {
        Argb(255, 1, 2, 3),   Argb(0, 200, 100, 50),  Argb(128, 255, 255, 255), Argb(255, 0, 0, 0), Argb(7, 0, 0, 0),
        Argb(255, 0, 0, 1),   Argb(64, 10, 20, 30),   Argb(255, 255, 0, 0),     Argb(1, 2, 3, 4),   Argb(255, 9, 9, 9),
    };
    const std::string path = (folder / "round.png").string();
    // The 10 pixels are row-major: 5 per row, 2 rows.
    ASSERT_TRUE(SavePng(path, 5, 2, pixels.data()));

    // Flags of 0 keep every pixel as stored, including the transparent pixel whose colour is not
    // black.
    const auto asIs = LoadImage(path, 0);
    ASSERT_TRUE(asIs) << LastImageError();
    EXPECT_EQ(asIs->width, 5);
    EXPECT_EQ(asIs->height, 2);
    ASSERT_EQ(asIs->frames.size(), 1u);
    EXPECT_EQ(asIs->frames[0], pixels);

    // Default flags: pure black, whatever its alpha, becomes fully transparent.
    std::vector<uint32_t> blackClear = pixels;
    // Only indices 3 and 4 have red, green and blue all zero; Argb(255, 0, 0, 1) is not pure black
    // and stays.
    blackClear[3] = 0;
    blackClear[4] = 0;
    const auto byDefault = LoadImage(path);
    ASSERT_TRUE(byDefault);
    EXPECT_EQ(byDefault->frames[0], blackClear);
}

TEST_F(ImageTest, SavingFailsCleanly) {
    const uint32_t pixel = 0xFFFFFFFF;
    // Saving does not create the missing folder, and a zero width is refused without leaving a
    // file behind.
    EXPECT_FALSE(SavePng((folder / "missing" / "a.png").string(), 1, 1, &pixel));
    EXPECT_FALSE(SavePng((folder / "empty.png").string(), 0, 1, &pixel));
    EXPECT_FALSE(fs::exists(folder / "empty.png"));
}

TEST_F(ImageTest, CellsAreNumberedLeftToRightThenTopToBottom) {
    const std::string path = SaveCellSheet();
    // First cell 1 and count 4 take cells 1 to 4, so frame k has red (k + 1) * 10 + 10 (frame 0 is
    // red 20), and each frame holds 2 * 2 = 4 pixels.
    const auto image = LoadAnimImage(path, 2, 2, 1, 4);
    ASSERT_TRUE(image) << LastImageError();
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    ASSERT_EQ(image->frames.size(), 4u);
    for (int frame = 0; frame < 4; ++frame) {
        const uint32_t colour = Argb(255, uint32_t((frame + 1) * 10 + 10), 0, 0);
        EXPECT_EQ(image->frames[size_t(frame)], std::vector<uint32_t>(4, colour)) << "frame " << frame;
    }
    // The spare green column does not stop the whole picture from loading at its full size.
    const auto whole = LoadImage(path);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width, 7);
    EXPECT_EQ(whole->height, 4);
}

struct CellCase {
    const char* name;
    int cellWidth, cellHeight, first, count;
    bool loads;
};

TEST_F(ImageTest, TooFewCellsOrBadCellSizesGiveNoImage) {
    const std::string path = SaveCellSheet();
    // The sheet holds 3 * 2 = 6 whole cells, numbered 0 to 5. A cell 8 wide does not fit in 7
    // columns, and INT_MAX plus INT_MAX does not fit in an int.
    const CellCase cases[] = {
        {"all six cells", 2, 2, 0, 6, true},
        {"one more than there are", 2, 2, 0, 7, false},
        {"the last cell", 2, 2, 5, 1, true},
        {"past the last cell", 2, 2, 6, 1, false},
        {"cells wider than the picture", 8, 2, 0, 1, false},
        {"whole picture as one cell", 7, 4, 0, 1, true},
        {"zero cell width", 0, 2, 0, 1, false},
        {"negative cell height", 2, -2, 0, 1, false},
        {"negative first cell", 2, 2, -1, 2, false},
        {"no cells", 2, 2, 0, 0, false},
        {"counts that overflow", 2, 2, INT_MAX, INT_MAX, false},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = LoadAnimImage(path, c.cellWidth, c.cellHeight, c.first, c.count);
        EXPECT_EQ(bool(image), c.loads);
        // A load gives exactly the number of cells asked for; a failure must leave a non-empty
        // reason.
        if (image) EXPECT_EQ(image->frames.size(), size_t(c.count));
        else EXPECT_FALSE(LastImageError().empty());
    }
    // The wording is checked for one case, asking for 7 of the 6 cells.
    LoadAnimImage(path, 2, 2, 0, 7);
    EXPECT_EQ(LastImageError(), "picture has fewer cells than asked for");
}

TEST_F(ImageTest, BackslashesInNamesReachTheFile) {
    fs::create_directories(folder / "res");
    const uint32_t pixel = 0xFF102030;
    ASSERT_TRUE(SavePng((folder / "res" / "one.png").string(), 1, 1, &pixel));
    // Backslash separators are expected to reach the same file as the forward-slash path.
    const auto image = LoadImage(folder.string() + "\\res\\one.png");
    ASSERT_TRUE(image) << LastImageError();
    EXPECT_EQ(image->frames[0][0], pixel);
}

struct FormatCase {
    const char* name;
    std::string png;
    std::vector<uint32_t> expected;
};

TEST_F(ImageTest, EveryColourTypeDecodesToArgb) {
    // Three palette entries: red, green and black. A tRNS chunk with one byte gives alpha only to
    // entry 0.
    const std::string palette = Chunk("PLTE", Bytes({255, 0, 0, 0, 255, 0, 0, 0, 0}));
    // Grey 1 byte 0b10100000 holds pixels 1, 0, 1 scaled to 255, 0, 255, and its last five bits
    // are padding. The 16-bit cases keep only the high byte of each sample (0x7F01 gives 0x7F).
    // The grey tRNS holds the 16-bit value 0x0040, so only grey 0x40 turns transparent. Palette 4
    // byte 0x10 holds indices 1 and 0: green, then red.
    const FormatCase cases[] = {
        {"grey 8", MakePng(2, 1, 8, 0, Bytes({0, 0x40, 0xFF})), {Argb(255, 0x40, 0x40, 0x40), 0xFFFFFFFF}},
        {"grey 1", MakePng(3, 1, 1, 0, Bytes({0, 0b10100000})), {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
        {"grey 16", MakePng(1, 1, 16, 0, Bytes({0, 0x7F, 0x01})), {Argb(255, 0x7F, 0x7F, 0x7F)}},
        {"grey with transparent value", MakePng(2, 1, 8, 0, Bytes({0, 0x40, 0x41}), Chunk("tRNS", Bytes({0, 0x40}))),
         {Argb(0, 0x40, 0x40, 0x40), Argb(255, 0x41, 0x41, 0x41)}},
        {"grey and alpha 8", MakePng(1, 1, 8, 4, Bytes({0, 0x80, 0x40})), {Argb(0x40, 0x80, 0x80, 0x80)}},
        {"palette 8 with alpha", MakePng(3, 1, 8, 3, Bytes({0, 0, 1, 2}), palette + Chunk("tRNS", Bytes({0x80}))),
         {Argb(0x80, 255, 0, 0), Argb(255, 0, 255, 0), Argb(255, 0, 0, 0)}},
        {"palette 4", MakePng(2, 1, 4, 3, Bytes({0, 0x10}), palette), {Argb(255, 0, 255, 0), Argb(255, 255, 0, 0)}},
        {"rgb 16", MakePng(1, 1, 16, 2, Bytes({0, 0x12, 0x34, 0xAB, 0xCD, 0xFF, 0xFF})), {Argb(255, 0x12, 0xAB, 0xFF)}},
        {"rgba 16", MakePng(1, 1, 16, 6, Bytes({0, 0x12, 0, 0x34, 0, 0x56, 0, 0x80, 0})), {Argb(0x80, 0x12, 0x34, 0x56)}},
        {"rgb 8 interlaced", MakePng(1, 1, 8, 2, Bytes({0, 1, 2, 3}), "", 1), {Argb(255, 1, 2, 3)}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags 0 keep the opaque black palette entry black. Each case overwrites the same file.
        const auto image = LoadImage(Write("format.png", c.png), 0);
        ASSERT_TRUE(image) << LastImageError();
        EXPECT_EQ(image->frames[0], c.expected);
    }
}

struct BadFileCase {
    const char* name;
    std::string bytes;
    const char* error;
};

TEST_F(ImageTest, UnreadableFilesGiveNoImageAndSayWhy) {
    std::vector<uint32_t> pixels(16 * 16);
    // Multiplying by the large odd constant, modulo 2^32, gives every pixel a different colour,
    // with alpha forced to 255.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000 | uint32_t(i * 2654435761u);
    const std::string goodPath = (folder / "good.png").string();
    ASSERT_TRUE(SavePng(goodPath, 16, 16, pixels.data()));
    const std::string good = Read(goodPath);
    std::string flipped = good;
    // Inverting one byte near the middle of the file must make the load fail as corrupt data.
    flipped[good.size() / 2] = char(~flipped[good.size() / 2]);

    // The limits: 16384 pixels on either side and 16777216 (2^24) pixels in all.
    const char* const tooWide = "picture too large: more than 16384 pixels on a side";
    const char* const tooMany = "picture too large: more than 16777216 pixels";
    // 33 bytes are the 8-byte signature plus the 25-byte IHDR chunk (4 length, 4 type, 13 data, 4
    // checksum). A zero side is corrupt, not too large. 16384 * 16384 passes the side check but
    // exceeds 2^24, and 4096 * 4097 is 4096 pixels over it even at 1 bit. 4096 * 4096 is exactly
    // 2^24, so it passes both limits and fails only because one data byte cannot fill it.
    std::vector<BadFileCase> cases = {
        {"empty file", "", "not a PNG file"},
        {"text file", "just some text, not a picture\n", "not a PNG file"},
        {"signature only", good.substr(0, 8), "corrupt PNG data"},
        {"damaged pixel data", flipped, "corrupt PNG data"},
        {"image data that is not compressed data", std::string(good.substr(0, 33)) + Chunk("IDAT", "garbage!") + Chunk("IEND", ""),
         "corrupt PNG data"},
        {"zero width", MakePng(0, 1, 8, 0, Bytes({0})), "corrupt PNG data"},
        {"one past the largest width", MakePng(16385, 1, 8, 0, Bytes({0})), tooWide},
        {"enormous picture", MakePng(100000, 100000, 8, 6, Bytes({0})), tooWide},
        {"height beyond any int", MakePng(1, 0xFFFFFFFF, 8, 0, Bytes({0})), tooWide},
        {"largest sides", MakePng(16384, 16384, 8, 6, Bytes({0})), tooMany},
        {"one row past the largest pixel count", MakePng(4096, 4097, 1, 0, Bytes({0})), tooMany},
        {"largest pixel count in a tiny file", MakePng(4096, 4096, 8, 6, Bytes({0})), "corrupt PNG data"},
    };
    // Cuts fall inside IHDR, right after it, in the image data, one byte into the checksum before
    // IEND (IEND takes 12 bytes), and one byte short of the end.
    for (size_t cut : {20ul, 33ul, 50ul, good.size() / 2, good.size() - 13, good.size() - 1}) {
        cases.push_back({"truncated", good.substr(0, cut), "corrupt PNG data"});
    }
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name + std::string(" (") + std::to_string(c.bytes.size()) + " bytes)");
        const std::string path = Write("bad.png", c.bytes);
        EXPECT_FALSE(LoadImage(path));
        EXPECT_EQ(LastImageError(), c.error);
        // Both loaders must report the same reason for the same file.
        EXPECT_FALSE(LoadAnimImage(path, 1, 1, 0, 1));
        EXPECT_EQ(LastImageError(), c.error);
    }
}

TEST_F(ImageTest, WhatIsNoRegularFileOrTooLargeIsRefusedWithTheReason) {
    ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0666), 0);
    fs::create_symlink("/dev/zero", folder / "zero.png");
    // A sparse file: one byte past the limit costs no disk space.
    std::filesystem::resize_file(Write("huge.png", ""), (uint64_t(64) << 20) + 1);
    const std::vector<std::pair<std::string, const char*>> cases = {
        {"nothing-here.png", "no such file or directory"},
        {"", "is a directory"},
        {"fifo.png", "not a regular file"},
        {"zero.png", "not a regular file"},
        {"huge.png", "file too large: more than 64 MiB"},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(LoadImage((folder / name).string()));
        EXPECT_EQ(LastImageError(), reason);
        // The cell arguments are valid, so only the file itself can be refused.
        EXPECT_FALSE(LoadAnimImage((folder / name).string(), 16, 16, 0, 256));
        EXPECT_EQ(LastImageError(), reason);
    }
}

TEST_F(ImageTest, TheLargestAllowedSidesAndPixelCountLoad) {
    // Filter byte 0 (none), then 16384 grey samples of 0x55.
    const std::string row = std::string(1, '\0') + std::string(16384, '\x55');
    const auto image = LoadAnimImage(Write("wide.png", MakePng(16384, 1, 8, 0, row)), 16384, 1, 0, 1);
    ASSERT_TRUE(image) << LastImageError();
    EXPECT_EQ(image->frames[0][16383], Argb(255, 0x55, 0x55, 0x55));

    // 1024 rows of 16384 one-bit pixels: exactly the largest pixel count.
    std::string rows;
    // 16384 one-bit pixels take 2048 bytes, plus the filter byte. Odd rows are all ones (white)
    // and even rows all zeros (black), and 16384 * 1024 = 2^24.
    for (int y = 0; y < 1024; ++y) rows += std::string(1, '\0') + std::string(2048, y % 2 ? '\xFF' : '\0');
    const auto largest = LoadImage(Write("largest.png", MakePng(16384, 1024, 1, 0, rows)), 0);
    ASSERT_TRUE(largest) << LastImageError();
    EXPECT_EQ(largest->frames[0].size(), size_t(1) << 24);
    // Row 1023 is odd, so it is white; row 1022 is even, so it is black.
    EXPECT_EQ(largest->frames[0][16384 * 1023], 0xFFFFFFFF);
    EXPECT_EQ(largest->frames[0][16384 * 1022 + 5], 0xFF000000);
}

}  // namespace
