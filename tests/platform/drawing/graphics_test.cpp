/*
 * Tests the software drawing layer through the recording back end used by DrawingTest. It covers
 * the initial window state, clamping of colour and alpha, mask and alpha blending, tinting, and
 * clipping at extreme positions. It also covers scaling, filtered stretching, caches behind
 * repeated draws, lazy clearing, and presenting with Flip. Most tests read single pixels with
 * Pixel or count pixels that differ from black with CountNot. The two Window tests install a
 * RecordingBackend themselves to check a failing open and ResetGraphics.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "tests/platform/drawing/test_window.h"

namespace {

// Channel-by-channel comparison with a tolerance of one step for rounding.
testing::AssertionResult NearColour(uint32_t actual, uint32_t expected) {
    auto channel = [](uint32_t pixel, int shift) { return int((pixel >> shift) & 0xFF); };
    // The alpha byte at shift 24 is compared too; a difference of 2 or more in any channel fails.
    for (int shift : {24, 16, 8, 0}) {
        if (std::abs(channel(actual, shift) - channel(expected, shift)) > 1) {
            return testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
        }
    }
    return testing::AssertionSuccess();
}

// Reopening with Graphics undoes the colour, alpha, blend and scale set just before it. The image
// draw below shows that mask blending at scale 1 is back in force.
TEST_F(DrawingTest, WindowOpensWithWhiteFullAlphaUnitScaleAndMasking) {
    SetColor(1, 2, 3);
    SetAlpha(0.25);
    SetBlend(ALPHABLEND);
    SetScale(3, 3);
    Graphics(kWidth, kHeight);  // opening again starts from the initial state

    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(GetAlpha(), 1.0);
    EXPECT_EQ(CountNot(kBlack), 0);
    // Masking and scale 1: a half-transparent 2x2 frame lands opaque on exactly 4 pixels.
    DrawImage(MakeImage(2, 2, std::vector<uint32_t>(4, Argb(0x90, 10, 20, 30))), 5, 5);
    EXPECT_EQ(CountNot(kBlack), 4);
    EXPECT_EQ(Pixel(5, 5), Argb(0xFF, 10, 20, 30));
}

// The getters return what was set, even out of range, while drawing clamps each channel to 0 to
// 255, so 300, -5, 128 paints 255, 0, 128.
TEST_F(DrawingTest, ColourAndAlphaReadBackAsSetButAreClampedWhenDrawing) {
    SetColor(300, -5, 128);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r, 300);
    EXPECT_EQ(g, -5);
    EXPECT_EQ(b, 128);
    DrawRect(0, 0, 1, 1);
    EXPECT_EQ(Pixel(0, 0), Argb(0xFF, 255, 0, 128));

    // A white frame takes the clamped colour as its tint.
    SetColor(-20, 999, 64);
    DrawImage(MakeImage(1, 1, {kWhite}), 1, 0);
    EXPECT_EQ(Pixel(1, 0), Argb(0xFF, 0, 255, 64));

    SetBlend(ALPHABLEND);
    SetColor(255, 0, 0);
    // Drawing clamps alpha to 0 to 1, while GetAlpha still reports the value as set; NaN draws
    // like 0.
    SetAlpha(2.5);
    EXPECT_EQ(GetAlpha(), 2.5);
    DrawRect(2, 0, 1, 1);
    EXPECT_EQ(Pixel(2, 0), Argb(0xFF, 255, 0, 0));  // as alpha 1
    SetAlpha(-0.5);
    DrawRect(3, 0, 1, 1);
    EXPECT_EQ(Pixel(3, 0), kBlack);  // as alpha 0
    SetAlpha(std::nan(""));
    DrawRect(4, 0, 1, 1);
    EXPECT_EQ(Pixel(4, 0), kBlack);
}

struct BlendCase {
    const char* name;
    int mode;
    double alpha;
    uint32_t sourceAlpha;
    uint32_t expected;  // a red source over a blue canvas
};

TEST_F(DrawingTest, MaskAndAlphaBlendingOfImagesAndRectangles) {
    const uint32_t red = Argb(0xFF, 255, 0, 0), blue = Argb(0xFF, 0, 0, 255);
    // Mask blending draws a pixel opaque when source alpha times current alpha is at least one
    // half, and otherwise leaves the canvas. For example, 0.6 × 200/255 ≈ 0.47 keeps blue, 0.8 ×
    // 200/255 ≈ 0.63 gives red, and exactly 0.5 × 255/255 gives red. Alpha blending mixes by the
    // same product: 64/255 gives about 64 red over 191 blue.
    const BlendCase cases[] = {
        {"mask, opaque source", MASKBLEND, 1.0, 255, red},
        {"mask, source alpha just over half", MASKBLEND, 1.0, 128, red},
        {"mask, source alpha just under half", MASKBLEND, 1.0, 127, blue},
        {"mask, current alpha one half", MASKBLEND, 0.5, 255, red},
        {"mask, current alpha under half", MASKBLEND, 0.45, 255, blue},
        {"mask, product under half", MASKBLEND, 0.6, 200, blue},
        {"mask, product over half", MASKBLEND, 0.8, 200, red},
        {"alpha, opaque", ALPHABLEND, 1.0, 255, red},
        {"alpha, transparent source", ALPHABLEND, 1.0, 0, blue},
        {"alpha, half current alpha", ALPHABLEND, 0.5, 255, Argb(0xFF, 128, 0, 127)},
        {"alpha, quarter source alpha", ALPHABLEND, 1.0, 64, Argb(0xFF, 64, 0, 191)},
        {"alpha, both halved", ALPHABLEND, 0.5, 128, Argb(0xFF, 64, 0, 191)},
        {"alpha, zero current alpha", ALPHABLEND, 0.0, 255, blue},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(0, 0, 255);
        SetBlend(c.mode);
        SetAlpha(c.alpha);
        // Seven pixels wide: four go through the wide path, three through the narrow one.
        const auto image = MakeImage(7, 2, std::vector<uint32_t>(14, (c.sourceAlpha << 24) | 0xFF0000));
        DrawImage(image, 3, 4);
        // The image covers rows 4 and 5 and columns 3 to 9; columns 2 and 10 just outside must
        // stay blue.
        for (int x = 3; x < 10; ++x) EXPECT_TRUE(NearColour(Pixel(x, 5), c.expected)) << "x " << x;
        EXPECT_EQ(Pixel(2, 5), blue);
        EXPECT_EQ(Pixel(10, 5), blue);
        // A rectangle is an opaque source in the drawing colour.
        if (c.sourceAlpha == 255) {
            SetColor(255, 0, 0);
            DrawRect(20, 4, 3, 3);
            EXPECT_TRUE(NearColour(Pixel(21, 5), c.expected));
            SetColor(255, 255, 255);
        }
        // Back to mask blending at full alpha, so the next case starts from the same state.
        SetBlend(MASKBLEND);
        SetAlpha(1.0);
    }
}

// Tinting multiplies each channel by the colour over 255: grey 128 under 255, 128, 0 gives 128,
// 64, 0; black stays black, and white takes the colour itself.
TEST_F(DrawingTest, ColourTintsImagesChannelByChannel) {
    const auto image = MakeImage(5, 1, {kWhite, Argb(0xFF, 128, 128, 128), Argb(0xFF, 200, 100, 50), kBlack, kWhite});
    SetColor(255, 128, 0);
    DrawImage(image, 0, 0);
    EXPECT_EQ(Pixel(0, 0), Argb(0xFF, 255, 128, 0));
    EXPECT_TRUE(NearColour(Pixel(1, 0), Argb(0xFF, 128, 64, 0)));
    EXPECT_TRUE(NearColour(Pixel(2, 0), Argb(0xFF, 200, 50, 0)));
    EXPECT_EQ(Pixel(3, 0), kBlack);
    // Tint and alpha together: half of the tinted colour over white.
    Fill(255, 255, 255);
    SetBlend(ALPHABLEND);
    SetAlpha(0.5);
    DrawImage(image, 0, 0);
    // Tinted white is 255, 128, 0; half of it over white gives about 255, 191, 128.
    EXPECT_TRUE(NearColour(Pixel(0, 0), Argb(0xFF, 255, 191, 128)));
}

// Nothing is drawn for a null image, for frame 1 or -1 of a one-frame image, for frame 7 in a
// stretch, or for an image with fewer pixels than width times height.
TEST_F(DrawingTest, MissingImagesAndFramesDrawNothing) {
    const auto image = MakeImage(2, 2, std::vector<uint32_t>(4, kWhite));
    DrawImage(nullptr, 0, 0);
    DrawImage(image, 0, 0, 1);
    DrawImage(image, 0, 0, -1);
    DrawImageRect(nullptr, 0, 0, 5, 5);
    DrawImageRect(image, 0, 0, 5, 5, 7);
    auto broken = MakeImage(2, 2, {kWhite});  // fewer pixels than its size says
    DrawImage(broken, 0, 0);
    EXPECT_EQ(CountNot(kBlack), 0);
}

struct ClipCase {
    const char* name;
    std::function<void()> draw;
    int changedPixels;
};

TEST_F(DrawingTest, ClippingIsExactForAnyPosition) {
    const double huge = 1e9, nan = std::nan("");
    const double intMax = std::numeric_limits<int>::max();
    const auto block = MakeImage(16, 16, std::vector<uint32_t>(256, kWhite));
    // Positions far outside the int range, NaN and negative or overflowing sizes must clip and
    // never wrap round onto the canvas. The corner cases count the overlap: a 10×10 rectangle at
    // -5, -5 leaves 5×5 = 25 pixels, and a 16×16 block at -10, -10 leaves 6×6 = 36.
    const ClipCase cases[] = {
        {"rect far left and up", [] { DrawRect(-1e9, -1e9, 10, 10); }, 0},
        {"rect far right", [] { DrawRect(1e9, 0, 10, 10); }, 0},
        {"rect from far off over everything", [=] { DrawRect(-huge, -huge, 2 * huge, 2 * huge); }, kWidth * kHeight},
        {"rect of overflowing size", [] { DrawRect(0, 0, 1e300, 1e300); }, kWidth * kHeight},
        {"rect past the int range", [=] { DrawRect(intMax - 1, 0, 10, 10); }, 0},
        {"rect over the top-left corner", [] { DrawRect(-5, -5, 10, 10); }, 25},
        {"rect over the bottom-right corner", [] { DrawRect(28, 20, 10, 10); }, 16},
        {"rect at half pixels, floored", [] { DrawRect(0.5, 0.5, 2, 2); }, 4},
        {"rect just left of the canvas", [] { DrawRect(-0.5, 0, 0.9, 4); }, 0},
        {"rect of negative width", [] { DrawRect(2, 2, -3, 4); }, 0},
        {"rect at NaN", [=] { DrawRect(nan, 0, 5, 5); }, 0},
        {"image far off", [&] { DrawImage(block, -huge, 3); }, 0},
        {"image at the int limit", [&] { DrawImage(block, intMax, intMax); }, 0},
        {"image just below the int range", [&] { DrawImage(block, -intMax - 8, 0); }, 0},
        {"image over the top-left corner", [&] { DrawImage(block, -10, -10); }, 36},
        {"image over the bottom-right corner", [&] { DrawImage(block, 24, 16); }, 64},
        {"stretched image over everything", [&] { DrawImageRect(block, -huge, -huge, 2 * huge, 2 * huge); }, kWidth * kHeight},
        {"stretched image of overflowing size", [&] { DrawImageRect(block, 0, 0, 1e18, 1e18); }, kWidth * kHeight},
        {"stretched image far off", [&] { DrawImageRect(block, 0, huge, 5, 5); }, 0},
        {"image at a huge scale", [&] { SetScale(1e12, 1e12); DrawImage(block, -huge, -huge); }, kWidth * kHeight},
        {"text far left", [] { DrawText(u"MMMMMMMM", -1e9, 0); }, 0},
        {"text far below", [] { DrawText(u"MMMMMMMM", 0, 1e9); }, 0},
        // One glyph pixel of '_' covers the canvas: its top rows are empty, its bottom row lit.
        {"huge text, empty glyph row", [] { SetScale(1e8, 1e8); DrawText(u"_", -1e8, -1e9); }, 0},
        {"huge text, lit glyph row", [] { SetScale(1e8, 1e8); DrawText(u"_", -1e8, -1.5e9); }, kWidth * kHeight},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The canvas is cleared before each case, and the scale is reset after it because some
        // cases set a scale inside draw.
        Cls();
        c.draw();
        SetScale(1, 1);
        EXPECT_EQ(CountNot(kBlack), c.changedPixels);
    }
}

// The scale multiplies the size but not the position. A 2×2 rectangle at 1, 1 under scale 2, 3
// covers columns 1 to 4 and rows 1 to 6, so (4, 6) is lit and (5, 6) is not.
TEST_F(DrawingTest, RectangleSizeFollowsTheScale) {
    SetScale(2, 3);
    DrawRect(1, 1, 2, 2);
    EXPECT_EQ(CountNot(kBlack), 4 * 6);
    EXPECT_EQ(Pixel(4, 6), kWhite);
    EXPECT_EQ(Pixel(5, 6), kBlack);
}

// An 8×8 stretch at 4, 2 covers columns 4 to 11 and rows 2 to 9. Its four corners take the source
// corners exactly, and nothing spills outside.
TEST_F(DrawingTest, StretchedFramesAreFilteredWithExactCorners) {
    const uint32_t red = Argb(0xFF, 255, 0, 0), green = Argb(0xFF, 0, 255, 0);
    const uint32_t blue = Argb(0xFF, 0, 0, 255), white = kWhite;
    const auto square = MakeImage(2, 2, {red, green, blue, white});
    DrawImageRect(square, 4, 2, 8, 8);
    EXPECT_EQ(Pixel(4, 2), red);
    EXPECT_EQ(Pixel(11, 2), green);
    EXPECT_EQ(Pixel(4, 9), blue);
    EXPECT_EQ(Pixel(11, 9), white);
    EXPECT_EQ(Pixel(3, 2), kBlack);
    EXPECT_EQ(Pixel(12, 9), kBlack);
    EXPECT_EQ(Pixel(11, 10), kBlack);

    // The middle of three target pixels lies halfway between the two source pixels.
    const auto pair = MakeImage(2, 1, {red, blue});
    DrawImageRect(pair, 0, 20, 3, 1);
    EXPECT_EQ(Pixel(0, 20), red);
    EXPECT_TRUE(NearColour(Pixel(1, 20), Argb(0xFF, 128, 0, 128)));
    EXPECT_EQ(Pixel(2, 20), blue);

    // Under a scale of 2, DrawImage stretches the same way.
    SetScale(2, 2);
    // The 2×1 pair becomes 4×2 at 20, 20, covering columns 20 to 23 and rows 20 to 21.
    DrawImage(pair, 20, 20);
    EXPECT_EQ(Pixel(20, 20), red);
    EXPECT_EQ(Pixel(23, 21), blue);
    EXPECT_EQ(Pixel(24, 20), kBlack);
    EXPECT_EQ(Pixel(20, 22), kBlack);
}

TEST_F(DrawingTest, FilteringLendsNoColourFromTransparentPixels) {
    // Red next to a fully transparent pixel: the middle is red at half strength, not a
    // darkened red.
    Fill(255, 255, 255);
    SetBlend(ALPHABLEND);
    DrawImageRect(MakeImage(2, 1, {Argb(0xFF, 255, 0, 0), 0}), 0, 0, 3, 1);
    EXPECT_TRUE(NearColour(Pixel(1, 0), Argb(0xFF, 255, 128, 128)));
    // The transparent side adds nothing, so the last column keeps the white canvas.
    EXPECT_EQ(Pixel(2, 0), kWhite);
}

// Drawing the same frame again may be served from a cache of tinted opaque frames. Each
// step changes one thing between two draws; the second draw must show it.
TEST_F(DrawingTest, RepeatedFrameDrawsFollowThePenAndThePixels) {
    const uint32_t grey = Argb(0xFF, 128, 128, 128);
    const auto image = MakeImage(2, 1, {kWhite, grey});
    std::vector<Ref<TImage>> others;  // more opaque frames than a small cache keeps
    for (uint32_t shade = 1; shade <= 5; ++shade) {
        others.push_back(MakeImage(2, 1, {Argb(0xFF, 40 * shade, 40 * shade, 40 * shade), kWhite}));
    }
    struct Step {
        const char* change;
        std::function<void()> apply;
        uint32_t left, right;  // the two pixels drawn
    };
    // Each expected pixel is the frame's colour times the current colour. After the frame's pixels
    // are swapped in place, the left pixel is grey and the right one white. The five other frames
    // drawn in between may push this frame out of the cache, and the result must not change.
    const Step steps[] = {
        {"first draw under red", [] { SetColor(255, 0, 0); }, Argb(0xFF, 255, 0, 0), Argb(0xFF, 128, 0, 0)},
        {"the same draw again", [] {}, Argb(0xFF, 255, 0, 0), Argb(0xFF, 128, 0, 0)},
        {"red changed", [] { SetColor(0, 0, 0); }, kBlack, kBlack},
        {"green changed", [] { SetColor(0, 255, 0); }, Argb(0xFF, 0, 255, 0), Argb(0xFF, 0, 128, 0)},
        {"blue changed", [] { SetColor(0, 255, 255); }, Argb(0xFF, 0, 255, 255), Argb(0xFF, 0, 128, 128)},
        {"pixels changed in place", [&] { image->frames[0] = {grey, kWhite}; }, Argb(0xFF, 0, 128, 128),
         Argb(0xFF, 0, 255, 255)},
        {"other frames drawn in between", [&] { for (const auto& other : others) DrawImage(other, 0, 10); },
         Argb(0xFF, 0, 128, 128), Argb(0xFF, 0, 255, 255)},
        {"back to the first colour", [] { SetColor(255, 0, 0); }, Argb(0xFF, 128, 0, 0), Argb(0xFF, 255, 0, 0)},
    };
    for (const Step& step : steps) {
        step.apply();
        // Clearing first means the two pixels show only this draw.
        Cls();
        DrawImage(image, 4, 2);
        EXPECT_EQ(Pixel(4, 2), step.left) << step.change;
        EXPECT_EQ(Pixel(5, 2), step.right) << step.change;
    }
}

// Stretching the same frame into the same area again may reuse the last filtered pixels.
// Each step changes one thing between two stretches; the second must show it.
TEST_F(DrawingTest, RepeatedStretchesFollowThePixelsTheAreaAndTheCanvas) {
    const uint32_t red = Argb(0xFF, 255, 0, 0), blue = Argb(0xFF, 0, 0, 255);
    const uint32_t purple = Argb(0xFF, 128, 0, 128);
    const auto pair = MakeImage(2, 1, {red, blue});
    struct Step {
        const char* change;
        std::function<void()> apply;
        double x, width;
        std::vector<std::pair<int, uint32_t>> expected;  // column, colour in row 0
    };
    // A 3-wide stretch puts the purple midpoint at column 1, a 5-wide one at column 2; -2 with
    // width 7 again places it at column 1. On the 40-wide canvas the same 4-wide area at 30 is no
    // longer cut, so it must show blue, two mixes and red, not the pixels filtered for the
    // narrower canvas.
    const Step steps[] = {
        {"first stretch", [] {}, 0, 3, {{0, red}, {1, purple}, {2, blue}, {3, kBlack}}},
        {"the same stretch again", [] {}, 0, 3, {{0, red}, {1, purple}, {2, blue}, {3, kBlack}}},
        {"pixels changed in place", [&] { pair->frames[0] = {blue, red}; }, 0, 3, {{0, blue}, {1, purple}, {2, red}}},
        {"a wider area", [] {}, 0, 5, {{0, blue}, {2, purple}, {4, red}, {5, kBlack}}},
        {"only the left edge moved", [] {}, -2, 7, {{1, purple}, {4, red}, {5, kBlack}}},
        {"partly off the canvas", [] {}, -1, 3, {{0, purple}, {1, red}, {2, kBlack}}},
        {"cut by the right edge", [] {}, 30, 4, {{29, kBlack}, {30, blue}}},
        {"the same area on a wider canvas", [] { Graphics(40, kHeight); }, 30, 4,
         {{30, blue}, {31, Argb(0xFF, 64, 0, 191)}, {32, Argb(0xFF, 191, 0, 64)}, {33, red}, {34, kBlack}}},
    };
    for (const Step& step : steps) {
        step.apply();
        Cls();
        DrawImageRect(pair, step.x, 0, step.width, 1);
        for (const auto& [column, colour] : step.expected) {
            EXPECT_TRUE(NearColour(Pixel(column, 0), colour)) << step.change << ", column " << column;
        }
    }
}

// Cls may put off the real clear. Its result must still match, pixel for pixel, a canvas blackened
// by hand: after drawing, when Canvas reads it with nothing drawn, and when Flip presents it.
TEST_F(DrawingTest, LazyClearGivesTheSamePixelsAsAnImmediateOne) {
    const auto sprite = MakeImage(4, 4, std::vector<uint32_t>(16, Argb(0x80, 255, 255, 0)));
    auto scene = [&] {
        SetBlend(ALPHABLEND);
        DrawImage(sprite, 2, 2);
        SetBlend(MASKBLEND);
    };
    // Reference: a canvas painted black by hand.
    SetColor(0, 0, 0);
    DrawRect(0, 0, kWidth, kHeight);
    SetColor(255, 255, 255);
    scene();
    const std::vector<uint32_t> reference = Canvas();

    // Something else drawn, then cleared (twice, as an idle loop does), then the scene.
    Fill(90, 10, 200);
    Cls();
    Cls();
    scene();
    EXPECT_EQ(Canvas(), reference);

    // A clear with nothing drawn after it is what the canvas and the next present show.
    Fill(90, 10, 200);
    Cls();
    EXPECT_EQ(Canvas(), std::vector<uint32_t>(kWidth * kHeight, kBlack));
    Fill(90, 10, 200);
    Cls();
    Flip(0);
    ASSERT_FALSE(presented.empty());
    EXPECT_EQ(presented.back(), std::vector<uint32_t>(kWidth * kHeight, kBlack));
}

// Each Flip hands the back end the current pixels along with its sync argument, and the canvas is
// unchanged after presenting.
TEST_F(DrawingTest, FlipPresentsTheCanvasAndKeepsIt) {
    SetColor(10, 20, 30);
    DrawRect(1, 1, 3, 3);
    const std::vector<uint32_t> drawn = Canvas();
    Flip(1);
    Flip(-1);
    ASSERT_EQ(presented.size(), 2u);
    EXPECT_EQ(presented[0], drawn);
    EXPECT_EQ(syncs, (std::vector<int>{1, -1}));
    EXPECT_EQ(Canvas(), drawn);
}

// When the back end cannot open, Graphics writes the reason to stderr and throws WindowClosed with
// exit code 1, leaving no canvas.
TEST(Window, FailingToOpenEndsWithTheReason) {
    auto backend = std::make_unique<RecordingBackend>();
    backend->openError = "no display";
    InstallBackend(std::move(backend));
    testing::internal::CaptureStderr();
    int exitCode = -1;
    try {
        Graphics(64, 48);
    } catch (const WindowClosed& closed) {
        exitCode = closed.exitCode;
    }
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(message.find("cannot open a window: no display"), std::string::npos) << message;
    EXPECT_EQ(CanvasPixels(), nullptr);
}

// With no canvas after ResetGraphics, the drawing calls and Flip below must return without effect.
TEST(Window, ResetDropsTheCanvas) {
    InstallBackend(std::make_unique<RecordingBackend>());
    Graphics(8, 8);
    ASSERT_NE(CanvasPixels(), nullptr);
    ResetGraphics();
    EXPECT_EQ(CanvasPixels(), nullptr);
    EXPECT_EQ(CanvasWidth(), 0);
    DrawRect(0, 0, 4, 4);  // no canvas: nothing happens
    DrawText(u"A", 0, 0);
    Flip(0);
}

}  // namespace
