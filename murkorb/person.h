// Persons and Murklers: the walking figures the player does not steer.
#pragma once
#include "murkorb/entity.h"

class Person : public Entity {
public:
    Person();                 // speed = PersonSpeed
    int32_t dir = 0;          // 0 none, 1..8 clockwise from up
    int32_t diamonds = 0;
    int32_t steerTimer = 0;
    int32_t speed = 0;

    void Update() override;
};

class Murkler : public Person {
public:
    Murkler();                // kind 2, speed = MurklerSpeed
    void Draw() override;     // fades with the daylight
};

// A random direction for the contact rules: Rnd(1, 8) truncated, 1 to 7.
int32_t RandomDirection();
