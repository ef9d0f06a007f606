#include "platform/clock.h"

#include <algorithm>
#include <cstdlib>

#include "platform/backends/backend.h"

int32_t MilliClock() { return static_cast<int32_t>(CurrentBackend().Millis()); }

void DelayMillis(int milliseconds) { CurrentBackend().Sleep(milliseconds); }

Ref<TTimer> CreateTimer(double hertz) {
    if (!(hertz > 0)) return nullptr;  // no period can be made from it
    auto timer = std::make_shared<TTimer>();
    // Whole milliseconds, cut; at least 1 so that the timer can tick.
    timer->periodMillis = std::max(1, static_cast<int>(1000.0 / hertz));
    timer->startMillis = CurrentBackend().Millis();
    return timer;
}

int WaitTimer(const Ref<TTimer>& timer) {
    if (!timer) return 0;
    const uint32_t period = static_cast<uint32_t>(timer->periodMillis);
    for (;;) {
        // Unsigned differences stay right across the wrap of the 32-bit clock.
        uint32_t elapsed = CurrentBackend().Millis() - timer->startMillis;
        uint32_t ticks = elapsed / period;
        if (ticks > 0) {
            // Rebase on the last tick boundary so that the difference never grows large.
            timer->startMillis += ticks * period;
            return static_cast<int>(ticks);
        }
        CurrentBackend().WaitEvents(static_cast<int>(period - elapsed));
    }
}

void EndProgram(int exitCode) {
    CurrentBackend().Exit(exitCode);
    std::abort();  // a back end's Exit never returns; the compiler cannot see that through the call
}
