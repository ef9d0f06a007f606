// PNG pictures: decoding into cells, and writing RGBA files.
#include "platform/image.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/datafile.h"
#include "platform/paths.h"

namespace {

// Limits checked before a picture's memory is taken: the file's size, the header's sides and
// its pixel count (a 4096 x 4096 sheet; our largest picture has 65,536 pixels).
constexpr uint64_t kMaxFileBytes = uint64_t(64) << 20;
constexpr uint32_t kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t(1) << 24;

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
    std::vector<uint32_t> pixels;  // row by row: RGBA bytes as decoded, then 0xAARRGGBB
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

// Why a header's size is refused; empty when it is within the limits.
std::string SizeRefusal(uint32_t width, uint32_t height) {
    if (width > kMaxSide || height > kMaxSide) {
        return "picture too large: more than " + std::to_string(kMaxSide) + " pixels on a side";
    }
    if (uint64_t(width) * height > kMaxPixels) {
        return "picture too large: more than " + std::to_string(kMaxPixels) + " pixels";
    }
    return {};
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
    // Only the pixels count: every chunk but the header, palette, transparency and image data
    // is skipped unread. Kept, compressed text chunks alone could inflate a file of a few
    // megabytes into gigabytes.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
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
    picture.pixels.resize(size_t(width) * size_t(height));
    auto* rgba = reinterpret_cast<uint8_t*>(picture.pixels.data());
    rows.resize(size_t(height));
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = rgba + y * size_t(width) * 4;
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
    if (std::string refusal = SizeRefusal(width, height); !refusal.empty()) {
        ImageError() = refusal;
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

// The whole file, or the reason it cannot be had: it is no regular file, or too large.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    const DataFile file = OpenDataFile(path, false);
    if (file.descriptor < 0) {
        ImageError() = file.error;
        return false;
    }
    std::string error;
    if (file.size > kMaxFileBytes) {
        error = "file too large: more than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    } else {
        // The size the file had when opened: bytes appended meanwhile are not read.
        bytes.resize(size_t(file.size));
        size_t got = 0;
        bool atEnd = false;
        while (got < bytes.size() && !atEnd && error.empty()) {
            const ssize_t count = ::read(file.descriptor, bytes.data() + got, bytes.size() - got);
            if (count > 0) got += size_t(count);
            atEnd = count == 0;
            if (count < 0 && errno != EINTR) error = SystemReason(errno);
        }
        bytes.resize(got);
    }
    ::close(file.descriptor);
    ImageError() = error;
    return error.empty();
}

// Turns decoded RGBA bytes into 0xAARRGGBB in place. Flags -1 (the default) make pure black
// pixels, whatever their alpha, fully transparent; any other value keeps them as they are.
void ToArgb(std::vector<uint32_t>& pixels, int flags) {
    for (uint32_t& pixel : pixels) {
        uint8_t rgba[4];
        std::memcpy(rgba, &pixel, sizeof rgba);
        const uint32_t rgb = (uint32_t(rgba[0]) << 16) | (uint32_t(rgba[1]) << 8) | rgba[2];
        const bool transparentBlack = flags == -1 && rgb == 0;
        pixel = transparentBlack ? 0 : (uint32_t(rgba[3]) << 24) | rgb;
    }
}

// Copies cells firstCell, firstCell + 1, ... into the frames, numbered left to right, top to bottom.
void CutCells(const Picture& picture, int cellWidth, int cellHeight, int firstCell,
              std::vector<std::vector<uint32_t>>& frames) {
    const int cellsPerRow = picture.width / cellWidth;
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        const int cell = firstCell + int(frame);
        const size_t left = size_t(cell % cellsPerRow) * size_t(cellWidth);
        const size_t top = size_t(cell / cellsPerRow) * size_t(cellHeight);
        std::vector<uint32_t>& pixels = frames[frame];
        pixels.resize(size_t(cellWidth) * size_t(cellHeight));
        for (size_t y = 0; y < size_t(cellHeight); ++y) {
            const uint32_t* in = picture.pixels.data() + (top + y) * size_t(picture.width) + left;
            std::memcpy(pixels.data() + y * size_t(cellWidth), in, size_t(cellWidth) * sizeof(uint32_t));
        }
    }
}

// Cuts the picture into cells of the given size; a cell size of 0 takes the whole picture.
// A picture taken whole becomes the frame itself, so no picture is ever held twice over.
Ref<TImage> LoadCells(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                      int cellCount, int flags) {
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
    Picture picture;
    {
        std::vector<uint8_t> bytes;  // released before the cells are cut
        if (!ReadWholeFile(ResourcePath(path), bytes)) return nullptr;
        if (!DecodePng(bytes, picture, enoughCells)) return nullptr;
    }
    ToArgb(picture.pixels, flags);

    auto image = std::make_shared<TImage>();
    image->width = cellWidth;
    image->height = cellHeight;
    image->frames.resize(size_t(cellCount));
    if (cellCount == 1 && cellWidth == picture.width && cellHeight == picture.height) {
        image->frames[0] = std::move(picture.pixels);
    } else {
        CutCells(picture, cellWidth, cellHeight, firstCell, image->frames);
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
