// Persons and Murklers: the walking figures the player does not steer.
#pragma once
#include <memory>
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

// Puts the replacement in the figure's place: it takes the figure's position and direction,
// the figure leaves Entities and the replacement is appended at the end. The figure's own
// update, if it is running, goes on.
void ReplaceFigure(Person& figure, const Ref<Person>& replacement);

// The same with a new figure of class T, which it returns.
template <class T>
Ref<T> ReplaceFigure(Person& figure) {
    Ref<T> replacement = std::make_shared<T>();
    ReplaceFigure(figure, replacement);
    return replacement;
}
