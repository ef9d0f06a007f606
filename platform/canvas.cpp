// The canvas and the drawing state: opening the window, Flip and Cls, the setters that keep
// the pen up to date, and the canvas as last drawn.
#include "platform/canvas.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/backends/backend.h"
#include "platform/startup.h"

namespace drawing {

namespace {
// Larger sides make Graphics exit before any window is opened or pixels are allocated.
constexpr int kMaxWindowSide = 16384;
}  // namespace

Canvas canvas;
DrawState state;
// Derived from state by UpdatePen after each colour, alpha or blend change, so drawing reads ready
// values.
Pen pen;

// Expects a clip that is not empty and lies on the canvas; each row pointer steps by the canvas
// width, so a 10-pixel clip on a 640-wide canvas copies 40 bytes every 2560.
void FillOpaque(const Clip& clip, uint32_t colour) {
    // One row filled, then copied: copying runs at memory speed.
    const size_t stride = size_t(canvas.width);
    const int count = clip.right - clip.left;
    uint32_t* first = canvas.pixels.data() + size_t(clip.top) * stride + size_t(clip.left);
    std::fill_n(first, count, colour);
    uint32_t* row = first;
    for (int y = clip.top + 1; y < clip.bottom; ++y) {
        row += stride;
        std::memcpy(row, first, size_t(count) * sizeof(uint32_t));
    }
}

// Called lazily by Target when Cls has left a clear pending.
void ApplyPendingClear() {
    FillOpaque({0, 0, canvas.width, canvas.height}, kOpaqueBlack);
    canvas.clearPending = false;
}

namespace {

void UpdatePen() {
    pen.red = uint32_t(std::clamp(state.red, 0, 255));
    pen.green = uint32_t(std::clamp(state.green, 0, 255));
    pen.blue = uint32_t(std::clamp(state.blue, 0, 255));
    // std::clamp leaves NaN as it is, so NaN becomes 0 first; an alpha of 0.5 gives lround(127.5)
    // = 128.
    const double alpha = std::isnan(state.alpha) ? 0.0 : std::clamp(state.alpha, 0.0, 1.0);
    pen.alpha = uint32_t(std::lround(alpha * 255.0));
    pen.mask = state.blend != ALPHABLEND;
    pen.plain = pen.red == 255 && pen.green == 255 && pen.blue == 255 && pen.alpha == 255;
    // Lanes follow memory order: blue, green, red, then alpha, which keeps 255 so the tint acts on
    // colour only.
    for (int lane = 0; lane < 16; lane += 4) {
        pen.tint[lane] = uint16_t(pen.blue);
        pen.tint[lane + 1] = uint16_t(pen.green);
        pen.tint[lane + 2] = uint16_t(pen.red);
        pen.tint[lane + 3] = 255;
    }
}

}  // namespace

}  // namespace drawing

using namespace drawing;

void Graphics(int width, int height, int /*depth: always windowed*/, int hertz, int /*flags*/) {
    if (width <= 0 || height <= 0 || width > kMaxWindowSide || height > kMaxWindowSide) {
        ExitWithError("cannot open a window: unsupported size " + std::to_string(width) + "x" + std::to_string(height));
    }
    std::string error;
    if (!CurrentBackend().OpenWindow(width, height, hertz, error)) ExitWithError("cannot open a window: " + error);
    // ResetGraphics empties the canvas, so the size and pixels must be set after it.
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

// Only marks the clear; Target fills the canvas on the next drawing call, Flip or canvas read.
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

// The value as set, not as drawn: 2.0 reads back as 2.0 while the pen uses 255.
double GetAlpha() { return state.alpha; }

// Modes other than MASKBLEND and ALPHABLEND are not offered; they leave the mode as it is.
void SetBlend(int mode) {
    if (mode == MASKBLEND || mode == ALPHABLEND) state.blend = mode;
    UpdatePen();
}

// Scale is not part of the pen, so no UpdatePen.
void SetScale(double scaleX, double scaleY) {
    state.scaleX = scaleX;
    state.scaleY = scaleY;
}

const uint32_t* CanvasPixels() { return Target(); }
int CanvasWidth() { return canvas.width; }
int CanvasHeight() { return canvas.height; }
