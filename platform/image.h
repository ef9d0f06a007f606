// Images cut into equal cells, decoded from PNG files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/object.h"

class TImage : public Object {
public:
    int width = 0;   // cell width
    int height = 0;  // cell height
    std::vector<std::vector<uint32_t>> frames;  // 0xAARRGGBB per cell, row by row
};

// Default flags (-1): pure black is transparent, scaled drawing is filtered, handle top-left.
// A missing, unreadable or corrupt file, or a picture with fewer cells than asked for,
// gives no image (an empty reference). Cells are numbered left to right, top to bottom.
// Only regular files of at most 64 MiB are read (a FIFO or device is refused at once), and
// pictures of more than 16384 pixels on a side or 2^24 pixels in all are refused from their
// header. A picture taken whole is held once; one cut into cells at most twice while loading.
Ref<TImage> LoadAnimImage(const std::string& path, int cellWidth, int cellHeight,
                          int firstCell, int cellCount, int flags = -1);
Ref<TImage> LoadImage(const std::string& path, int flags = -1);
// Why the last load failed ("no such file or directory", "permission denied", "not a regular
// file", "not a PNG file", "picture too large: ...", ...), for start-up messages.
const std::string& LastImageError();

// Draws one frame at its own size (times the scale); nothing when image or frame is missing.
void DrawImage(const Ref<TImage>& image, double x, double y, int frame = 0);
// Draws one frame stretched into the rectangle, filtered.
void DrawImageRect(const Ref<TImage>& image, double x, double y, double width, double height,
                   int frame = 0);

// Writes 0xAARRGGBB pixels as an RGBA PNG file; false on failure.
bool SavePng(const std::string& path, int width, int height, const uint32_t* pixels);
