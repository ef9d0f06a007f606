// Rectangles: an area filled with the pen's colour.
#include "platform/canvas.h"

using namespace drawing;

namespace {

void FillArea(const Area& area, const Ink& ink) {
    const Clip clip = ClipToCanvas(area);
    uint32_t* pixels = Target();
    // Nothing is drawn when clipping leaves no pixels, the ink is fully transparent, or there is
    // no target.
    if (clip.Empty() || ink.opacity == 0 || !pixels) return;
    // Full opacity takes the plain fill; any other opacity blends each pixel through Paint.
    if (ink.opacity == 255) return FillOpaque(clip, ink.colour);
    const size_t stride = size_t(canvas.width);
    const int count = clip.right - clip.left;
    for (int y = clip.top; y < clip.bottom; ++y) {
        uint32_t* row = pixels + size_t(y) * stride + size_t(clip.left);
        for (int x = 0; x < count; ++x) Paint(row[x], ink);
    }
}

}  // namespace

void DrawRect(double x, double y, double width, double height) {
    // Only the size is scaled; the position goes to AreaOf as given.
    FillArea(AreaOf(x, y, width * state.scaleX, height * state.scaleY), CurrentInk());
}
