// The power-up: a glowing golden orb with a question mark. Light and dark parts differ
// strongly in brightness, so it still reads when the slow phase tints it dark grey. Every
// pixel is either fully opaque or fully transparent, for drawing with or without blending.
#include <algorithm>
#include <cmath>
#include <utility>

#include "assets/art.h"

namespace {

constexpr const char* kQuestionMark[7] = {
    ".###.",  //
    "#...#",  //
    "....#",  //
    "...#.",  //
    "..#..",  //
    ".....",  //
    "..#..",  //
};

}  // namespace

Canvas DrawPowerUp() {
    Canvas c(kPowerUpSize, kPowerUpSize);
    const double centre = kPowerUpSize / 2.0, radius = 14.0;
    const Rgba rim = Opaque(150, 70, 30);
    const Rgba deep = Opaque(242, 150, 40);
    const Rgba bright = Opaque(255, 236, 120);
    for (int y = 0; y < kPowerUpSize; ++y)
        for (int x = 0; x < kPowerUpSize; ++x) {
            const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
            const double d = std::sqrt(dx * dx + dy * dy) / radius;
            if (d > 1.0) continue;
            if (d > 0.9) {
                c.Set(x, y, rim);
                continue;
            }
            // Lit from the top left: bright there, deeper orange toward the lower right.
            const double light = std::clamp(0.65 - (dx + dy) / (radius * 2.2) - d * 0.3, 0.0, 1.0);
            c.Set(x, y, Mix(deep, bright, light));
        }
    c.FillEllipse(8.0, 6.5, 2.5, 1.3, Opaque(255, 255, 236));

    // A white question mark with a dark outline: the brightest and the darkest parts of the
    // picture side by side, so it stays readable when dimmed.
    const Rgba mark = Opaque(255, 255, 255);
    const Rgba edge = Opaque(40, 30, 110);
    const int scale = 2, left = 10, top = 8;
    auto drawMark = [&](int dx, int dy, Rgba colour) {
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (kQuestionMark[row][col] == '#')
                    c.FillRect(left + col * scale + dx, top + row * scale + dy, scale, scale, colour);
    };
    for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {1, 1}}) drawMark(dx, dy, edge);
    drawMark(0, 0, mark);
    return c;
}
