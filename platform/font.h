// The built-in 8x16 bitmap font: characters 32..127.
#pragma once
#include <cstdint>

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;
constexpr char16_t kFirstGlyph = 32;
constexpr char16_t kLastGlyph = 127;

extern const uint8_t kFontGlyphs[kLastGlyph - kFirstGlyph + 1][kGlyphHeight];

// The glyph's 16 rows (leftmost pixel in the high bit), or null for a character the font
// does not cover.
const uint8_t* GlyphRows(char16_t character);
