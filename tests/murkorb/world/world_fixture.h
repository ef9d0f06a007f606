// Shared set-up for the world's tests: a headless canvas, in-memory sprite and tile sheets
// whose frames can be told apart by colour, an empty object list and helpers to place
// figures and tiles.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "murkorb/entity.h"
#include "murkorb/globals.h"
#include "murkorb/orb.h"
#include "murkorb/person.h"
#include "murkorb/player.h"
#include "murkorb/sparkle.h"
#include "platform/backends/headless/headless.h"
#include "platform/platform.h"

namespace world_test {

// Every frame is filled with one opaque colour: red = frame number, green 0x80, blue 0xFF.
inline uint32_t FrameColor(int frame) { return 0xFF0080FFu | (uint32_t(frame) << 16); }

inline Ref<TImage> MakeSheet(int cellSize, int frameCount) {
    auto image = std::make_shared<TImage>();
    image->width = cellSize;
    image->height = cellSize;
    for (int frame = 0; frame < frameCount; ++frame) {
        image->frames.emplace_back(size_t(cellSize) * cellSize, FrameColor(frame));
    }
    return image;
}

inline uint32_t PixelAt(int x, int y) { return CanvasPixels()[size_t(y) * CanvasWidth() + x]; }

// The frame whose colour the canvas shows at (x, y), or -1 for anything else (black).
inline int FrameAt(int x, int y) {
    const uint32_t pixel = PixelAt(x, y);
    if ((pixel & 0x0000FFFFu) != 0x80FFu) return -1;
    return int((pixel >> 16) & 0xFF);
}

// A seed after which the first integer draw from lo to hi gives the value.
inline int32_t SeedGiving(int32_t lo, int32_t hi, int32_t value) {
    for (int32_t seed = 1;; ++seed) {
        SeedRnd(seed);
        if (Rand(lo, hi) == value) return seed;
    }
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { Start(headless::Scenario()); }
    void TearDown() override { ResetGame(); }

    // A fresh platform with the scenario's key script, the in-memory sheets, a grid of floor
    // with a closed ring of walls, and an empty list.
    void Start(const headless::Scenario& scenario) {
        ResetGame();
        headless::Install(scenario);
        Graphics(ScreenWidth, ScreenHeight, 0, 60, 0);
        Cls();
        SpriteImage = MakeSheet(16, 256);
        TileImage = MakeSheet(8, 16);
        Entities = CreateList();
        Tiles.Fill(TileFloor);
        for (int i = 0; i <= MapMaxX; ++i) {
            Tiles.cells[i][0] = Tiles.cells[i][MapMaxY] = TileWall;
            Tiles.cells[0][i] = Tiles.cells[MapMaxX][i] = TileWall;
        }
    }

    // Creates a figure of class T at (x, y), appends it and returns it.
    template <class T>
    Ref<T> Add(int32_t x, int32_t y) {
        auto figure = std::make_shared<T>();
        figure->x = x;
        figure->y = y;
        Entities->AddLast(figure);
        return figure;
    }

    // The player's figure at (x, y), appended and made CurrentPlayer.
    Ref<Player> AddPlayer(int32_t x, int32_t y, int32_t diamonds = 20) {
        auto player = Add<Player>(x, y);
        player->diamonds = diamonds;
        CurrentPlayer = player;
        return player;
    }

    // The list's objects in order.
    static std::vector<Ref<Object>> ListObjects() {
        std::vector<Ref<Object>> objects;
        for (int i = 0; i < Entities->Count(); ++i) objects.push_back(Entities->ValueAtIndex(i));
        return objects;
    }
};

// A figure that remembers what the contact pass gave it before running its class's update,
// and how often it was updated and drawn.
template <class Base>
class Probe : public Base {
public:
    const Person* seenContact = nullptr;  // a plain pointer, so that probes form no cycles
    int updates = 0;
    int draws = 0;
    void Update() override {
        ++updates;
        seenContact = this->contact.get();
        Base::Update();
    }
    void Draw() override {
        ++draws;
        Base::Draw();
    }
};

// A temporary working folder with a res/ folder, entered for the test's lifetime.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "murkorb_world_XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        previous_ = std::filesystem::current_path();
        std::filesystem::create_directory(path_ / "res");
        std::filesystem::current_path(path_);
    }
    ~TempFolder() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace world_test
