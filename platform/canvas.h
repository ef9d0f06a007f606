// The software canvas that every drawing module draws onto: its pixels, the drawing state
// and areas clipped to the canvas. Internal to the drawing modules (shapes, image drawing,
// text drawing); games and tests use platform/graphics.h.
//
// Positions and sizes are doubles; a rectangle covers the pixels from floor(x) up to, not
// including, floor(x + width) (likewise vertically), so whole-number positions land exactly.
// An area with no width or height (also a negative one) draws nothing. Clipping is done
// once per call in 64-bit integers, exact for any position, including far off the canvas.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/blend.h"
#include "platform/graphics.h"

namespace drawing {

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

extern Canvas canvas;
extern DrawState state;

// An area in whole pixels, anywhere; right and bottom are exclusive.
struct Area {
    int64_t left, top, right, bottom;
};

// Far-off values are limited so that the sums below cannot overflow; NaN counts as far left.
inline int64_t ToPixel(double value) {
    constexpr double kFar = 1e15;
    if (!(value > -kFar)) return -int64_t(kFar);
    if (!(value < kFar)) return int64_t(kFar);
    const int64_t truncated = int64_t(value);  // floor without a library call
    return double(truncated) > value ? truncated - 1 : truncated;
}

inline Area AreaOf(double x, double y, double width, double height) {
    return {ToPixel(x), ToPixel(y), ToPixel(x + width), ToPixel(y + height)};
}

// The part of an area that lies on the canvas.
struct Clip {
    int left, top, right, bottom;
    bool Empty() const { return left >= right || top >= bottom; }
};

inline Clip ClipToCanvas(const Area& area) {
    auto limit = [](int64_t value, int size) { return int(std::clamp<int64_t>(value, 0, size)); };
    return {limit(area.left, canvas.width), limit(area.top, canvas.height), limit(area.right, canvas.width),
            limit(area.bottom, canvas.height)};
}

// Fills a clip that is not empty with an opaque colour (0xFFRRGGBB).
void FillOpaque(const Clip& clip, uint32_t colour);
void ApplyPendingClear();

// The canvas ready for drawing (a pending clear applied), or null before the window opens.
inline uint32_t* Target() {
    if (canvas.pixels.empty()) return nullptr;
    if (canvas.clearPending) ApplyPendingClear();
    return canvas.pixels.data();
}

}  // namespace drawing
