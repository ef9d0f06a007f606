// The sky bar: one cell per 15 degrees of the day clock, stretched wide behind the status
// texts. Each cell is a vertical gradient of the sky at that hour; by day a soft glow
// marks where the sun stands, by night faint stars show. No pixel is black, since black
// would be transparent and the white texts need a sky behind them.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/art.h"

namespace {

struct SkyKey {
    double angle;
    Rgba top, bottom;
};

// The sky from dawn (0) through noon (90) and dusk (150 to 180) to night (180 to 240).
constexpr SkyKey kSkyKeys[] = {
    {0, Opaque(44, 44, 118), Opaque(236, 138, 116)},
    {20, Opaque(72, 96, 176), Opaque(250, 186, 124)},
    {40, Opaque(66, 128, 210), Opaque(168, 210, 236)},
    {90, Opaque(52, 120, 214), Opaque(136, 196, 240)},
    {135, Opaque(66, 116, 200), Opaque(190, 200, 210)},
    {155, Opaque(72, 78, 162), Opaque(250, 158, 92)},
    {172, Opaque(46, 36, 104), Opaque(214, 88, 84)},
    {187, Opaque(18, 18, 62), Opaque(64, 40, 96)},
    {200, Opaque(8, 10, 38), Opaque(22, 26, 72)},
    {240, Opaque(10, 12, 44), Opaque(34, 30, 84)},
};

void SkyAt(double angle, Rgba& top, Rgba& bottom) {
    const auto* next = std::find_if(std::begin(kSkyKeys), std::end(kSkyKeys),
                                    [&](const SkyKey& k) { return k.angle >= angle; });
    if (next == std::begin(kSkyKeys)) {
        top = next->top;
        bottom = next->bottom;
        return;
    }
    if (next == std::end(kSkyKeys)) --next;
    const SkyKey& prev = *(next - 1);
    const double t = std::clamp((angle - prev.angle) / (next->angle - prev.angle), 0.0, 1.0);
    top = Mix(prev.top, next->top, t);
    bottom = Mix(prev.bottom, next->bottom, t);
}

// Star positions, the same every night so they do not jump from cell to cell.
constexpr int kStars[][2] = {{1, 3}, {4, 8}, {6, 2}, {9, 6}, {11, 1}, {13, 9}, {14, 4}, {3, 11}};

}  // namespace

void DrawSky(Canvas& sheet) {
    for (int i = 0; i < kSkyFrameCount; ++i) {
        // Each cell shows the middle of its 15 degrees; the last one is the wrap to dawn.
        const double angle = i + 1 == kSkyFrameCount ? 0.0 : i * 15.0 + 7.5;
        Rgba top, bottom;
        SkyAt(angle, top, bottom);
        const int ox = SpriteX(kSkyFrames + i), oy = SpriteY(kSkyFrames + i);
        const bool day = angle > 0 && angle < 180;
        const double sunX = angle / 180.0 * kSpriteCell;
        const double sunY = 13.0 - 10.0 * std::sin(angle * std::numbers::pi / 180.0);
        for (int y = 0; y < kSpriteCell; ++y)
            for (int x = 0; x < kSpriteCell; ++x) {
                Rgba p = Mix(top, bottom, y / (kSpriteCell - 1.0));
                if (day) {
                    const double dx = x + 0.5 - sunX, dy = (y + 0.5 - sunY) / 4.0;
                    const double glow = 0.5 * std::exp(-(dx * dx + dy * dy) / 2.0);
                    p = Mix(p, Opaque(255, 240, 190), glow);
                }
                p.r = std::max(p.r, 4);
                p.g = std::max(p.g, 4);
                p.b = std::max(p.b, 16);
                sheet.Set(ox + x, oy + y, p);
            }
        // Stars from dusk on; they twinkle by taking turns at being bright.
        if (angle >= 165 || i + 1 == kSkyFrameCount) {
            const double fade = std::clamp((angle - 165) / 30.0, 0.0, 1.0);
            const int count = i + 1 == kSkyFrameCount ? 3 : static_cast<int>(std::size(kStars));
            for (int s = 0; s < count; ++s) {
                const double brightness = ((s + i) % 3 == 0 ? 0.75 : 0.5) * std::max(fade, 0.3);
                const int x = ox + kStars[s][0], y = oy + kStars[s][1];
                sheet.Set(x, y, Mix(sheet.Get(x, y), Opaque(230, 236, 255), brightness));
            }
        }
    }
}
