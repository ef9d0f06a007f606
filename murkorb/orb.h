// The Murkorb and the win.
#pragma once
#include "murkorb/person.h"

class Orb : public Person {
public:
    void Update() override;
};

void DestroyOrb();
