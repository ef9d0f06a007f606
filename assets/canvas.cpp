/*
 * Pixels are kept as packed ARGB words, row by row, and every drawing call goes through Set, which
 * drops points outside the canvas, so shapes may hang off an edge. Channels are rounded and
 * clamped to 0..255 whenever a colour is computed. Paste and Blend build on Get and Set to
 * composite one picture onto another, and Dice supplies the seeded numbers the art is drawn from.
 */
#include "assets/canvas.h"

#include <algorithm>
#include <cmath>

namespace {
// Rounds to the nearest integer before clamping, so 254.6 gives 255 and -3 gives 0.
int Clamp255(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }
}  // namespace

Rgba Mix(Rgba a, Rgba b, double t) {
    return Rgba{Clamp255(a.r + (b.r - a.r) * t), Clamp255(a.g + (b.g - a.g) * t),
                Clamp255(a.b + (b.b - a.b) * t), Clamp255(a.a + (b.a - a.a) * t)};
}

Rgba Shade(Rgba c, double factor) {
    return Rgba{Clamp255(c.r * factor), Clamp255(c.g * factor), Clamp255(c.b * factor), c.a};
}

// Alpha takes the top byte, then red, green and blue; UnpackArgb reverses this exactly for
// channels in 0..255.
uint32_t PackArgb(Rgba c) {
    return static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 |
           static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b);
}

Rgba UnpackArgb(uint32_t argb) {
    return Rgba{static_cast<int>(argb >> 16 & 255), static_cast<int>(argb >> 8 & 255),
                static_cast<int>(argb & 255), static_cast<int>(argb >> 24)};
}

bool IsShown(Rgba c) { return c.a > 0 && (c.r | c.g | c.b) != 0; }

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0) {}

void Canvas::Set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = PackArgb(c);
}

Rgba Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kClear;
    return UnpackArgb(pixels_[static_cast<size_t>(y) * width_ + x]);
}

void Canvas::Blend(int x, int y, Rgba c) {
    if (c.a >= 255) {
        Set(x, y, c);
        return;
    }
    if (c.a <= 0) return;
    const Rgba under = Get(x, y);
    // Non-premultiplied source-over: alpha 128 over an opaque pixel gives outA 1, and each channel
    // lands about halfway between the two colours.
    const double a = c.a / 255.0;
    const double outA = a + under.a / 255.0 * (1 - a);
    if (outA <= 0) return;
    auto channel = [&](int top, int bottom) {
        return Clamp255((top * a + bottom * (under.a / 255.0) * (1 - a)) / outA);
    };
    Set(x, y, Rgba{channel(c.r, under.r), channel(c.g, under.g), channel(c.b, under.b),
                   Clamp255(outA * 255)});
}

void Canvas::FillRect(int x, int y, int w, int h, Rgba c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) Set(xx, yy, c);
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Rgba c) {
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry));
         ++y)
        for (int x = static_cast<int>(std::floor(cx - rx));
             x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            // The test uses pixel centres, so a pixel is filled only when its centre lies inside
            // the ellipse.
            const double dx = (x + 0.5 - cx) / rx;
            const double dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) Set(x, y, c);
        }
}

void Canvas::Paste(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, int scale,
                   Rgba tint) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = src.Get(sx + x, sy + y);
            if (!IsShown(c)) continue;
            // Integer tint per channel: a tint of 128 turns red 200 into 100, and alpha is kept.
            c = Rgba{c.r * tint.r / 255, c.g * tint.g / 255, c.b * tint.b / 255, c.a};
            for (int yy = 0; yy < scale; ++yy)
                for (int xx = 0; xx < scale; ++xx) Blend(dx + x * scale + xx, dy + y * scale + yy, c);
        }
}

uint32_t Dice::Next() {
    // Xorshift32 steps; the constructor turns a zero seed into 1 because zero would stay zero
    // forever.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

int Dice::Range(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1));
}

// Resolution is one in a million: Chance(0.55) is true when the draw modulo 1000000 is below
// 550000.
bool Dice::Chance(double p) { return (Next() % 1000000u) < p * 1000000.0; }
