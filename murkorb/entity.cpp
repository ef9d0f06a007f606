// Game objects and the contact pass.
#include "murkorb/entity.h"

#include <cstdlib>

#include "murkorb/globals.h"
#include "murkorb/person.h"
#include "platform/image.h"

void Entity::Draw() {
    DrawImage(SpriteImage, x - 8 - CurrentPlayer->x + ScreenWidth / 2,
              y - 8 - CurrentPlayer->y + ScreenHeight / 2, kind * 8 + frame);
}

int Near(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t reach) {
    return (std::abs(int64_t(x1) - x2) < reach && std::abs(int64_t(y1) - y2) < reach) ? 1 : 0;
}

namespace {

// The partner as a contact: the object itself when it is a Person, else empty. Shares
// ownership with the list entry, so no new control block is made.
Ref<Person> AsContact(const Ref<Object>& object, Entity* entity) {
    Person* person = dynamic_cast<Person*>(entity);
    return person ? Ref<Person>(object, person) : Ref<Person>();
}

// Every object of the snapshot that overlaps u gets u as its contact and gives u its own,
// in snapshot order, so the last overlapping partner decides u's contact.
void AssignContacts(const Ref<Object>& uObject, Entity& u, const TList& snapshot) {
    const Ref<Person> uAsContact = AsContact(uObject, &u);
    for (const Ref<Object>& vObject : snapshot) {
        Entity* v = static_cast<Entity*>(vObject.get());
        if (v == &u) continue;
        if (!Near(u.x, v->x, u.y, v->y, u.reach)) continue;
        u.contact = AsContact(vObject, v);
        v->contact = uAsContact;
    }
}

}  // namespace

void UpdateEntities() {
    MurklerCount = 0;
    const Ref<TList> snapshot = Entities->Copy();
    for (const Ref<Object>& object : *Entities) {
        // Held here so that an object removing itself in its update lives until it is drawn.
        const Ref<Object> held = object;
        Entity& u = static_cast<Entity&>(*held);
        AssignContacts(held, u, *snapshot);
        snapshot->Remove(held.get());
        u.Update();
        if (u.x - CurrentPlayer->x < ScreenWidth / 2 && u.y - CurrentPlayer->y < ScreenHeight / 2) {
            u.Draw();
        }
        if (dynamic_cast<Murkler*>(&u)) ++MurklerCount;
    }
}
