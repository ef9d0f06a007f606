// A PNG header that asks for more than 16384 pixels on a side is refused before anything of
// the picture's size is allocated. The test counts the largest single allocation made while
// loading, so this executable replaces the global allocation functions.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <unistd.h>
#include <string>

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

// An 8-bit RGBA header of the given size followed by one row's worth of pixel data: enough
// for any reader that trusts the header to set out on the whole picture.
std::string CraftedPng(uint32_t width, uint32_t height) {
    std::string header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    const std::string row(1 + 4 * size_t(std::min<uint32_t>(width, 64)), '\0');
    std::string packed(compressBound(uLong(row.size())), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(row.data()),
             uLong(row.size()));
    packed.resize(packedSize);

    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    return png;
}

TEST(OversizedPicture, RefusedBeforeAllocatingItsPixels) {
    struct Case {
        const char* name;
        uint32_t width, height;
        const char* error;
        bool allocatesPixels;  // a header within the limit: its rows are allocated, then the data runs out
    };
    const Case cases[] = {
        {"one past the limit on both sides", 16385, 16385, "picture too large", false},
        {"one past the limit in height only", 256, 16385, "picture too large", false},
        {"the largest values a header holds", 0x7FFFFFFF, 0x7FFFFFFF, "picture too large", false},
        {"all bits set", 0xFFFFFFFF, 0xFFFFFFFF, "picture too large", false},
        {"at the limit, with its data missing", 16384, 32, "corrupt PNG data", true},
    };
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("oversized_" + std::to_string(::getpid()) + ".png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::ofstream file(path, std::ios::binary);
            file << CraftedPng(c.width, c.height);
        }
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
    std::filesystem::remove(path);
}

}  // namespace
