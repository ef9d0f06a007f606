/*
 * Tests DrawText on a 96x64 canvas: glyphs stay inside 8x16 cells, characters outside the font are
 * skipped without advancing, scaling enlarges each glyph pixel for pixel, and text is tinted under
 * alpha and mask blending. TextTest builds on DrawingTest and calls Graphics again to get a larger
 * canvas. Drawn clears the canvas, draws and returns a copy, so whole results can be compared as
 * vectors.
 */
#include "tests/platform/drawing/test_window.h"

namespace {

class TextTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // A second Graphics call replaces the 32x24 canvas from the base SetUp.
        Graphics(96, 64);
    }
    static std::vector<uint32_t> Drawn(const std::u16string& text, double x, double y) {
        Cls();
        DrawText(text, x, y);
        return Canvas();
    }
    // The smallest box around every pixel that is not black: left, top, right, bottom.
    static std::array<int, 4> InkBox() {
        // Starts inverted (left at the width, right at -1), so the first ink pixel sets all four
        // sides; with no ink the box stays inverted.
        std::array<int, 4> box{CanvasWidth(), CanvasHeight(), -1, -1};
        for (int y = 0; y < CanvasHeight(); ++y) {
            for (int x = 0; x < CanvasWidth(); ++x) {
                if (Pixel(x, y) == kBlack) continue;
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
            }
        }
        return box;
    }
};

TEST_F(TextTest, GlyphsStayInsideTheirCellsAndSpaceDrawsNothing) {
    DrawText(u"H", 10, 20);
    const auto box = InkBox();
    EXPECT_GE(box[0], 10);
    EXPECT_GE(box[1], 20);
    // Text at (10, 20) must stay within x 10 to 17 and y 20 to 35, one 8x16 cell.
    EXPECT_LT(box[2], 18);
    EXPECT_LT(box[3], 36);
    EXPECT_GT(box[3] - box[1], 6);  // a letter, not a dot

    EXPECT_EQ(Drawn(u"   ", 10, 20), std::vector<uint32_t>(96 * 64, kBlack));
    // Each character advances 8 pixels: "HH" is "H" and "H" eight pixels further.
    const auto pair = Drawn(u"HH", 10, 20);
    DrawText(u"H", 10, 20);
    DrawText(u"H", 18, 20);
    EXPECT_EQ(Canvas(), pair);
}

TEST_F(TextTest, CharactersOutsideTheFontAreSkippedWithoutAdvancing) {
    const auto plain = Drawn(u"AB", 4, 4);
    // Non-ASCII letters, control codes, C1 codes, the euro sign and U+FFFF are all expected to be
    // skipped; the string is split after \x1f so the hex escape does not take in the B.
    const std::u16string others[] = {u"A\u00f6B", u"A\nB", u"A\x1f" u"B", u"A\x80\x81" u"B", u"\u20acA\uffffB\u00e4"};
    for (const auto& text : others) EXPECT_EQ(Drawn(text, 4, 4), plain);
    EXPECT_NE(Drawn(u"A B", 4, 4), plain);  // a space does advance
}

TEST_F(TextTest, ScaledTextIsTheGlyphEnlargedPixelForPixel) {
    const auto small = Drawn(u"Ag", 0, 0);
    for (auto [sx, sy] : {std::pair{2, 2}, std::pair{3, 2}, std::pair{4, 3}}) {
        SCOPED_TRACE(testing::Message() << "scale " << sx << "x" << sy);
        // Scale is reset after drawing, so the next pass and the reference stay unscaled. At 3x2,
        // pixel (7, 5) must equal unscaled pixel (2, 2).
        SetScale(sx, sy);
        Drawn(u"Ag", 0, 0);
        SetScale(1, 1);
        for (int y = 0; y < CanvasHeight(); ++y) {
            for (int x = 0; x < CanvasWidth(); ++x) {
                ASSERT_EQ(Pixel(x, y), small[size_t(y / sy) * 96 + size_t(x / sx)]) << x << "," << y;
            }
        }
    }
}

TEST_F(TextTest, TextIsTintedWithATransparentBackground) {
    Fill(200, 0, 0);
    SetColor(10, 200, 30);
    DrawText(u"W", 0, 0);
    int lit = 0, background = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            const uint32_t pixel = Pixel(x, y);
            lit += pixel == Argb(0xFF, 10, 200, 30);
            background += pixel == Argb(0xFF, 200, 0, 0);
        }
    }
    EXPECT_GT(lit, 10);
    // Every pixel of the 8x16 cell is either the text colour or the untouched red background, so a
    // glyph paints no background and no in-between shades.
    EXPECT_EQ(lit + background, 8 * 16);

    // Half alpha mixes the text colour into the background; under masking it is drawn
    // whole or not at all.
    SetBlend(ALPHABLEND);
    SetAlpha(0.5);
    SetColor(0, 0, 255);
    Cls();
    Fill(255, 255, 255);
    DrawText(u"W", 0, 0);
    int mixed = 0;
    // Half blue over white: red and green become 255 * 0.5, cut to 127, and blue stays 255; the
    // count must match the lit pixels of the opaque pass.
    for (uint32_t pixel : Canvas()) mixed += pixel == Argb(0xFF, 127, 127, 255);
    EXPECT_EQ(mixed, lit);

    SetBlend(MASKBLEND);
    // Under masking an alpha of 0.4 is expected to draw nothing, so the canvas stays white.
    SetAlpha(0.4);
    Fill(255, 255, 255);
    DrawText(u"W", 0, 0);
    EXPECT_EQ(CountNot(kWhite), 0);
}

}  // namespace
