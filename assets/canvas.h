// A small RGBA pixel buffer with the drawing helpers the generator needs.
#pragma once
#include <cstdint>
#include <vector>

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba kClear{0, 0, 0, 0};

constexpr Rgba Opaque(int r, int g, int b) { return Rgba{r, g, b, 255}; }

// Linear mix of two colours: t = 0 gives a, t = 1 gives b.
Rgba Mix(Rgba a, Rgba b, double t);
// Each channel scaled by factor (alpha kept).
Rgba Shade(Rgba c, double factor);
uint32_t PackArgb(Rgba c);
Rgba UnpackArgb(uint32_t argb);

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const uint32_t* data() const { return pixels_.data(); }

    // Out-of-range points are ignored, so shapes may be clipped at the edges.
    void Set(int x, int y, Rgba c);
    Rgba Get(int x, int y) const;
    // Source-over blend of c onto the pixel.
    void Blend(int x, int y, Rgba c);
    void FillRect(int x, int y, int w, int h, Rgba c);
    void FillEllipse(double cx, double cy, double rx, double ry, Rgba c);
    // Copies a rectangle of another canvas, each pixel multiplied by the tint and
    // enlarged by scale; pixels the game would treat as transparent are skipped.
    void Paste(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, int scale,
               Rgba tint = Opaque(255, 255, 255));

private:
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
};

// A small deterministic generator (xorshift32): the same seed always gives the same pictures.
class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed ? seed : 1u) {}
    uint32_t Next();
    // Integer from lo to hi, both included.
    int Range(int lo, int hi);
    // True with the given chance (0..1).
    bool Chance(double p);

private:
    uint32_t state_;
};

// Whether the game draws this pixel: zero alpha and pure black are transparent.
bool IsShown(Rgba c);
