// The generator draws the same pictures and map on every run, so every build agrees.
#include <gtest/gtest.h>

#include <algorithm>

#include "assets/art.h"

namespace {

bool SamePixels(const Canvas& a, const Canvas& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + a.width() * a.height(), b.data());
}

TEST(Generator, IsReproducible) {
    EXPECT_EQ(MapText(BuildMap()), MapText(BuildMap()));
    EXPECT_TRUE(SamePixels(DrawSpriteSheet(), DrawSpriteSheet()));
    EXPECT_TRUE(SamePixels(DrawTileSheet(), DrawTileSheet()));
    EXPECT_TRUE(SamePixels(DrawPowerUp(), DrawPowerUp()));
}

}  // namespace
