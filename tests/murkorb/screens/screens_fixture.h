// Shared set-up for the day clock, menu and status display tests: a headless canvas,
// sprite and tile sheets whose frames are plain colours that tell the frame number,
// and an empty world.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "murkorb/globals.h"
#include "murkorb/player.h"
#include "platform/backends/headless/headless.h"
#include "platform/platform.h"

namespace screens_test {

// Frame n of a sheet is filled with an opaque colour whose green channel is n.
inline uint32_t FrameColour(int frame) {
    return 0xFF000000u | (0x40u << 16) | (uint32_t(frame) << 8) | 0x80u;
}
inline int FrameOfPixel(uint32_t pixel) { return int((pixel >> 8) & 0xFF); }

inline Ref<TImage> MakeSheet(int cellWidth, int cellHeight, int cells) {
    auto sheet = std::make_shared<TImage>();
    sheet->width = cellWidth;
    sheet->height = cellHeight;
    for (int frame = 0; frame < cells; ++frame) {
        sheet->frames.emplace_back(size_t(cellWidth) * cellHeight, FrameColour(frame));
    }
    return sheet;
}

inline uint32_t Rgb(int red, int green, int blue) {
    return 0xFF000000u | (uint32_t(red) << 16) | (uint32_t(green) << 8) | uint32_t(blue);
}

// A canvas, the two sheets, an empty list, a grid of walls and a player's figure at
// (804, 804) (in the list), with the start values of every global.
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Install();
        ResetGame();
        Graphics(ScreenWidth, ScreenHeight);
        SetBlend(ALPHABLEND);
        SpriteImage = MakeSheet(16, 16, 256);
        TileImage = MakeSheet(8, 8, 16);
        Entities = CreateList();
        Tiles.Fill(TileWall);
        player = std::make_shared<Player>();
        player->x = 804;
        player->y = 804;
        player->diamonds = 20;
        CurrentPlayer = player;
        Entities->AddLast(player);
    }
    void TearDown() override { ResetGame(); }

    Ref<Player> player;
};

}  // namespace screens_test
