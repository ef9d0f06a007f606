// An overview picture for looking at the art: every drawn sprite frame enlarged four times
// over the floor with its number, the same under the dawn and midnight tints, the sky bar
// frames and some stretched as the status display shows them, the tiles, a scene of the
// map around the start under all three tints, and the power-up plain and dimmed.
#include <algorithm>
#include <cmath>
#include <string>

#include "assets/art.h"

namespace {

constexpr int kZoom = 4;
// Each sprite cell is shown at four times its size, and kPitch leaves a 4-pixel gap between
// neighbours in a row.
constexpr int kCell = kSpriteCell * kZoom;  // 64
constexpr int kPitch = kCell + 4;
constexpr int kLabel = 14;
constexpr int kMargin = 12;
constexpr Rgba kBackground = Opaque(40, 44, 58);
constexpr Rgba kInk = Opaque(240, 240, 240);

constexpr Rgba kNoon = Opaque(255, 255, 255);
// These tints multiply every pixel of a picture, so with red and green at zero they keep only the
// blue of each pixel.
constexpr Rgba kDawn = Opaque(0, 0, 128);
constexpr Rgba kNight = Opaque(0, 0, 238);
constexpr Rgba kSlowPhase = Opaque(60, 60, 60);

// Digits of three by five pixels for the frame numbers.
constexpr const char* kDigits[10] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111",
    "101101111001001", "111100111001111", "111100111101111", "111001010010010",
    "111101111101111", "111101111001111",
};

// Each digit is three by five pixels in a 15-character string read row by row; each set pixel
// becomes a 2x2 block and each digit advances 8 pixels. Every character of the number indexes the
// digit table, so the value must not be negative.
void Number(Canvas& c, int value, int x, int y) {
    const std::string text = std::to_string(value);
    for (char ch : text) {
        const char* glyph = kDigits[ch - '0'];
        for (int i = 0; i < 15; ++i)
            if (glyph[i] == '1') c.FillRect(x + i % 3 * 2, y + i / 3 * 2, 2, 2, kInk);
        x += 8;
    }
}

void FloorBackground(Canvas& c, const Canvas& tiles, int x, int y, int w, int h, int zoom,
                     Rgba tint) {
    // Floor tiles repeat across the area; a tile at the right or bottom edge is cut to the pixels
    // that still fit, so for a 64-pixel area at zoom 4 exactly two 32-pixel tiles fit each way.
    const int step = kTileCell * zoom;
    for (int ty = 0; ty < h; ty += step)
        for (int tx = 0; tx < w; tx += step)
            c.Paste(tiles, kFloorTile * kTileCell, 0, std::min(kTileCell, (w - tx) / zoom),
                    std::min(kTileCell, (h - ty) / zoom), x + tx, y + ty, zoom, tint);
}

// Frames first..first+count-1 in a row, each on floor with its number above.
int FrameRow(Canvas& c, const Canvas& sprites, const Canvas& tiles, int first, int count, int y,
             Rgba tint) {
    for (int i = 0; i < count; ++i) {
        const int frame = first + i, x = kMargin + i * kPitch;
        Number(c, frame, x, y);
        FloorBackground(c, tiles, x, y + kLabel, kCell, kCell, kZoom, tint);
        c.Paste(sprites, SpriteX(frame), SpriteY(frame), kSpriteCell, kSpriteCell, x,
                y + kLabel, kZoom, tint);
    }
    // The next row starts below the label, the 64-pixel cell and an 8-pixel gap, 86 pixels lower.
    return y + kLabel + kCell + 8;
}

// Filtered stretch of one cell, as the programs draw a frame into a larger rectangle.
void Stretch(Canvas& c, const Canvas& src, int sx, int sy, int sw, int sh, int x, int y, int w,
             int h) {
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) {
            // Bilinear sampling at pixel centres, clamped to the cell: stretching 16 pixels to
            // 600, the first column maps to a negative u, which is clamped to 0 so it shows the
            // first source pixel.
            const double u = std::clamp((dx + 0.5) * sw / w - 0.5, 0.0, sw - 1.0);
            const double v = std::clamp((dy + 0.5) * sh / h - 0.5, 0.0, sh - 1.0);
            const int u0 = static_cast<int>(u), v0 = static_cast<int>(v);
            const int u1 = std::min(u0 + 1, sw - 1), v1 = std::min(v0 + 1, sh - 1);
            const Rgba top = Mix(src.Get(sx + u0, sy + v0), src.Get(sx + u1, sy + v0), u - u0);
            const Rgba bottom = Mix(src.Get(sx + u0, sy + v1), src.Get(sx + u1, sy + v1), u - u0);
            // The mixed colour is blended rather than set, so see-through parts of the cell let
            // the sheet background show.
            c.Blend(x + dx, y + dy, Mix(top, bottom, v - v0));
        }
}

// The map around the start at twice the size, with figures, in the layers of the game.
void Scene(Canvas& c, const Canvas& sprites, const Canvas& tiles, const MapGrid& map, int x,
           int y, Rgba tint, bool murklersShown) {
    // The scene covers the map's top-left 24 by 24 tiles at scale 2, 384 pixels square, which
    // equals kSceneSize.
    constexpr int kTiles = 24, kScale = 2;
    for (int ty = 0; ty < kTiles; ++ty)
        for (int tx = 0; tx < kTiles; ++tx)
            if (map[ty][tx] != kWallTile)
                c.Paste(tiles, kFloorTile * kTileCell, 0, kTileCell, kTileCell,
                        x + tx * kTileCell * kScale, y + ty * kTileCell * kScale, kScale, tint);
    struct Figure {
        int frame, px, py;
    };
    // Positions are the figures' centres in map pixels; each 16-pixel frame is pasted 8 pixels up
    // and to the left of it.
    static constexpr Figure kFigures[] = {
        {kPlayerFrames + 2, 40, 40},   {kPersonFrames + 1, 76, 28},   {kPersonFrames + 5, 110, 70},
        {kPersonFrames + 3, 52, 120},  {kMurklerFrames + 2, 140, 100}, {kMurklerFrames + 6, 160, 160},
        {kOrbFrames + 1, 170, 50},     {kSparkleFrames + 3, 96, 150},
    };
    for (const Figure& f : kFigures) {
        // Sparkles always keep their own colours; every other figure takes the scene's tint.
        const bool sparkle = f.frame >= kSparkleFrames && f.frame < kOrbFrames;
        const bool murkler = f.frame >= kMurklerFrames && f.frame < kSparkleFrames;
        if (murkler && !murklersShown) continue;
        c.Paste(sprites, SpriteX(f.frame), SpriteY(f.frame), kSpriteCell, kSpriteCell,
                x + (f.px - 8) * kScale, y + (f.py - 8) * kScale, kScale, sparkle ? kNoon : tint);
    }
    // Walls and diamonds are pasted after the figures so they cover any figure that overlaps them.
    for (int ty = 0; ty < kTiles; ++ty)
        for (int tx = 0; tx < kTiles; ++tx)
            if (map[ty][tx] == kWallTile || map[ty][tx] == kDiamondTile)
                c.Paste(tiles, map[ty][tx] * kTileCell, 0, kTileCell, kTileCell,
                        x + tx * kTileCell * kScale, y + ty * kTileCell * kScale, kScale, tint);
}

}  // namespace

Canvas DrawContactSheet(const Canvas& sprites, const Canvas& tiles, const Canvas& powerUp,
                        const MapGrid& map) {
    constexpr int kSceneSize = 24 * kTileCell * 2;
    // The sheet is drawn on a generous canvas and cropped to the height actually used at the end.
    Canvas c(2 * kMargin + 2 * 600 + 20, 2600);
    c.FillRect(0, 0, c.width(), c.height(), kBackground);

    int y = kMargin;
    // Five rows of eight frames, 0 to 39, for each of the three tints.
    for (Rgba tint : {kNoon, kDawn, kNight}) {
        for (int first = 0; first < kOrbFrames + 8; first += 8)
            y = FrameRow(c, sprites, tiles, first, 8, y, tint);
        y += 12;
    }

    y = FrameRow(c, sprites, tiles, kSkyFrames, kSkyFrameCount, y, kNoon);
    for (int i = 0; i < kSkyFrameCount; i += 2) {
        const int frame = kSkyFrames + i;
        // Every other sky frame is also stretched to 600 by 40 in two columns: i = 0 and 2 fill
        // the first row, and i = 16 lands alone in the left column of the fifth row, hence the
        // five rows of 46 pixels below.
        const int x = kMargin + (i / 2 % 2) * 620, row = i / 4;
        Stretch(c, sprites, SpriteX(frame), SpriteY(frame), kSpriteCell, kSpriteCell, x,
                y + row * 46, 600, 40);
    }
    y += 5 * 46 + 12;

    // All 16 tiles at zoom 4 on a 48-pixel pitch, without the floor behind them.
    for (int t = 0; t < kTileCount; ++t) {
        const int x = kMargin + t * 48;
        Number(c, t, x, y);
        c.Paste(tiles, t * kTileCell, 0, kTileCell, kTileCell, x, y + kLabel, kZoom);
    }
    // The diamond tile is stretched to 20 pixels beside the row, as the programs draw it into a
    // larger rectangle.
    Stretch(c, tiles, kDiamondTile * kTileCell, 0, kTileCell, kTileCell,
            kMargin + kTileCount * 48, y + kLabel, 20, 20);
    y += kLabel + 32 + 16;

    int x = kMargin;
    for (Rgba tint : {kNoon, kDawn, kNight}) {
        // Murklers appear only under tints with some red, so among these three only the untinted
        // scene shows them.
        Scene(c, sprites, tiles, map, x, y, tint, tint.r > 0);
        x += kSceneSize + 8;
    }
    y += kSceneSize + 16;

    x = kMargin;
    for (Rgba tint : {kNoon, kSlowPhase}) {
        // A near-black square is set behind the enlarged power-up so its see-through corners show
        // as dark rather than as the sheet background.
        c.FillRect(x, y, kPowerUpSize * kZoom, kPowerUpSize * kZoom, Opaque(1, 1, 1));
        c.Paste(powerUp, 0, 0, kPowerUpSize, kPowerUpSize, x, y, kZoom, tint);
        c.Paste(powerUp, 0, 0, kPowerUpSize, kPowerUpSize, x + kPowerUpSize * kZoom + 8, y, 1,
                tint);
        // Step past the enlarged copy, the copy at actual size and a 24-pixel gap: 30 * 5 + 24 =
        // 174 pixels.
        x += kPowerUpSize * (kZoom + 1) + 24;
    }
    // Orb frames 32 to 38 are stretched to 50 pixels on a 56-pixel pitch.
    for (int i = 0; i < 7; ++i)
        Stretch(c, sprites, SpriteX(kOrbFrames + i), SpriteY(kOrbFrames + i), kSpriteCell,
                kSpriteCell, x + i * 56, y, 50, 50);
    y += kPowerUpSize * kZoom + kMargin;

    Canvas cropped(c.width(), y);
    // Paste skips black and clear pixels, so any pure black left on the sheet comes out
    // transparent in the cropped copy.
    cropped.Paste(c, 0, 0, c.width(), y, 0, 0, 1);
    return cropped;
}
