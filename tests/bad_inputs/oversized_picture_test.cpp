// A PNG header that asks for more than 16384 pixels on a side, or more than 2^24 pixels, is
// refused before anything of the picture's size is allocated; a picture at the limit loads
// within about twice its decoded size; text chunks are skipped unread. The tests count the
// largest single allocation made while loading, so this executable replaces the global
// allocation functions, and read the peak resident memory from /proc.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <unistd.h>
#include <string>

#include "peak_memory.h"
#include "platform/image.h"

namespace {

std::atomic<size_t> largestAllocation{0};

}  // namespace

void* operator new(size_t size) {
    size_t seen = largestAllocation.load();
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// The replaced operator new takes its memory from malloc, so free gives it back.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

void PutBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char* kind, const std::string& data) {
    PutBigEndian(out, uint32_t(data.size()));
    const std::string body = std::string(kind, 4) + data;
    out += body;
    PutBigEndian(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// A PNG of the given header whose image data holds the given scanlines (each led by its
// filter byte).
std::string MakePng(uint32_t width, uint32_t height, char depth, char colourType, const std::string& scanlines) {
    std::string header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header += std::string{depth, colourType, 0, 0, 0};
    std::string packed(compressBound(uLong(scanlines.size())), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(scanlines.data()),
             uLong(scanlines.size()));
    packed.resize(packedSize);

    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    return png;
}

// An 8-bit RGBA header of the given size followed by one row's worth of pixel data: enough
// for any reader that trusts the header to set out on the whole picture.
std::string CraftedPng(uint32_t width, uint32_t height) {
    return MakePng(width, height, 8, 6, std::string(1 + 4 * size_t(std::min<uint32_t>(width, 64)), '\0'));
}

// A whole one-bit grey picture, each byte of its rows the given eight pixels: a small file
// for a large picture.
std::string OneBitPng(uint32_t width, uint32_t height, char eightPixels) {
    const std::string row = std::string(1, '\0') + std::string((width + 7) / 8, eightPixels);
    std::string scanlines;
    scanlines.reserve(row.size() * height);
    for (uint32_t y = 0; y < height; ++y) scanlines += row;
    return MakePng(width, height, 1, 0, scanlines);
}

// The PNG with `count` compressed text chunks after its header, each inflating to
// `inflatedBytes` bytes of text.
std::string WithTextChunks(const std::string& png, int count, size_t inflatedBytes) {
    const std::string text(inflatedBytes, 'a');
    std::string packed(compressBound(uLong(text.size())), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(text.data()),
             uLong(text.size()));
    packed.resize(packedSize);
    std::string chunks;
    for (int i = 0; i < count; ++i) PutChunk(chunks, "zTXt", std::string("Comment\0\0", 9) + packed);
    const size_t afterHeader = 8 + 4 + 4 + 13 + 4;  // signature, then the header chunk
    return png.substr(0, afterHeader) + chunks + png.substr(afterHeader);
}

class OversizedPicture : public ::testing::Test {
protected:
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("oversized_" + std::to_string(::getpid()) + ".png");

    void Write(const std::string& png) { std::ofstream(path, std::ios::binary) << png; }
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(OversizedPicture, RefusedBeforeAllocatingItsPixels) {
    struct Case {
        const char* name;
        uint32_t width, height;
        const char* error;
        bool allocatesPixels;  // a header within the limit: its rows are allocated, then the data runs out
    };
    const char* const tooWide = "picture too large: more than 16384 pixels on a side";
    const char* const tooMany = "picture too large: more than 16777216 pixels";
    const Case cases[] = {
        {"one past the side limit on both sides", 16385, 16385, tooWide, false},
        {"one past the side limit in height only", 256, 16385, tooWide, false},
        {"the largest values a header holds", 0x7FFFFFFF, 0x7FFFFFFF, tooWide, false},
        {"all bits set", 0xFFFFFFFF, 0xFFFFFFFF, tooWide, false},
        {"the largest sides", 16384, 16384, tooMany, false},
        {"one column past the pixel limit", 4097, 4096, tooMany, false},
        {"at the side limit, with its data missing", 16384, 32, "corrupt PNG data", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(CraftedPng(c.width, c.height));
        largestAllocation = 0;
        const Ref<TImage> sheet = LoadAnimImage(path.string(), 16, 16, 0, 256);
        EXPECT_EQ(sheet, nullptr);
        EXPECT_EQ(LastImageError(), c.error);
        const size_t pixelBytes = 16384u * 32u * 4u;
        if (c.allocatesPixels) {
            EXPECT_GE(largestAllocation.load(), pixelBytes);
        } else {
            EXPECT_LT(largestAllocation.load(), size_t(64 * 1024));
        }
    }
}

// A complete and valid picture of 16384 by 16384 black pixels packs into about 32 KB.
TEST_F(OversizedPicture, ASmallFileOfAQuarterBillionPixelsIsRefusedBeforeAllocating) {
    Write(OneBitPng(16384, 16384, '\0'));
    EXPECT_LT(std::filesystem::file_size(path), 40000u);
    largestAllocation = 0;
    EXPECT_EQ(LoadImage(path.string()), nullptr);
    EXPECT_EQ(LastImageError(), "picture too large: more than 16777216 pixels");
    EXPECT_LT(largestAllocation.load(), size_t(64 * 1024));
}

// Text chunks mean nothing to a picture: 40 of them, inflating to 280 MB in all from a file
// of about 280 KB, cost no memory (held, a thousand of them took gigabytes).
TEST_F(OversizedPicture, CompressedTextChunksAreSkippedUnread) {
    Write(WithTextChunks(OneBitPng(256, 16, '\x33'), 40, 7'000'000));
    EXPECT_LT(std::filesystem::file_size(path), 400'000u);
    if (!ResetPeakMemory()) GTEST_SKIP() << "the peak resident memory cannot be reset here";
    const uint64_t before = StatusBytes("VmRSS");
    const Ref<TImage> sheet = LoadAnimImage(path.string(), 16, 16, 0, 16);
    ASSERT_TRUE(sheet) << LastImageError();
    const double growthMiB = double(StatusBytes("VmHWM") - before) / (1 << 20);
    std::printf("loading grew the peak resident memory by %.1f MiB\n", growthMiB);
    EXPECT_LT(growthMiB, 16.0);
}

// The sanitizer build's shadow memory and guard zones around each cell add to what is resident.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSanitizerAllowance = 1.25;
#else
constexpr double kSanitizerAllowance = 1.0;
#endif

TEST_F(OversizedPicture, APictureAtThePixelLimitLoadsWithinAboutTwiceItsDecodedSize) {
    Write(OneBitPng(4096, 4096, '\x33'));  // stripes two pixels wide
    const double decodedBytes = 4096.0 * 4096.0 * 4.0;
    struct Case {
        const char* name;
        int cellSize;  // 0: the whole picture
        int cellCount;
        double mostDecodedSizes;  // peak growth of resident memory, in decoded sizes
    };
    const Case cases[] = {
        {"whole, decoded straight into its frame", 0, 1, 1.5},
        {"cut into 65,536 cells of 16x16", 16, 65536, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!ResetPeakMemory()) GTEST_SKIP() << "the peak resident memory cannot be reset here";
        const uint64_t before = StatusBytes("VmRSS");
        {
            const Ref<TImage> image = c.cellSize == 0 ? LoadImage(path.string())
                                                      : LoadAnimImage(path.string(), c.cellSize, c.cellSize, 0, c.cellCount);
            ASSERT_TRUE(image) << LastImageError();
            ASSERT_EQ(image->frames.size(), size_t(c.cellCount));
        }
        const double growth = double(StatusBytes("VmHWM") - before) / decodedBytes;
        std::printf("%s: peak growth %.2f decoded sizes\n", c.name, growth);
        EXPECT_LE(growth, c.mostDecodedSizes * kSanitizerAllowance);
    }
}

}  // namespace
