// How a source pixel is drawn over a canvas pixel under the pen: the pixel arithmetic, the
// four-pixel lanes and the blending of rows. Internal to the drawing modules. Everything here
// is inline: it is the inner loop of every image and text call.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

namespace drawing {

constexpr uint32_t kOpaqueBlack = 0xFF000000;
// Coverage (source alpha times pen alpha, both 0..255) below one half of 255 * 255 is
// skipped under MASKBLEND.
constexpr uint32_t kHalfCoverage = 255 * 255 / 2;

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
// date by the canvas's setters, so a drawing call pays nothing for it.
struct Pen {
    uint32_t red = 255, green = 255, blue = 255, alpha = 255;
    bool mask = true;   // MASKBLEND: drawn opaque or not at all
    bool plain = true;  // white at full alpha: source colours pass unchanged
    Channels tint = Channels{} + 255;  // the colour in each pixel's lanes (alpha lane 255)
};

extern Pen pen;  // the current pen (canvas.cpp)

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

inline Ink CurrentInk() {
    const uint32_t opacity = pen.mask ? (255 * pen.alpha > kHalfCoverage ? 255 : 0) : pen.alpha;
    return {kOpaqueBlack | Rgb(pen.red, pen.green, pen.blue), opacity};
}

inline void Paint(uint32_t& target, const Ink& ink) {
    target = ink.opacity == 255 ? ink.colour : Mix(ink.colour, target, ink.opacity);
}

}  // namespace drawing
