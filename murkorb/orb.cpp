// The Murkorb: its fascination, the murking of what touches it, and the win.
#include "murkorb/orb.h"

#include <cstdlib>

#include "murkorb/globals.h"
#include "platform/list.h"
#include "platform/random.h"

namespace {

// Steers one randomly picked normal person whose steering timer has run out towards the orb.
void Fascinate(const Orb& orb) {
    const int32_t index = Rand(0, Entities->Count() - 1);
    const Ref<Person> e = As<Person>(Entities->ValueAtIndex(index));
    if (!e || e->kind != KindPerson || e->steerTimer != 0) return;
    if (e->x < orb.x && e->y < orb.y) {
        e->dir = 4;
    } else if (e->x > orb.x && e->y < orb.y) {
        e->dir = 6;
    } else if (e->x > orb.x && e->y > orb.y) {
        e->dir = 8;
    } else if (e->x < orb.x && e->y > orb.y) {
        e->dir = 2;
    } else if (e->x < orb.x) {
        e->dir = 3;
    } else if (e->x > orb.x) {
        e->dir = 7;
    } else if (e->y < orb.y) {
        e->dir = 5;
    } else if (e->y > orb.y) {
        e->dir = 1;
    }
    e->steerTimer = std::abs((e->x - orb.x) + (e->y - orb.y));
}

}  // namespace

void Orb::Update() {
    for (int32_t pick = 0; pick < Fascination; ++pick) Fascinate(*this);

    if (contact) {
        const Ref<Person> touched = contact;
        if (touched->kind == KindPerson) {
            ReplaceFigure<Murkler>(*touched);
            touched->contact.reset();
            contact.reset();
        } else if (touched->kind == KindPlayer && touched->diamonds < kDiamondsToWin) {
            CurrentPlayer = ReplaceFigure<Murkler>(*touched);
            touched->contact.reset();
            contact.reset();
        } else if (touched->kind == KindPlayer) {
            DestroyOrb();
        }
    }

    frame += 1;
    if (frame > 7) frame = 0;
}

void DestroyOrb() {
    GrowthThreshold = 200;
    const int32_t px = TileOf(CurrentPlayer->x);
    const int32_t py = TileOf(CurrentPlayer->y);
    Tiles.Set(px - 3, py, TileDiamond);
    Tiles.Set(px + 3, py, TileDiamond);
    Tiles.Set(px, py - 3, TileDiamond);
    Tiles.Set(px, py + 3, TileDiamond);
    // The orb is always first in the list while it exists.
    Entities->RemoveFirst();
    TickerText = u"Murkorb vernichtet!";
}
