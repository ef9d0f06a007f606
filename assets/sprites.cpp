// The figures, the sparkle and the Murkorb of the sprite sheet, one 16x16 cell per frame.
#include <cmath>
#include <numbers>
#include <utility>

#include "assets/art.h"

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// Colours of a walking figure.
struct Outfit {
    Rgba hair, skin, eyes, shirt, shirtTrim, trousers, shoes, outline;
    bool cap;
    Rgba capColour, visor, badge;
};

// Draws a shape's outline into the transparent pixels next to it (left, right, above, below).
void Outline(Canvas& cell, Rgba colour) {
    Canvas shape = cell;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            if (IsShown(shape.Get(x, y))) continue;
            if (IsShown(shape.Get(x - 1, y)) || IsShown(shape.Get(x + 1, y)) ||
                IsShown(shape.Get(x, y - 1)) || IsShown(shape.Get(x, y + 1)))
                cell.Set(x, y, colour);
        }
}

void PutCell(Canvas& sheet, const Canvas& cell, int frame) {
    for (int y = 0; y < kSpriteCell; ++y)
        for (int x = 0; x < kSpriteCell; ++x)
            sheet.Set(SpriteX(frame) + x, SpriteY(frame) + y, cell.Get(x, y));
}

// A person seen from the front, in step f of an eight-step walk: one foot lifts, then the
// other, the opposite hand swings up, and the body dips when both feet are down.
Canvas DrawWalker(const Outfit& o, int f) {
    static constexpr int kLeftLift[8] = {0, 1, 2, 1, 0, 0, 0, 0};
    static constexpr int kRightLift[8] = {0, 0, 0, 0, 0, 1, 2, 1};
    Canvas c(kSpriteCell, kSpriteCell);
    const int top = 1 + (f % 4 == 0 ? 1 : 0);

    // Legs and shoes stay on the ground line (row 14) unless lifted.
    auto leg = [&](int x, int lift) {
        const int shoeRow = 14 - lift;
        c.FillRect(x, top + 10, 2, shoeRow - (top + 10), o.trousers);
        c.FillRect(x, shoeRow, 2, 1, o.shoes);
    };
    leg(5, kLeftLift[f]);
    leg(9, kRightLift[f]);
    c.FillRect(5, top + 9, 6, 1, o.trousers);  // hips

    // Shirt with a trim line, and arms whose hands swing against the legs.
    c.FillRect(5, top + 5, 6, 4, o.shirt);
    c.FillRect(5, top + 7, 6, 1, o.shirtTrim);
    auto arm = [&](int x, int raised) {
        const int handRow = top + 8 - raised;
        c.FillRect(x, top + 5, 1, handRow - (top + 5), o.shirt);
        c.Set(x, handRow, o.skin);
    };
    arm(4, kRightLift[f] > 0 ? 1 : 0);
    arm(11, kLeftLift[f] > 0 ? 1 : 0);
    if (o.cap) c.Set(7, top + 6, o.badge);

    // Head: hair or cap on top, face with two eyes.
    c.FillRect(5, top + 1, 6, 4, o.skin);
    c.FillRect(6, top, 4, 1, o.cap ? o.capColour : o.hair);
    c.FillRect(5, top + 1, 6, 1, o.cap ? o.capColour : o.hair);
    if (o.cap) {
        c.FillRect(4, top + 2, 8, 1, o.visor);
    } else {
        c.Set(5, top + 2, o.hair);
        c.Set(10, top + 2, o.hair);
    }
    c.Set(6, top + 3, o.eyes);
    c.Set(9, top + 3, o.eyes);
    c.Set(7, top + 4, Shade(o.skin, 0.85));
    c.Set(8, top + 4, Shade(o.skin, 0.85));

    Outline(c, o.outline);
    return c;
}

// A murky blob with glowing eyes, raised claws and a dripping hem that ripples as it creeps.
Canvas DrawMurkler(int f) {
    static constexpr int kSway[8] = {0, 0, 1, 1, 0, 0, -1, -1};
    static constexpr int kClaw[8] = {0, 1, 1, 2, 2, 1, 1, 0};
    const Rgba light = Opaque(128, 74, 150);
    const Rgba body = Opaque(92, 46, 116);
    const Rgba dark = Opaque(62, 30, 84);
    const Rgba slime = Opaque(96, 150, 84);
    const Rgba eye = Opaque(196, 255, 120);
    const Rgba mouth = Opaque(40, 18, 58);
    Canvas c(kSpriteCell, kSpriteCell);
    const double cx = 7.5 + kSway[f];

    for (int y = 2; y <= 14; ++y)
        for (int x = 1; x <= 14; ++x) {
            const double dx = (x + 0.5 - cx) / 5.2;
            const double dy = (y + 0.5 - 8.0) / 6.0;
            const bool dome = y < 8 && dx * dx + dy * dy <= 1.0;
            const int hem = 12 + ((x + f) % 4 == 0 ? 2 : (x + f) % 4 == 2 ? 1 : 0);
            const bool skirt = y >= 8 && y <= hem && std::abs(x + 0.5 - cx) <= 5.2 + (y - 8) * 0.25;
            if (!dome && !skirt) continue;
            const double lit = (cx - (x + 0.5)) / 6.0 - (y - 8) / 9.0;
            c.Set(x, y, lit > 0.35 ? light : lit < -0.45 ? dark : body);
        }
    // Slime spots that drift down with the walk.
    for (int i = 0; i < 3; ++i) {
        const int x = static_cast<int>(cx) - 3 + i * 3;
        const int y = 9 + (f / 2 + i) % 3;
        if (IsShown(c.Get(x, y))) c.Set(x, y, slime);
    }
    // Claws reaching out on both sides.
    const int left = static_cast<int>(cx) - 6, right = static_cast<int>(cx) + 6;
    const int leftY = 8 - kClaw[f], rightY = 8 - kClaw[(f + 4) % 8];
    c.FillRect(left, leftY, 2, 2, body);
    c.Set(left - 1, leftY - 1, slime);
    c.FillRect(right, rightY, 2, 2, body);
    c.Set(right + 2, rightY - 1, slime);
    // Eyes and a jagged mouth.
    const int ex = static_cast<int>(cx);
    c.FillRect(ex - 3, 5, 2, 2, eye);
    c.FillRect(ex + 2, 5, 2, 2, eye);
    c.Set(ex - 2, 6, Opaque(60, 120, 40));
    c.Set(ex + 2, 6, Opaque(60, 120, 40));
    c.FillRect(ex - 2, 9, 5, 1, mouth);
    c.Set(ex - 1, 10, mouth);
    c.Set(ex + 1, 10, mouth);

    Outline(c, Opaque(34, 18, 54));
    return c;
}

// A burst of light: a growing star in steps 1 to 3, then a ring of sparks that flies
// apart and fades. Step 0 is a single spark.
Canvas DrawSparkle(int step) {
    Canvas c(kSpriteCell, kSpriteCell);
    const Rgba white = Opaque(255, 255, 255);
    const Rgba gold = Opaque(255, 214, 80);
    const Rgba cyan = Opaque(110, 226, 255);
    const Rgba pink = Opaque(255, 128, 208);
    const double cx = 7.5, cy = 7.5;
    if (step == 0) {
        c.Set(7, 7, gold);
        return c;
    }
    if (step <= 4) {
        const int rayLength = step * 2;
        for (int i = 1; i <= rayLength; ++i) {
            const Rgba ray = Mix(gold, cyan, static_cast<double>(i) / rayLength);
            for (int side : {-1, 1}) {
                c.Set(7 + side * i + (side > 0 ? 1 : 0), 7, ray);
                c.Set(7 + side * i + (side > 0 ? 1 : 0), 8, ray);
                c.Set(7, 7 + side * i + (side > 0 ? 1 : 0), ray);
                c.Set(8, 7 + side * i + (side > 0 ? 1 : 0), ray);
            }
            if (i <= rayLength / 2 + 1) {
                const int d = i - 1;
                c.Set(6 - d, 6 - d, pink);
                c.Set(9 + d, 6 - d, pink);
                c.Set(6 - d, 9 + d, pink);
                c.Set(9 + d, 9 + d, pink);
            }
        }
        const int core = step == 4 ? 1 : 2;
        c.FillEllipse(cx + 0.5, cy + 0.5, core, core, white);
        c.FillRect(7, 7, 2, 2, white);
        return c;
    }
    // Steps 5 to 7: eight sparks flying apart, each smaller and fainter, all inside the cell.
    const double radius = step - 0.5;
    const int alpha = 255 - (step - 5) * 60;
    for (int i = 0; i < 8; ++i) {
        const double angle = kTurn * i / 8 + step * 0.15;
        const int x = static_cast<int>(std::lround(cx + std::cos(angle) * radius));
        const int y = static_cast<int>(std::lround(cy + std::sin(angle) * radius));
        Rgba spark = i % 2 ? cyan : (i % 4 ? pink : gold);
        spark.a = alpha;
        if (step < 7) {
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                if (step == 5 || (dx + dy > 0)) c.Set(x + dx, y + dy, spark);
            Rgba core = white;
            core.a = alpha;
            c.Set(x, y, core);
        } else {
            c.Set(x, y, spark);
        }
    }
    return c;
}

// The Murkorb: a dark violet sphere with a green swirl that turns, a glossy highlight and
// an aura that swells and shrinks over the eight steps.
Canvas DrawOrb(int f) {
    Canvas c(kSpriteCell, kSpriteCell);
    const double pulse = std::sin(kTurn * f / 8);
    const double radius = 5.6 + 0.5 * pulse;
    const double cx = 8.0, cy = 8.0;
    const Rgba core = Opaque(54, 22, 96);
    const Rgba rim = Opaque(150, 64, 196);
    const Rgba swirl = Opaque(110, 240, 150);
    const Rgba aura{200, 90, 255, 0};
    for (int y = 0; y < kSpriteCell; ++y)
        for (int x = 0; x < kSpriteCell; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double d = std::sqrt(dx * dx + dy * dy) / radius;
            if (d > 1.0) {
                const double glow = (1.0 - (d - 1.0) / 0.5) * (0.55 + 0.3 * pulse);
                if (glow <= 0) continue;
                Rgba a = aura;
                a.a = static_cast<int>(glow * 200);
                c.Set(x, y, a);
                continue;
            }
            Rgba p = Mix(core, rim, d * d);
            const double angle = std::atan2(dy, dx);
            const double band = std::sin(2 * angle + 5 * d - kTurn * f / 8);
            if (band > 0.55 && d > 0.25) p = Mix(p, swirl, (band - 0.55) * 1.6);
            const double light = (-dx - dy) / (radius * 1.4);
            p = Shade(p, 1.0 + 0.35 * light);
            c.Set(x, y, p);
        }
    c.Set(5, 5, Opaque(255, 255, 255));
    c.Set(6, 5, Opaque(230, 200, 255));
    c.Set(5, 6, Opaque(230, 200, 255));
    return c;
}

}  // namespace

Canvas DrawSpriteSheet() {
    Canvas sheet(kSpriteColumns * kSpriteCell, kSpriteColumns * kSpriteCell);
    const Outfit person{Opaque(124, 72, 40),   Opaque(246, 198, 160), Opaque(34, 34, 90),
                        Opaque(236, 96, 88),   Opaque(255, 230, 120), Opaque(66, 94, 178),
                        Opaque(96, 56, 64),    Opaque(30, 26, 70),    false,
                        {},                    {},                    {}};
    const Outfit player{Opaque(124, 72, 40),   Opaque(246, 198, 160), Opaque(34, 34, 90),
                        Opaque(255, 216, 64),  Opaque(255, 140, 40),  Opaque(58, 122, 236),
                        Opaque(200, 40, 60),   Opaque(255, 255, 246), true,
                        Opaque(228, 52, 64),   Opaque(150, 24, 60),   Opaque(255, 255, 255)};
    for (int f = 0; f < 8; ++f) {
        PutCell(sheet, DrawWalker(person, f), kPersonFrames + f);
        PutCell(sheet, DrawWalker(player, f), kPlayerFrames + f);
        PutCell(sheet, DrawMurkler(f), kMurklerFrames + f);
        PutCell(sheet, DrawSparkle(f), kSparkleFrames + f);
        PutCell(sheet, DrawOrb(f), kOrbFrames + f);
    }
    DrawSky(sheet);
    return sheet;
}
