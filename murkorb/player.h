// The player's figure.
#pragma once
#include "murkorb/person.h"

class Player : public Person {
public:
    Player();                 // kind 1, speed 2
    void Update() override;
};
