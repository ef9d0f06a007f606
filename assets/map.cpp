// The world map: a walled square of open meadow with rooms, hallways, a maze keep in the
// south-east, scattered ruins and diamonds to find. Drawn from a fixed seed, so every build
// writes the same map.
#include <algorithm>
#include <array>
#include <queue>
#include <utility>

#include "assets/art.h"

namespace {

constexpr int kLast = kMapSize - 1;
constexpr int kFloor = 0, kWall = 1, kDiamond = 2;
// Walls placed by Wall never land in columns and rows 1 to 15, and Taken keeps rooms away from
// this corner.
constexpr int kStartClear = 16;  // no walls in columns and rows 1 to 15 around the start

struct Rect {
    int x, y, w, h;
    // True when the rectangles come closer than margin cells: with x = 10, w = 5 and margin 4, a
    // rectangle at x = 17 overlaps and one at x = 19 does not.
    bool Overlaps(const Rect& o, int margin) const {
        return x - margin < o.x + o.w && o.x - margin < x + w && y - margin < o.y + o.h &&
               o.y - margin < y + h;
    }
};

class MapBuilder {
public:
    MapBuilder() : cells_(kMapSize, std::vector<int>(kMapSize, kFloor)) {}

    // The order matters: the keep and hallways are recorded in used_ before Rooms checks for
    // overlaps, Ruins and the clusters need the floor those steps leave, diamonds go only on floor
    // so they come after the walls, and sealing comes last so it also covers pockets made by any
    // earlier step.
    MapGrid Build() {
        Ring();
        Maze(Rect{128, 128, 61, 61}, 6);
        Hallway(Rect{22, 96, 92, 6}, true);
        Hallway(Rect{96, 20, 6, 70}, false);
        Hallway(Rect{40, 150, 70, 6}, true);
        Rooms(44);
        Ruins(90);
        DiamondsNearStart();
        DiamondClusters(18);
        ScatterDiamonds(110);
        SealUnreachable();
        return cells_;
    }

private:
    int& At(int x, int y) { return cells_[y][x]; }
    // Inside excludes the border, so Wall, Clear and Diamond never change the outer ring.
    bool Inside(int x, int y) const { return x > 0 && y > 0 && x < kLast && y < kLast; }
    bool NearStart(int x, int y) const { return x < kStartClear && y < kStartClear; }
    bool Taken(const Rect& r, int margin) const {
        // The start corner, 18 cells square, counts as taken for every placement.
        if (Rect{0, 0, kStartClear + 2, kStartClear + 2}.Overlaps(r, margin)) return true;
        return std::any_of(used_.begin(), used_.end(),
                           [&](const Rect& u) { return u.Overlaps(r, margin); });
    }
    void Wall(int x, int y) {
        if (Inside(x, y) && !NearStart(x, y)) At(x, y) = kWall;
    }
    void Clear(int x, int y) {
        if (Inside(x, y)) At(x, y) = kFloor;
    }
    void Diamond(int x, int y) {
        // Diamonds only replace floor and never land in the square from 2 to 12 around the start.
        if (Inside(x, y) && At(x, y) == kFloor && !(x >= 2 && x <= 12 && y >= 2 && y <= 12))
            At(x, y) = kDiamond;
    }
    // Edge cells count as blocked, so an area touching the border fails.
    bool AllFloor(int x, int y, int w, int h) {
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx)
                if (!Inside(xx, yy) || At(xx, yy) != kFloor) return false;
        return true;
    }

    void Ring() {
        for (int i = 0; i < kMapSize; ++i) {
            // The border is set with At directly, so it is a wall even in the start corner.
            At(i, 0) = At(i, kLast) = kWall;
            At(0, i) = At(kLast, i) = kWall;
        }
    }

    // A rectangle of walls with a door of the given width in each listed side
    // (0 top, 1 right, 2 bottom, 3 left), the door placed at random along the side.
    void WalledRect(const Rect& r, const std::array<bool, 4>& doors, int doorWidth) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            Wall(x, r.y);
            Wall(x, r.y + r.h - 1);
        }
        for (int y = r.y; y < r.y + r.h; ++y) {
            Wall(r.x, y);
            Wall(r.x + r.w - 1, y);
        }
        for (int side = 0; side < 4; ++side) {
            if (!doors[side]) continue;
            const bool across = side % 2 == 0;
            const int length = across ? r.w : r.h;
            // The door keeps at least two cells of wall at each end of the side, with at counted
            // from the rectangle's corner.
            const int at = dice_.Range(2, length - doorWidth - 2);
            for (int i = 0; i < doorWidth; ++i) {
                if (side == 0) Clear(r.x + at + i, r.y);
                if (side == 2) Clear(r.x + at + i, r.y + r.h - 1);
                if (side == 3) Clear(r.x, r.y + at + i);
                if (side == 1) Clear(r.x + r.w - 1, r.y + at + i);
            }
        }
    }

    // A walled keep holding a maze of wide corridors: a grid of square cells joined by a
    // random spanning tree, with a few extra openings so it has loops. Dead ends and the
    // centre hold diamonds.
    void Maze(const Rect& r, int cell) {
        used_.push_back(r);
        // With the 61-cell keep and cells of 6, n is 10: walls at offsets 0, 6, ... 60 and five
        // open cells between each pair.
        const int n = (r.w - 1) / cell;
        for (int i = 0; i <= n; ++i)
            for (int k = 0; k < r.w; ++k) {
                Wall(r.x + i * cell, r.y + k);
                Wall(r.x + k, r.y + i * cell);
            }
        // Opening a link clears the five cells of wall between two neighbouring maze cells, to the
        // right of or below the cell cx, cy.
        auto open = [&](int cx, int cy, int dir) {  // dir 0 right, 1 down
            for (int k = 1; k < cell; ++k) {
                if (dir == 0) Clear(r.x + (cx + 1) * cell, r.y + cy * cell + k);
                else Clear(r.x + cx * cell + k, r.y + (cy + 1) * cell);
            }
        };
        std::vector<int> seen(n * n, 0), links(n * n, 0);
        std::vector<std::pair<int, int>> stack{{0, 0}};
        seen[0] = 1;
        // Depth-first walk: from the cell on top of the stack, step to a random unseen neighbour
        // and open the wall between them, or backtrack when none is left, so every cell is joined
        // by exactly one path.
        while (!stack.empty()) {
            const auto [cx, cy] = stack.back();
            std::vector<std::pair<int, int>> next;
            static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& s : kSteps) {
                const int nx = cx + s[0], ny = cy + s[1];
                if (nx >= 0 && ny >= 0 && nx < n && ny < n && !seen[ny * n + nx])
                    next.push_back({nx, ny});
            }
            if (next.empty()) {
                stack.pop_back();
                continue;
            }
            const auto [nx, ny] = next[dice_.Range(0, static_cast<int>(next.size()) - 1)];
            if (nx != cx) open(std::min(cx, nx), cy, 0);
            else open(cx, std::min(cy, ny), 1);
            // Links count each cell's openings in the spanning tree; a cell with one link is a
            // dead end of the tree.
            ++links[cy * n + cx];
            ++links[ny * n + nx];
            seen[ny * n + nx] = 1;
            stack.push_back({nx, ny});
        }
        for (int i = 0; i < n * 2; ++i) {
            // Cells are drawn from 0 to n - 2, so opening right or down never reaches the keep's
            // outer wall; 20 extra openings for n = 10.
            const int cx = dice_.Range(0, n - 2), cy = dice_.Range(0, n - 2);
            open(cx, cy, dice_.Range(0, 1));
        }
        // Gates in the north and west walls and one in the middle of the east wall.
        for (int k = 1; k < cell; ++k) {
            // The north gate is in cell column 2, the west gate in cell row 3, and the east gate
            // in cell row n / 2, 5 for this keep.
            Clear(r.x + 2 * cell + k, r.y);
            Clear(r.x, r.y + 3 * cell + k);
            Clear(r.x + r.w - 1, r.y + (n / 2) * cell + k);
        }
        for (int cy = 0; cy < n; ++cy)
            for (int cx = 0; cx < n; ++cx) {
                // Tree dead ends get three diamonds around the cell's centre, counted from links
                // before the extra openings were made.
                const int x = r.x + cx * cell + cell / 2, y = r.y + cy * cell + cell / 2;
                if (links[cy * n + cx] == 1) {
                    Diamond(x, y);
                    Diamond(x - 1, y);
                    Diamond(x, y - 1);
                }
            }
        DiamondBlob(r.x + r.w / 2, r.y + r.h / 2, 2);
    }

    // Two long parallel walls with openings every so often.
    void Hallway(const Rect& r, bool horizontal) {
        used_.push_back(r);
        const int length = horizontal ? r.w : r.h;
        for (int side = 0; side < 2; ++side) {
            // Each wall has three-cell gaps: the first starts 6 to 14 cells in, and each next one
            // starts 10 to 18 cells after the last, so with gapAt 8 the gap is 8 to 10 and at 11
            // the next start is set ahead.
            int gapAt = dice_.Range(6, 14);
            for (int i = 0; i < length; ++i) {
                const bool gap = i >= gapAt && i < gapAt + 3;
                if (i == gapAt + 3) gapAt += dice_.Range(10, 18);
                if (gap) continue;
                if (horizontal) Wall(r.x + i, side == 0 ? r.y : r.y + r.h - 1);
                else Wall(side == 0 ? r.x : r.x + r.w - 1, r.y + i);
            }
        }
        // Diamonds run along the hallway's middle line, the first 10 cells in, then every 14 to 24
        // cells.
        for (int i = 10; i < length; i += dice_.Range(14, 24)) {
            const int mid = (horizontal ? r.h : r.w) / 2;
            Diamond(horizontal ? r.x + i : r.x + mid, horizontal ? r.y + mid : r.y + i);
        }
    }

    void Rooms(int wanted) {
        for (int tries = 0, made = 0; made < wanted && tries < 4000; ++tries) {
            // Rooms are 9 to 22 wide and 9 to 20 high; those reaching past cell 198 or within 4
            // cells of anything placed are redrawn, for at most 4000 tries.
            const Rect r{dice_.Range(3, kLast - 24), dice_.Range(3, kLast - 24),
                         dice_.Range(9, 22), dice_.Range(9, 20)};
            if (r.x + r.w > kLast - 2 || r.y + r.h > kLast - 2 || Taken(r, 4)) continue;
            used_.push_back(r);
            ++made;
            std::array<bool, 4> doors{};
            int count = 0;
            // Each side gets a door with chance 0.55, then random sides are added until at least
            // two have doors.
            for (bool& d : doors) count += (d = dice_.Chance(0.55));
            while (count < 2) {
                bool& d = doors[dice_.Range(0, 3)];
                if (!d) ++count;
                d = true;
            }
            // The room is recorded before its walls go in, and doors are 3 or 4 cells wide.
            WalledRect(r, doors, dice_.Range(3, 4));
            Furnish(r);
        }
    }

    // Treasure, pillars or a dividing wall with a passage, or nothing.
    void Furnish(const Rect& r) {
        const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
        switch (dice_.Range(0, 3)) {
            case 0: DiamondBlob(cx, cy, dice_.Range(1, 2)); break;
            case 1:
                // Pillars every four cells, keeping three cells clear of the walls.
                for (int y = r.y + 3; y < r.y + r.h - 3; y += 4)
                    for (int x = r.x + 3; x < r.x + r.w - 3; x += 4) Wall(x, y);
                Diamond(cx, cy);
                break;
            case 2: {
                // A room at least as wide as it is high is split by a wall in its middle column;
                // otherwise by a wall across its middle row.
                const bool vertical = r.w >= r.h;
                // The passage is three cells wide; one diamond is placed on each side of the
                // dividing wall.
                const int gap = dice_.Range(2, (vertical ? r.h : r.w) - 6);
                for (int i = 1; i < (vertical ? r.h : r.w) - 1; ++i) {
                    if (i >= gap && i < gap + 3) continue;
                    if (vertical) Wall(cx, r.y + i);
                    else Wall(r.x + i, cy);
                }
                Diamond(vertical ? cx + 3 : r.x + 2, vertical ? r.y + 2 : cy + 3);
                Diamond(vertical ? cx - 3 : r.x + r.w - 3, vertical ? r.y + r.h - 3 : cy - 3);
                break;
            }
            default: break;
        }
    }

    // Broken walls, pillars and corners standing on the open meadow.
    void Ruins(int wanted) {
        for (int tries = 0, made = 0; made < wanted && tries < 5000; ++tries) {
            const int x = dice_.Range(3, kLast - 12), y = dice_.Range(3, kLast - 12);
            const int kind = dice_.Range(0, 2);
            // Kind 0 is a 2x2 pillar, kind 1 a straight wall 3 to 9 long, kind 2 an L corner 3 to
            // 9 by 3 to 7; flip swaps width and height.
            const int w = kind == 0 ? 2 : dice_.Range(3, 9);
            const int h = kind == 0 ? 2 : kind == 1 ? 1 : dice_.Range(3, 7);
            const bool flip = dice_.Chance(0.5);
            const int fw = flip ? h : w, fh = flip ? w : h;
            // A ruin is placed only where a two-cell ring of floor around it is still free, so
            // ruins never touch other walls or diamonds, for at most 5000 tries.
            if (NearStart(x - 2, y - 2) || !AllFloor(x - 2, y - 2, fw + 4, fh + 4)) continue;
            ++made;
            if (kind == 2) {  // an L-shaped corner
                for (int i = 0; i < fw; ++i) Wall(x + i, y);
                for (int i = 0; i < fh; ++i) Wall(x, y + i);
                if (dice_.Chance(0.5)) Diamond(x + 1, y + 1);
            } else {
                for (int yy = y; yy < y + fh; ++yy)
                    for (int xx = x; xx < x + fw; ++xx) Wall(xx, yy);
            }
        }
    }

    // A round patch of diamonds, thinned at its edge.
    void DiamondBlob(int cx, int cy, int radius) {
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x) {
                const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                // Cells strictly inside the radius always get a diamond, cells exactly on it only
                // with chance 0.6; radius 1 gives the centre plus each of its four neighbours at
                // that chance, and never the corners.
                if (d <= radius * radius && (d < radius * radius || dice_.Chance(0.6)))
                    Diamond(x, y);
            }
    }

    void DiamondsNearStart() {
        // Fixed spots lead outward from the start; spots taken by walls are passed over by
        // Diamond.
        static constexpr int kSpots[][2] = {{15, 5},  {5, 15},  {14, 14}, {18, 9},
                                            {9, 19},  {21, 21}, {22, 4},  {4, 24},
                                            {26, 13}, {13, 27}, {24, 24}, {25, 23}};
        for (const auto& s : kSpots) Diamond(s[0], s[1]);
    }

    void DiamondClusters(int wanted) {
        for (int tries = 0, made = 0; made < wanted && tries < 2000; ++tries) {
            const int x = dice_.Range(20, kLast - 20), y = dice_.Range(20, kLast - 20);
            // A cluster needs a 7 by 7 patch of plain floor around its centre.
            if (!AllFloor(x - 3, y - 3, 7, 7)) continue;
            ++made;
            DiamondBlob(x, y, dice_.Range(1, 2));
        }
    }

    void ScatterDiamonds(int wanted) {
        // Single diamonds on random floor outside the start corner, at most 110 of them from 5000
        // tries.
        for (int tries = 0, made = 0; made < wanted && tries < 5000; ++tries) {
            const int x = dice_.Range(1, kLast - 2), y = dice_.Range(1, kLast - 2);
            if (At(x, y) != kFloor || NearStart(x, y)) continue;
            ++made;
            Diamond(x, y);
        }
    }

    // Walls in whatever cannot be reached from the start, so no figure is placed in a pocket.
    void SealUnreachable() {
        std::vector<std::vector<char>> reached(kMapSize, std::vector<char>(kMapSize, 0));
        std::queue<std::pair<int, int>> open;
        // Breadth-first flood from the start tile through the four neighbours of each cell,
        // passing floor and diamonds but never walls.
        open.push({kStartTile, kStartTile});
        reached[kStartTile][kStartTile] = 1;
        while (!open.empty()) {
            const auto [x, y] = open.front();
            open.pop();
            static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& s : kSteps) {
                const int nx = x + s[0], ny = y + s[1];
                // Every cell that cannot be reached from the start becomes a wall, diamonds
                // included.
                if (nx < 0 || ny < 0 || nx > kLast || ny > kLast) continue;
                if (reached[ny][nx] || At(nx, ny) == kWall) continue;
                reached[ny][nx] = 1;
                open.push({nx, ny});
            }
        }
        for (int y = 0; y < kMapSize; ++y)
            for (int x = 0; x < kMapSize; ++x)
                if (!reached[y][x]) At(x, y) = kWall;
    }

    MapGrid cells_;
    std::vector<Rect> used_;
    // A fixed seed, so every run builds the same map.
    Dice dice_{0x5eed1234u};
};

}  // namespace

MapGrid BuildMap() { return MapBuilder().Build(); }

std::string MapText(const MapGrid& map) {
    std::string text;
    // Each row is 201 digits plus CR and LF, 203 characters, so one reservation holds the whole
    // text.
    text.reserve(static_cast<size_t>(kMapSize) * (kMapSize + 2));
    for (const auto& row : map) {
        // Cell values are 0 to 2, so each turns into a single digit.
        for (int cell : row) text += static_cast<char>('0' + cell);
        text += "\r\n";
    }
    return text;
}
