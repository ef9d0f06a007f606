// The software canvas, the drawing state and everything that draws onto the canvas:
// rectangles, image frames (plain and filtered) and text in the built-in font.
//
// Positions and sizes are doubles; a rectangle covers the pixels from floor(x) up to, not
// including, floor(x + width) (likewise vertically), so whole-number positions land exactly.
// An area with no width or height (also a negative one) draws nothing. Clipping is done
// once per call in 64-bit integers, exact for any position, including far off the canvas.
#include "platform/graphics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/backends/backend.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/startup.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr int kMaxWindowSide = 16384;
// Coverage (source alpha times pen alpha, both 0..255) below one half of 255 * 255 is
// skipped under MASKBLEND.
constexpr uint32_t kHalfCoverage = 255 * 255 / 2;

struct Canvas {
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, always opaque
    int width = 0;
    int height = 0;
    bool clearPending = false;  // Cls is applied by the next drawing call or present
};

struct DrawState {
    int red = 255, green = 255, blue = 255;  // as set; clamped on use
    double alpha = 1.0;                      // as set; clamped on use
    int blend = MASKBLEND;
    double scaleX = 1.0, scaleY = 1.0;
};

Canvas canvas;
DrawState state;

// The canvas ready for drawing (a pending clear applied), or null before the window opens.
uint32_t* Target() {
    if (canvas.pixels.empty()) return nullptr;
    if (canvas.clearPending) {
        // One row filled, then copied: copying runs at memory speed.
        const size_t rowBytes = size_t(canvas.width) * sizeof(uint32_t);
        uint32_t* first = canvas.pixels.data();
        std::fill_n(first, canvas.width, kOpaqueBlack);
        for (int y = 1; y < canvas.height; ++y) std::memcpy(first + size_t(y) * size_t(canvas.width), first, rowBytes);
        canvas.clearPending = false;
    }
    return canvas.pixels.data();
}

// x / 255, rounded, for x up to 65535: multiply-shift instead of a division.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t Red(uint32_t pixel) { return (pixel >> 16) & 0xFF; }
inline uint32_t Green(uint32_t pixel) { return (pixel >> 8) & 0xFF; }
inline uint32_t Blue(uint32_t pixel) { return pixel & 0xFF; }
inline uint32_t Alpha(uint32_t pixel) { return pixel >> 24; }
inline uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) { return (red << 16) | (green << 8) | blue; }

// Four pixels as sixteen 16-bit channels, in memory order (blue, green, red, alpha on a
// little-endian machine). Blending in these lanes does the same integer arithmetic as the
// one-pixel path below, four pixels at a time.
using Channels = uint16_t __attribute__((vector_size(32)));
using ChannelBytes = uint8_t __attribute__((vector_size(16)));
static_assert(std::endian::native == std::endian::little, "pixels are read as blue, green, red, alpha bytes");

// Vectors are passed by reference only: 32-byte vectors by value carry an ABI note from GCC
// on machines without AVX.
inline void DivideBy255(Channels& x) {
    x += 128;
    x = (x + (x >> 8)) >> 8;
}

inline void LoadFour(Channels& channels, const uint32_t* pixels) {
    ChannelBytes bytes;
    std::memcpy(&bytes, pixels, sizeof bytes);
    channels = __builtin_convertvector(bytes, Channels);
}

inline void StoreFour(uint32_t* pixels, const Channels& channels) {
    const ChannelBytes bytes = __builtin_convertvector(channels, ChannelBytes);
    std::memcpy(pixels, &bytes, sizeof bytes);
}

// The drawing state resolved for drawing: colour and alpha clamped to 0..255. Kept up to
// date by the setters, so a drawing call pays nothing for it.
struct Pen {
    uint32_t red = 255, green = 255, blue = 255, alpha = 255;
    bool mask = true;   // MASKBLEND: drawn opaque or not at all
    bool plain = true;  // white at full alpha: source colours pass unchanged
    Channels tint = Channels{} + 255;  // the colour in each pixel's lanes (alpha lane 255)
};

Pen pen;

void UpdatePen() {
    pen.red = uint32_t(std::clamp(state.red, 0, 255));
    pen.green = uint32_t(std::clamp(state.green, 0, 255));
    pen.blue = uint32_t(std::clamp(state.blue, 0, 255));
    const double alpha = std::isnan(state.alpha) ? 0.0 : std::clamp(state.alpha, 0.0, 1.0);
    pen.alpha = uint32_t(std::lround(alpha * 255.0));
    pen.mask = state.blend != ALPHABLEND;
    pen.plain = pen.red == 255 && pen.green == 255 && pen.blue == 255 && pen.alpha == 255;
    for (int lane = 0; lane < 16; lane += 4) {
        pen.tint[lane] = uint16_t(pen.blue);
        pen.tint[lane + 1] = uint16_t(pen.green);
        pen.tint[lane + 2] = uint16_t(pen.red);
        pen.tint[lane + 3] = 255;
    }
}

inline uint32_t Tint(uint32_t source) {
    return Rgb(Div255(Red(source) * pen.red), Div255(Green(source) * pen.green), Div255(Blue(source) * pen.blue));
}

// `colour` laid over `below` with opacity 1..254 (of 255).
inline uint32_t Mix(uint32_t colour, uint32_t below, uint32_t opacity) {
    const uint32_t keep = 255 - opacity;
    return kOpaqueBlack | Rgb(Div255(Red(colour) * opacity + Red(below) * keep),
                              Div255(Green(colour) * opacity + Green(below) * keep),
                              Div255(Blue(colour) * opacity + Blue(below) * keep));
}

// One source pixel (straight alpha) drawn under the pen.
inline void Plot(uint32_t& target, uint32_t source) {
    const uint32_t coverage = Alpha(source) * pen.alpha;
    if (pen.mask) {
        if (coverage > kHalfCoverage) target = kOpaqueBlack | Tint(source);
        return;
    }
    const uint32_t opacity = Div255(coverage);
    if (opacity == 0) return;
    const uint32_t colour = Tint(source);
    target = opacity == 255 ? kOpaqueBlack | colour : Mix(colour, target, opacity);
}

// Four source pixels drawn under the pen: the tinted colour laid over the canvas with the
// opacity Plot gives (0 or 255 under MASKBLEND), which reproduces Plot exactly.
inline void PlotFour(uint32_t* target, const uint32_t* source) {
    Channels colour, below;
    LoadFour(colour, source);
    LoadFour(below, target);
    const Channels alpha = __builtin_shufflevector(colour, colour, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    Channels opacity = alpha * uint16_t(pen.alpha);  // coverage
    if (pen.mask) opacity = Channels(opacity > kHalfCoverage) & 255;
    else DivideBy255(opacity);
    Channels tinted = colour * pen.tint;
    DivideBy255(tinted);
    Channels mixed = tinted * opacity + below * (255 - opacity);
    DivideBy255(mixed);
    StoreFour(target, mixed | Channels{0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255});
}

// Four opaque source pixels tinted onto the canvas (the pen at full alpha).
inline void TintFour(uint32_t* target, const uint32_t* source) {
    Channels tinted;
    LoadFour(tinted, source);
    tinted *= pen.tint;
    DivideBy255(tinted);
    StoreFour(target, tinted);
}

// A row of source pixels drawn under the pen, four at a time, with shortcuts for four
// transparent pixels and for four opaque ones; `opaque` draws the latter.
template <class Opaque>
inline void BlendRow(uint32_t* target, const uint32_t* source, int count, Opaque opaque) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const uint32_t* four = source + i;
        if (Alpha(four[0] | four[1] | four[2] | four[3]) == 0) continue;
        if (Alpha(four[0] & four[1] & four[2] & four[3]) == 255) opaque(target + i, four);
        else PlotFour(target + i, four);
    }
    for (; i < count; ++i) Plot(target[i], source[i]);
}

// Calls drawRows with the way four opaque source pixels are drawn under the current pen:
// copied under the untinted pen, tinted under a pen at full alpha, blended otherwise. The
// choice is made once per call rather than per pixel.
template <class DrawRows>
void WithOpaquePath(DrawRows drawRows) {
    auto copy = [](uint32_t* to, const uint32_t* from) { std::memcpy(to, from, 4 * sizeof(uint32_t)); };
    if (pen.plain) drawRows(copy);
    else if (pen.alpha == 255) drawRows(TintFour);
    else drawRows(PlotFour);
}

// A solid colour under the pen (rectangles and glyphs): drawn opaque, mixed, or not at all.
struct Ink {
    uint32_t colour;
    uint32_t opacity;  // 0..255
};

Ink CurrentInk() {
    const uint32_t opacity = pen.mask ? (255 * pen.alpha > kHalfCoverage ? 255 : 0) : pen.alpha;
    return {kOpaqueBlack | Rgb(pen.red, pen.green, pen.blue), opacity};
}

inline void Paint(uint32_t& target, const Ink& ink) {
    target = ink.opacity == 255 ? ink.colour : Mix(ink.colour, target, ink.opacity);
}

// An area in whole pixels, anywhere; right and bottom are exclusive.
struct Area {
    int64_t left, top, right, bottom;
};

// Far-off values are limited so that the sums below cannot overflow; NaN counts as far left.
int64_t ToPixel(double value) {
    constexpr double kFar = 1e15;
    if (!(value > -kFar)) return -int64_t(kFar);
    if (!(value < kFar)) return int64_t(kFar);
    const int64_t truncated = int64_t(value);  // floor without a library call
    return double(truncated) > value ? truncated - 1 : truncated;
}

Area AreaOf(double x, double y, double width, double height) {
    return {ToPixel(x), ToPixel(y), ToPixel(x + width), ToPixel(y + height)};
}

// The part of an area that lies on the canvas.
struct Clip {
    int left, top, right, bottom;
    bool Empty() const { return left >= right || top >= bottom; }
};

Clip ClipToCanvas(const Area& area) {
    auto limit = [](int64_t value, int size) { return int(std::clamp<int64_t>(value, 0, size)); };
    return {limit(area.left, canvas.width), limit(area.top, canvas.height), limit(area.right, canvas.width),
            limit(area.bottom, canvas.height)};
}

void FillArea(const Area& area, const Ink& ink) {
    const Clip clip = ClipToCanvas(area);
    uint32_t* pixels = Target();
    if (clip.Empty() || ink.opacity == 0 || !pixels) return;
    const size_t stride = size_t(canvas.width);
    uint32_t* first = pixels + size_t(clip.top) * stride + size_t(clip.left);
    const int count = clip.right - clip.left;
    if (ink.opacity == 255) {
        // One row filled, then copied: copying runs at memory speed.
        std::fill_n(first, count, ink.colour);
        for (int y = clip.top + 1; y < clip.bottom; ++y) {
            std::memcpy(pixels + size_t(y) * stride + size_t(clip.left), first, size_t(count) * sizeof(uint32_t));
        }
        return;
    }
    for (int y = clip.top; y < clip.bottom; ++y) {
        uint32_t* row = pixels + size_t(y) * stride + size_t(clip.left);
        for (int x = 0; x < count; ++x) Paint(row[x], ink);
    }
}

// A tile pass draws the same few opaque frames thousands of times under one tint. Such a
// frame is tinted once and then its rows are copied. An entry is used only while the pen's
// colour and the frame's pixels (kept in the entry and compared on use) are unchanged.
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
            // A whole tile's row is copied with a length known here, without a library call.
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
// The status display stretches the same frame into the same place on every tick, so the
// last result is kept and used again while the frame's pixels (kept and compared on use),
// its size, the area and the canvas size are unchanged.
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

// One glyph stretched into an area, nearest neighbour so that large text stays crisp.
void DrawGlyph(const uint8_t* rows, const Area& area, const Ink& ink) {
    const Clip clip = ClipToCanvas(area);
    uint32_t* pixels = Target();
    if (clip.Empty() || !pixels) return;
    const int64_t areaWidth = area.right - area.left;
    const int64_t areaHeight = area.bottom - area.top;
    static std::vector<uint8_t> columnBits;  // reused: the glyph bit each target column shows
    columnBits.resize(size_t(clip.right - clip.left));
    for (int x = clip.left; x < clip.right; ++x) {
        const int64_t column = ((x - area.left) * 2 + 1) * kGlyphWidth / (areaWidth * 2);
        columnBits[size_t(x - clip.left)] = uint8_t(0x80 >> column);
    }
    for (int y = clip.top; y < clip.bottom; ++y) {
        const uint8_t bits = rows[((y - area.top) * 2 + 1) * kGlyphHeight / (areaHeight * 2)];
        if (bits == 0) continue;
        uint32_t* target = pixels + size_t(y) * size_t(canvas.width);
        for (int x = clip.left; x < clip.right; ++x) {
            if (bits & columnBits[size_t(x - clip.left)]) Paint(target[x], ink);
        }
    }
}

}  // namespace

void Graphics(int width, int height, int /*depth: always windowed*/, int hertz, int /*flags*/) {
    if (width <= 0 || height <= 0 || width > kMaxWindowSide || height > kMaxWindowSide) {
        FailStartup("cannot open a window: unsupported size " + std::to_string(width) + "x" + std::to_string(height));
    }
    std::string error;
    if (!CurrentBackend().OpenWindow(width, height, hertz, error)) FailStartup("cannot open a window: " + error);
    ResetGraphics();
    canvas.width = width;
    canvas.height = height;
    canvas.pixels.assign(size_t(width) * size_t(height), kOpaqueBlack);
}

void ResetGraphics() {
    state = DrawState{};
    UpdatePen();
    canvas = Canvas{};
}

void Flip(int sync) {
    if (const uint32_t* pixels = Target()) CurrentBackend().Present(pixels, canvas.width, canvas.height, sync);
}

void Cls() { canvas.clearPending = true; }

void SetColor(int red, int green, int blue) {
    state.red = red;
    state.green = green;
    state.blue = blue;
    UpdatePen();
}

void GetColor(int& red, int& green, int& blue) {
    red = state.red;
    green = state.green;
    blue = state.blue;
}

void SetAlpha(double alpha) {
    state.alpha = alpha;
    UpdatePen();
}

double GetAlpha() { return state.alpha; }

// Modes other than MASKBLEND and ALPHABLEND are not offered; they leave the mode as it is.
void SetBlend(int mode) {
    if (mode == MASKBLEND || mode == ALPHABLEND) state.blend = mode;
    UpdatePen();
}

void SetScale(double scaleX, double scaleY) {
    state.scaleX = scaleX;
    state.scaleY = scaleY;
}

void DrawRect(double x, double y, double width, double height) {
    FillArea(AreaOf(x, y, width * state.scaleX, height * state.scaleY), CurrentInk());
}

void DrawText(const std::u16string& text, double x, double y) {
    const Ink ink = CurrentInk();
    if (ink.opacity == 0) return;
    const double advance = kGlyphWidth * state.scaleX;
    const int64_t top = ToPixel(y);
    const int64_t bottom = ToPixel(y + kGlyphHeight * state.scaleY);
    int drawn = 0;
    for (char16_t character : text) {
        const uint8_t* rows = GlyphRows(character);
        if (!rows) continue;  // not in the font: skipped without advancing
        const Area area{ToPixel(x + drawn * advance), top, ToPixel(x + (drawn + 1) * advance), bottom};
        DrawGlyph(rows, area, ink);
        ++drawn;
    }
}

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

const uint32_t* CanvasPixels() { return Target(); }
int CanvasWidth() { return canvas.width; }
int CanvasHeight() { return canvas.height; }
