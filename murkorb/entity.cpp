// Game objects and the contact pass.
#include "murkorb/entity.h"

#include <cstdlib>
#include <vector>

#include "murkorb/camera.h"
#include "murkorb/globals.h"
#include "murkorb/person.h"
#include "platform/image.h"

void Entity::Draw() {
    // The 16 by 16 sprite is centred on the position.
    const WindowPoint corner = ToWindow(int64_t(x) - 8, int64_t(y) - 8);
    DrawImage(SpriteImage, corner.x, corner.y, kind * 8 + frame);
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

// The objects of the list as the pass began, in list order, in plain arrays so that the
// inner loop below walks memory, not links. An object leaves the snapshot when the pass
// reaches it; objects added during the pass are not in it, and objects taken from the list
// before the pass reaches them stay in it (held alive by it) until the pass ends. Positions
// are taken with the snapshot: an object moves only in its own update, which comes after it
// has left the snapshot.
struct Snapshot {
    std::vector<Ref<Object>> objects;
    std::vector<Entity*> entities;
    std::vector<int32_t> xs, ys;
    std::vector<uint8_t> present;
    size_t first = 0;  // entries before it have all left

    explicit Snapshot(const TList& list) {
        for (const Ref<Object>& object : list) {
            Entity* entity = static_cast<Entity*>(object.get());
            objects.push_back(object);
            entities.push_back(entity);
            xs.push_back(entity->x);
            ys.push_back(entity->y);
            present.push_back(1);
        }
    }

    // Takes the first entry still holding the entity out. The pass reaches objects in list
    // order, so this is mostly the first entry that has not left.
    void Remove(const Entity* entity) {
        for (size_t i = first; i < entities.size(); ++i) {
            if (present[i] && entities[i] == entity) {
                present[i] = 0;
                break;
            }
        }
        while (first < entities.size() && !present[first]) ++first;
    }
};

// Every object of the snapshot that overlaps u gets u as its contact and gives u its own,
// in snapshot order, so the last overlapping partner decides u's contact.
void AssignContacts(const Ref<Object>& uObject, Entity& u, const Snapshot& snapshot) {
    const int32_t ux = u.x;
    const int32_t uy = u.y;
    const int32_t reach = u.reach;
    const size_t count = snapshot.entities.size();
    Ref<Person> uAsContact;
    bool uAsContactMade = false;
    for (size_t i = snapshot.first; i < count; ++i) {
        if (!Near(ux, snapshot.xs[i], uy, snapshot.ys[i], reach)) continue;
        Entity* v = snapshot.entities[i];
        if (!snapshot.present[i] || v == &u) continue;
        if (!uAsContactMade) {
            uAsContact = AsContact(uObject, &u);
            uAsContactMade = true;
        }
        u.contact = AsContact(snapshot.objects[i], v);
        v->contact = uAsContact;
    }
}

}  // namespace

void UpdateEntities() {
    MurklerCount = 0;
    Snapshot snapshot(*Entities);
    for (const Ref<Object>& object : *Entities) {
        // Held here so that an object removing itself in its update lives until it is drawn.
        const Ref<Object> held = object;
        Entity& u = static_cast<Entity&>(*held);
        AssignContacts(held, u, snapshot);
        snapshot.Remove(&u);
        u.Update();
        if (LeftOfAndAboveFarEdges(u.x, u.y)) u.Draw();
        if (dynamic_cast<Murkler*>(&u)) ++MurklerCount;
    }
}
