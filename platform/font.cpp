/*
 * Maps a character to its glyph rows by its offset from the first covered character.
 */
#include "platform/font.h"

const uint8_t* GlyphRows(char16_t character) {
    if (character < kFirstGlyph || character > kLastGlyph) return nullptr;
    return kFontGlyphs[character - kFirstGlyph];
}
