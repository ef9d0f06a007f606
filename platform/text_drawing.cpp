// Text in the built-in 8x16 font, drawn in the pen's colour at the current scale.
#include <vector>

#include "platform/canvas.h"
#include "platform/font.h"

using namespace drawing;

namespace {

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
