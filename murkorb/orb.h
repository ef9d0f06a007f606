// The Murkorb and the win.
#pragma once
#include "murkorb/person.h"

// The player's figure destroys the Murkorb when it touches it with at least this many
// diamonds; with fewer, the Murkorb murks it.
constexpr int32_t kDiamondsToWin = 100;

class Orb : public Person {
public:
    void Update() override;
};

void DestroyOrb();
