// Persons and Murklers: re-aiming, the contact rules of the Murk, walking with wall
// bounces, picking up diamonds, the cure, and the Murklers' fading with the daylight.
#include "murkorb/person.h"

#include <memory>

#include "murkorb/globals.h"
#include "murkorb/player.h"
#include "murkorb/sparkle.h"
#include "platform/graphics.h"
#include "platform/random.h"

namespace {

// One step of a direction: the first axis tested and, for diagonals, the second, in units
// of the speed, each with the direction that a wall on that axis turns the figure to.
struct AxisStep {
    int32_t dx, dy, bounceDir;
};
struct MoveRule {
    AxisStep first;
    AxisStep second;  // all zero for the straight directions
};
constexpr MoveRule kMoves[9] = {
    {{0, 0, 0}, {0, 0, 0}},     // 0: stands still
    {{0, -1, 5}, {0, 0, 0}},    // 1 up
    {{0, -1, 4}, {1, 0, 8}},    // 2 up-right: vertical first
    {{1, 0, 7}, {0, 0, 0}},     // 3 right
    {{1, 0, 6}, {0, 1, 2}},     // 4 down-right: horizontal first
    {{0, 1, 1}, {0, 0, 0}},     // 5 down
    {{0, 1, 8}, {-1, 0, 4}},    // 6 down-left: vertical first
    {{-1, 0, 3}, {0, 0, 0}},    // 7 left
    {{-1, 0, 2}, {0, -1, 6}},   // 8 up-left: horizontal first
};

// Tests the tile one step ahead on one axis: moves onto it when free, else bounces.
void TakeAxisStep(Person& figure, const AxisStep& step) {
    const int32_t nx = figure.x + step.dx * figure.speed;
    const int32_t ny = figure.y + step.dy * figure.speed;
    if (Tiles.AtPixel(nx, ny) == TileWall) {
        figure.dir = step.bounceDir;
    } else {
        figure.x = nx;
        figure.y = ny;
    }
}

void Walk(Person& figure) {
    if (figure.dir < 1 || figure.dir > 8) return;
    const MoveRule& rule = kMoves[figure.dir];
    TakeAxisStep(figure, rule.first);
    if (rule.second.dx != 0 || rule.second.dy != 0) TakeAxisStep(figure, rule.second);
}

// Turns towards the diamonds of the figure's tile row (on 1) or tile column (on 2); the
// last diamond of the scan decides.
void ReAim(Person& figure) {
    const int32_t draw = Rand(0, 10);
    const int32_t column = TileOf(figure.x);
    const int32_t row = TileOf(figure.y);
    if (draw == 1) {
        for (int32_t c = 1; c <= MapMaxX - 2; ++c) {
            if (Tiles.At(c, row) == TileDiamond) figure.dir = c < column ? 7 : 3;
        }
    } else if (draw == 2) {
        for (int32_t r = 1; r <= MapMaxY - 2; ++r) {
            if (Tiles.At(column, r) == TileDiamond) figure.dir = row < r ? 5 : 1;
        }
    }
    figure.steerTimer = 10;
}

}  // namespace

void ReplaceFigure(Person& figure, const Ref<Person>& replacement) {
    replacement->x = figure.x;
    replacement->y = figure.y;
    replacement->dir = figure.dir;
    Entities->Remove(&figure);
    Entities->AddLast(replacement);
}

Person::Person() : speed(PersonSpeed) {}

Murkler::Murkler() {
    kind = KindMurkler;
    speed = MurklerSpeed;
}

int32_t RandomDirection() { return int32_t(Rnd(1, 8)); }

void Person::Update() {
    steerTimer -= 1;
    if (steerTimer < 0) ReAim(*this);

    if (contact) {
        const Ref<Person> touched = contact;
        if (kind == KindMurkler) Sparkle::Spawn(touched->x, touched->y);
        if (touched->kind == KindMurkler && kind == KindPerson) {
            if (diamonds > 0) {
                diamonds /= 2;
                dir = touched->dir;
                touched->dir = RandomDirection();
            } else {
                ReplaceFigure<Murkler>(*this);
                TickerText = u"Einen hats erwischt: murkeD :(";
            }
        } else if (touched->kind == KindPlayer) {
            if (CurrentPlayer->dir > 0) {
                dir = CurrentPlayer->dir;
            } else {
                dir += 4;
                if (dir > 8) dir -= 8;
            }
        } else {
            dir = RandomDirection();
        }
        contact.reset();
    }

    Walk(*this);

    if (Tiles.AtPixel(x, y) == TileDiamond) {
        Tiles.SetAtPixel(x, y, TileFloor);
        if (kind == KindMurkler) {
            TickerText = u"Jemand wurde Unmurked! :)";
            if (CurrentPlayer.get() == this) {
                // The player's cured figure becomes a steerable Player again.
                CurrentPlayer = ReplaceFigure<Player>(*this);
            } else {
                ReplaceFigure<Person>(*this);
            }
            Sparkle::Spawn(x, y);
        } else {
            diamonds += 1;
        }
    }

    contact.reset();
    frame += 1;
    if (frame > 7) frame = 0;
}

void Murkler::Draw() {
    if (CurrentPlayer.get() == this) TickerText = u"You are Murked!";
    SetAlpha(150.0 * Daylight / 100.0);
    Entity::Draw();
    SetAlpha(1.0);
}
