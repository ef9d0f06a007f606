// Game objects and the contact pass.
#pragma once
#include <cstdint>
#include "platform/object.h"

class Person;

enum EntityKind : int32_t { KindPerson = 0, KindPlayer = 1, KindMurkler = 2, KindSparkle = 3, KindOrb = 4 };

class Entity : public Object {
public:
    int32_t frame = 0;
    int32_t kind = 0;
    int32_t x = 0;
    int32_t y = 0;
    Ref<Person> contact;
    int32_t reach = 8;

    virtual void Draw();    // sprite kind * 8 + frame, centred on (x, y) through the camera
    virtual void Update() {}
};

// 1 when |x1 - x2| < reach and |y1 - y2| < reach, else 0.
int Near(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t reach);

// The contact pass: contacts, update and drawing of every object in list order;
// sets MurklerCount.
void UpdateEntities();
