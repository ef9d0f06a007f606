// Time: the millisecond clock, sleeping, frame timers, and ending the program.
#pragma once
#include <cstdint>
#include "platform/object.h"

// Milliseconds since the system started (a real window; tests run a virtual clock), 32 bits,
// wrapping every 2^32 ms; compare readings by their unsigned difference.
int32_t MilliClock();
void DelayMillis(int milliseconds);

class TTimer : public Object {
public:
    int periodMillis = 0;
    uint32_t startMillis = 0;  // the last tick boundary counted by WaitTimer
};
// Periodic timer; its period is 1000 / hertz whole milliseconds (cut).
Ref<TTimer> CreateTimer(double hertz);
// Waits (processing window events) until the timer has ticked since the previous wait;
// returns the number of ticks since then.
int WaitTimer(const Ref<TTimer>& timer);

// Ends the program with the exit code.
[[noreturn]] void EndProgram(int exitCode = 0);
