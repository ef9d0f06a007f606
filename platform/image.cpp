// PNG pictures: decoding into cells, and writing RGBA files.
#include "platform/image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/paths.h"

namespace {

constexpr uint32_t kMaxSide = 16384;  // larger pictures are refused before any allocation

std::string& ImageError() {
    static std::string error;
    return error;
}

Ref<TImage> Fail(const char* reason) {
    ImageError() = reason;
    return nullptr;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // 4 bytes per pixel, row by row
};

// Feeds libpng from a buffer already in memory.
struct MemoryReader {
    const std::vector<uint8_t>* bytes;
    size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (reader->bytes->size() - reader->offset < length) png_error(png, "truncated");
    std::memcpy(out, reader->bytes->data() + reader->offset, length);
    reader->offset += length;
}

// libpng reports errors by longjmp; keep its messages off standard error.
void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietWarning(png_structp, png_const_charp) {}

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// The picture's size from its header chunk, read before libpng allocates anything.
bool HeaderSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height) {
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return false;
    width = BigEndian32(bytes.data() + 16);
    height = BigEndian32(bytes.data() + 20);
    return true;
}

// Reads the pixels once the size is accepted. Only trivially destructible locals live in
// this frame, so libpng's longjmp back to it skips nothing that needs cleaning up.
template <class Accept>
bool ReadPicture(png_structp png, png_infop info, MemoryReader& reader, Picture& picture,
                 std::vector<png_bytep>& rows, Accept& accept) {
    if (setjmp(png_jmpbuf(png))) {
        ImageError() = "corrupt PNG data";
        return false;
    }
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);

    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const int width = int(png_get_image_width(png, info));
    const int height = int(png_get_image_height(png, info));
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected format");
    if (!accept(width, height)) return false;

    picture.width = width;
    picture.height = height;
    picture.rgba.resize(size_t(width) * size_t(height) * 4);
    rows.resize(size_t(height));
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = picture.rgba.data() + y * size_t(width) * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

// Decodes any PNG colour type into RGBA8. `accept` sees the size first and may refuse it,
// setting the error, before the pixels are decoded.
template <class Accept>
bool DecodePng(const std::vector<uint8_t>& bytes, Picture& picture, Accept accept) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        ImageError() = "not a PNG file";
        return false;
    }
    uint32_t width = 0, height = 0;
    if (!HeaderSize(bytes, width, height)) {
        ImageError() = "corrupt PNG data";
        return false;
    }
    if (width > kMaxSide || height > kMaxSide) {
        ImageError() = "picture too large";
        return false;
    }
    // Deflate packs at most about 1032 bytes into one; a file too short to hold even one bit
    // per pixel is refused before the picture's memory is taken.
    const uint64_t fewestPixelBytes = uint64_t(height) * (1 + (uint64_t(width) + 7) / 8);
    if (fewestPixelBytes > uint64_t(bytes.size()) * 1032) {
        ImageError() = "corrupt PNG data";
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        ImageError() = "out of memory";
        return false;
    }
    MemoryReader reader{&bytes, 0};
    std::vector<png_bytep> rows;
    const bool ok = ReadPicture(png, info, reader, picture, rows, accept);
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

// The whole file, or the reason it cannot be had.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        ImageError() = "file not found";
        return false;
    }
    uint8_t chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) ImageError() = "cannot read the file";
    return !failed;
}

// Cuts the picture into cells of the given size; a cell size of 0 takes the whole picture.
// Flags -1 (the default) make pure black pixels, whatever their alpha, fully transparent;
// any other value keeps the pixels as they are in the file.
Ref<TImage> LoadCells(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                      int cellCount, int flags) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(ResourcePath(path), bytes)) return nullptr;

    Picture picture;
    auto enoughCells = [&](int width, int height) {
        if (cellWidth == 0) cellWidth = width;
        if (cellHeight == 0) cellHeight = height;
        const int64_t cells = int64_t(width / cellWidth) * (height / cellHeight);
        if (cells < int64_t(firstCell) + cellCount) {
            ImageError() = "picture has fewer cells than asked for";
            return false;
        }
        return true;
    };
    if (!DecodePng(bytes, picture, enoughCells)) return nullptr;

    auto image = std::make_shared<TImage>();
    image->width = cellWidth;
    image->height = cellHeight;
    image->frames.resize(size_t(cellCount));
    const int cellsPerRow = picture.width / cellWidth;
    for (int frame = 0; frame < cellCount; ++frame) {
        const int cell = firstCell + frame;
        const size_t left = size_t(cell % cellsPerRow) * size_t(cellWidth);
        const size_t top = size_t(cell / cellsPerRow) * size_t(cellHeight);
        std::vector<uint32_t>& pixels = image->frames[size_t(frame)];
        pixels.resize(size_t(cellWidth) * size_t(cellHeight));
        for (size_t y = 0; y < size_t(cellHeight); ++y) {
            const uint8_t* in = picture.rgba.data() + ((top + y) * size_t(picture.width) + left) * 4;
            uint32_t* out = pixels.data() + y * size_t(cellWidth);
            for (int x = 0; x < cellWidth; ++x, in += 4) {
                const uint32_t rgb = (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) | in[2];
                const bool transparentBlack = flags == -1 && rgb == 0;
                out[x] = transparentBlack ? 0 : (uint32_t(in[3]) << 24) | rgb;
            }
        }
    }
    ImageError().clear();
    return image;
}

}  // namespace

Ref<TImage> LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                          int cellCount, int flags) {
    if (cellWidth <= 0 || cellHeight <= 0 || firstCell < 0 || cellCount <= 0) {
        return Fail("invalid cell size or range");
    }
    return LoadCells(path, cellWidth, cellHeight, firstCell, cellCount, flags);
}

Ref<TImage> LoadImage(const std::string& path, int flags) { return LoadCells(path, 0, 0, 0, 1, flags); }

const std::string& LastImageError() { return ImageError(); }

namespace {

// Writes the rows; the setjmp frame holds only what libpng's longjmp may safely skip back to.
bool WritePicture(png_structp png, png_infop info, FILE* file, int width, int height,
                  const uint32_t* pixels, std::vector<uint8_t>& row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, uint32_t(width), uint32_t(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const uint32_t* in = pixels + size_t(y) * size_t(width);
        for (size_t x = 0; x < size_t(width); ++x) {
            row[x * 4 + 0] = uint8_t(in[x] >> 16);
            row[x * 4 + 1] = uint8_t(in[x] >> 8);
            row[x * 4 + 2] = uint8_t(in[x]);
            row[x * 4 + 3] = uint8_t(in[x] >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool SavePng(const std::string& path, int width, int height, const uint32_t* pixels) {
    if (width <= 0 || height <= 0 || !pixels || uint32_t(width) > kMaxSide || uint32_t(height) > kMaxSide) {
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<uint8_t> row(size_t(width) * 4);
    bool written = png && info && WritePicture(png, info, file, width, height, pixels, row);
    png_destroy_write_struct(&png, &info);
    written = (std::fclose(file) == 0) && written;
    if (!written) std::remove(path.c_str());
    return written;
}
