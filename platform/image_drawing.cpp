// Image frames drawn onto the canvas: at their own size, or stretched and filtered
// (bilinear), under the pen. Two caches spare repeated work: opaque frames tinted under an
// unchanged pen, and the last filtered stretch.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/canvas.h"
#include "platform/image.h"

using namespace drawing;

namespace {

// An opaque frame drawn at its own size under a tint at full alpha is tinted once; drawing
// it again under the same colour copies its tinted rows. The last four such frames are kept;
// an entry is used only while the pen's colour and the frame's pixels (kept in the entry and
// compared on use) are unchanged.
struct TintedFrame {
    std::vector<uint32_t> source;  // the frame's pixels when it was tinted
    std::vector<uint32_t> tinted;
    uint32_t red = 0, green = 0, blue = 0;
};

// The frame tinted under the pen (at full alpha), or null when it has a pixel that is not
// opaque: its rows are exactly what BlendRow draws for it.
const uint32_t* TintedOpaqueFrame(const std::vector<uint32_t>& frame) {
    static std::array<TintedFrame, 4> cache;
    static size_t nextEntry = 0;
    for (const TintedFrame& entry : cache) {
        if (entry.red == pen.red && entry.green == pen.green && entry.blue == pen.blue && entry.source == frame) {
            return entry.tinted.data();
        }
    }
    for (uint32_t pixel : frame) {
        if (Alpha(pixel) != 255) return nullptr;
    }
    TintedFrame& entry = cache[nextEntry];
    nextEntry = (nextEntry + 1) % cache.size();
    entry.source = frame;
    entry.red = pen.red;
    entry.green = pen.green;
    entry.blue = pen.blue;
    entry.tinted.resize(frame.size());
    for (size_t i = 0; i < frame.size(); ++i) entry.tinted[i] = kOpaqueBlack | Tint(frame[i]);
    return entry.tinted.data();
}

// A frame at its own size with its top-left corner at (left, top).
void BlitFrame(const std::vector<uint32_t>& frame, int width, int height, int64_t left, int64_t top) {
    const Clip clip = ClipToCanvas({left, top, left + width, top + height});
    uint32_t* pixels = Target();
    if (clip.Empty() || !pixels) return;
    const int count = clip.right - clip.left;
    if (!pen.plain && pen.alpha == 255) {
        if (const uint32_t* tinted = TintedOpaqueFrame(frame)) {
            auto copyRows = [&](int rowLength) {
                for (int y = clip.top; y < clip.bottom; ++y) {
                    const uint32_t* source = tinted + size_t(y - top) * size_t(width) + size_t(clip.left - left);
                    std::memcpy(pixels + size_t(y) * size_t(canvas.width) + size_t(clip.left), source,
                                size_t(rowLength) * sizeof(uint32_t));
                }
            };
            // Rows eight pixels long, common for small tiles, are copied with a length known
            // here, without a library call.
            if (count == 8) copyRows(8);
            else copyRows(count);
            return;
        }
    }
    WithOpaquePath([&](auto opaque) {
        for (int y = clip.top; y < clip.bottom; ++y) {
            const uint32_t* source = frame.data() + size_t(y - top) * size_t(width) + size_t(clip.left - left);
            BlendRow(pixels + size_t(y) * size_t(canvas.width) + size_t(clip.left), source, count, opaque);
        }
    });
}

// Where one target column (or row) samples the source: two neighbours and the weight
// (0..256) of the second.
struct Sample {
    int first, second;
    uint32_t weight;
};

// Target pixel centres map linearly onto source pixel centres; beyond the outer centres
// the edge pixels are repeated, so the corners of a stretched frame keep their colours.
Sample SampleAt(int64_t offset, double step, int sourceSize) {
    const double position = std::clamp((double(offset) + 0.5) * step - 0.5, 0.0, double(sourceSize - 1));
    const int first = int(position);
    return {first, std::min(first + 1, sourceSize - 1), uint32_t(std::lround((position - first) * 256.0))};
}

// 255 * 65536 / alpha, to turn premultiplied colour back into straight colour.
const std::array<uint32_t, 256> kInverseAlpha = [] {
    std::array<uint32_t, 256> inverse{};
    for (uint32_t alpha = 1; alpha < 256; ++alpha) inverse[alpha] = (255u * 65536u + alpha / 2) / alpha;
    return inverse;
}();

// Colour times alpha, so that filtering lets transparent pixels lend no colour to their
// neighbours.
uint32_t Premultiply(uint32_t pixel) {
    const uint32_t alpha = Alpha(pixel);
    if (alpha == 255) return pixel;
    return (alpha << 24) | Rgb(Div255(Red(pixel) * alpha), Div255(Green(pixel) * alpha), Div255(Blue(pixel) * alpha));
}

// Back to straight colour (up to rounding).
uint32_t Unpremultiply(uint32_t pixel) {
    const uint32_t alpha = Alpha(pixel);
    if (alpha == 255) return pixel;
    if (alpha == 0) return 0;
    auto straight = [alpha](uint32_t channel) {
        return uint32_t(std::min<uint64_t>((uint64_t(channel) * kInverseAlpha[alpha] + 32768) >> 16, 255));
    };
    return (alpha << 24) | Rgb(straight(Red(pixel)), straight(Green(pixel)), straight(Blue(pixel)));
}

// Two pixels mixed, `weight` (0..256) of the second, rounded: all four channels at once,
// two to a word, each in 16 bits that cannot carry into the next.
uint32_t Lerp(uint32_t first, uint32_t second, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    const uint32_t redBlue =
        (((first & 0x00FF00FF) * keep + (second & 0x00FF00FF) * weight + 0x00800080) >> 8) & 0x00FF00FF;
    const uint32_t alphaGreen =
        (((first >> 8) & 0x00FF00FF) * keep + ((second >> 8) & 0x00FF00FF) * weight + 0x00800080) & 0xFF00FF00;
    return alphaGreen | redBlue;
}

// A stretched frame's filtered pixels for the part of its area on the canvas, row by row.
// The last stretch is kept: drawing it again reuses the filtered pixels while the frame's
// pixels (kept and compared on use), its size, the area and the canvas size are unchanged.
struct FilteredStretch {
    std::vector<uint32_t> source;
    int width = 0, height = 0;
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    int canvasWidth = 0, canvasHeight = 0;
    std::vector<uint32_t> filtered;
};

// Filters the clipped part of the area: vertically first, premultiplied, for the source
// columns in use; then across.
void FilterStretch(FilteredStretch& result, const std::vector<uint32_t>& frame, int width, int height,
                   const Area& area, const Clip& clip) {
    static std::vector<Sample> columns;  // reused: no allocation once it has grown
    static std::vector<uint32_t> mixedRow;
    const int count = clip.right - clip.left;
    columns.resize(size_t(count));
    mixedRow.resize(size_t(width));
    result.filtered.resize(size_t(count) * size_t(clip.bottom - clip.top));
    const double columnStep = double(width) / double(area.right - area.left);
    for (int x = 0; x < count; ++x) columns[size_t(x)] = SampleAt(clip.left + x - area.left, columnStep, width);
    const int firstColumn = columns.front().first, lastColumn = columns.back().second;

    const double rowStep = double(height) / double(area.bottom - area.top);
    uint32_t* filteredRow = result.filtered.data();
    for (int y = clip.top; y < clip.bottom; ++y, filteredRow += count) {
        const Sample row = SampleAt(y - area.top, rowStep, height);
        const uint32_t* upper = frame.data() + size_t(row.first) * size_t(width);
        const uint32_t* lower = frame.data() + size_t(row.second) * size_t(width);
        for (int x = firstColumn; x <= lastColumn; ++x) {
            mixedRow[size_t(x)] = Lerp(Premultiply(upper[x]), Premultiply(lower[x]), row.weight);
        }
        for (int x = 0; x < count; ++x) {
            const Sample& column = columns[size_t(x)];
            filteredRow[x] =
                Unpremultiply(Lerp(mixedRow[size_t(column.first)], mixedRow[size_t(column.second)], column.weight));
        }
    }
    result.source = frame;
    result.width = width;
    result.height = height;
    result.left = area.left;
    result.top = area.top;
    result.right = area.right;
    result.bottom = area.bottom;
    result.canvasWidth = canvas.width;
    result.canvasHeight = canvas.height;
}

// A frame stretched into an area, filtered bilinearly; the filtered rows are drawn like a
// frame's rows.
void StretchFrame(const std::vector<uint32_t>& frame, int width, int height, const Area& area) {
    const int64_t areaWidth = area.right - area.left;
    const int64_t areaHeight = area.bottom - area.top;
    if (areaWidth == width && areaHeight == height) return BlitFrame(frame, width, height, area.left, area.top);
    const Clip clip = ClipToCanvas(area);
    uint32_t* pixels = Target();
    if (clip.Empty() || !pixels) return;

    static FilteredStretch last;
    const bool same = last.width == width && last.height == height && last.left == area.left &&
                      last.top == area.top && last.right == area.right && last.bottom == area.bottom &&
                      last.canvasWidth == canvas.width && last.canvasHeight == canvas.height && last.source == frame;
    if (!same) FilterStretch(last, frame, width, height, area, clip);

    const int count = clip.right - clip.left;
    WithOpaquePath([&](auto opaque) {
        const uint32_t* filteredRow = last.filtered.data();
        for (int y = clip.top; y < clip.bottom; ++y, filteredRow += count) {
            BlendRow(pixels + size_t(y) * size_t(canvas.width) + size_t(clip.left), filteredRow, count, opaque);
        }
    });
}

// The frame to draw, or null when the image or the frame is missing.
const std::vector<uint32_t>* FrameOf(const Ref<TImage>& image, int frame) {
    if (!image || frame < 0 || size_t(frame) >= image->frames.size() || image->width <= 0 || image->height <= 0) {
        return nullptr;
    }
    const std::vector<uint32_t>& pixels = image->frames[size_t(frame)];
    return pixels.size() == size_t(image->width) * size_t(image->height) ? &pixels : nullptr;
}

}  // namespace

void DrawImage(const Ref<TImage>& image, double x, double y, int frame) {
    const std::vector<uint32_t>* pixels = FrameOf(image, frame);
    if (!pixels) return;
    if (state.scaleX == 1.0 && state.scaleY == 1.0) {
        BlitFrame(*pixels, image->width, image->height, ToPixel(x), ToPixel(y));
    } else {
        const Area area = AreaOf(x, y, image->width * state.scaleX, image->height * state.scaleY);
        StretchFrame(*pixels, image->width, image->height, area);
    }
}

// The rectangle is the target size itself; the scale does not apply.
void DrawImageRect(const Ref<TImage>& image, double x, double y, double width, double height, int frame) {
    const std::vector<uint32_t>* pixels = FrameOf(image, frame);
    if (!pixels) return;
    StretchFrame(*pixels, image->width, image->height, AreaOf(x, y, width, height));
}
