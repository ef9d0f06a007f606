// The player's figure: pick-up, a Murkler's touch, the key moves, the drop and the walk cycle.
#include "murkorb/player.h"

#include <memory>

#include "murkorb/globals.h"
#include "platform/input.h"
#include "platform/list.h"
#include "platform/random.h"

namespace {

// The offset, in pixels, of the tile behind the figure for each direction.
struct Offset {
    int32_t dx, dy;
};
constexpr Offset kBehind[9] = {
    {0, 0},                     // 0: none (nothing is dropped)
    {0, kTileSize},             // 1 up
    {-kTileSize, kTileSize},    // 2 up-right
    {-kTileSize, 0},            // 3 right
    {-kTileSize, -kTileSize},   // 4 down-right
    {0, -kTileSize},            // 5 down
    {kTileSize, -kTileSize},    // 6 down-left
    {kTileSize, 0},             // 7 left
    {kTileSize, kTileSize},     // 8 up-left
};

}  // namespace

Player::Player() {
    kind = KindPlayer;
    speed = 2;
}

void Player::Update() {
    if (Tiles.AtPixel(x, y) == TileDiamond) {
        Tiles.SetAtPixel(x, y, TileFloor);
        diamonds += 1;
    }

    if (contact) {
        speed = 1;
        if (contact->kind == KindMurkler) {
            if (diamonds > 1) {
                diamonds /= 2;
                speed = -kTileSize;  // the knock-back: held keys move a tile backwards
            } else {
                // Replaced by a Murkler, but not as ReplaceFigure does it: the Murkler draws
                // its own direction, becomes CurrentPlayer before it is appended, and walks at
                // speed 2 whatever MurklerSpeed is.
                auto murkler = std::make_shared<Murkler>();
                murkler->x = x;
                murkler->y = y;
                murkler->dir = RandomDirection();
                Entities->Remove(this);
                CurrentPlayer = murkler;
                murkler->speed = 2;
                Entities->AddLast(murkler);
            }
        }
        contact.reset();
    } else {
        speed = 2;
    }

    bool moved = false;
    if (KeyDown(Key::W) && Tiles.AtPixel(x, y - speed) != TileWall) {
        y -= speed;
        dir = 1;
        moved = true;
    }
    if (KeyDown(Key::S) && Tiles.AtPixel(x, y + speed) != TileWall) {
        y += speed;
        dir = 5;
        moved = true;
    }
    if (KeyDown(Key::A) && Tiles.AtPixel(x - speed, y) != TileWall) {
        x -= speed;
        dir = dir == 1 ? 8 : dir == 5 ? 6 : 7;
        moved = true;
    }
    if (KeyDown(Key::D) && Tiles.AtPixel(x + speed, y) != TileWall) {
        x += speed;
        dir = dir == 1 ? 2 : dir == 5 ? 4 : 3;
        moved = true;
    }

    // The press count is used up on every update, whether a diamond can be dropped or not.
    if (KeyHit(Key::Space) != 0 && diamonds > 0 && dir >= 1 && dir <= 8) {
        const int32_t bx = x + kBehind[dir].dx;
        const int32_t by = y + kBehind[dir].dy;
        if (Tiles.AtPixel(bx, by) == TileFloor) {
            Tiles.SetAtPixel(bx, by, TileDiamond);
            diamonds -= 1;
        }
    }

    if (moved) frame += 1;
    if (frame > 7) frame = 0;
}
