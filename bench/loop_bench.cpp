// Passes of the day/night game's own loops that do not tick: the title menu, and the game
// loop waiting for the next tick (clear, clock, two key queries).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/figures.h"
#include "bench/quiet_backend.h"
#include "bench/world_setup.h"
#include "murkorb/game_loop.h"
#include "murkorb/globals.h"
#include "murkorb/menu.h"
#include "platform/platform.h"

namespace {

constexpr int kMenuPasses = 50;
constexpr int kIdlePasses = 10000;

// Runs `loop` until the back end's Escape ends it after `passes` passes, and counts the time
// per pass as the iteration's time (so the iteration count is fixed, not grown to a minimum time).
template <class Loop>
void TimePasses(benchmark::State& state, QuietBackend& backend, int passes, Loop loop) {
    for (auto _ : state) {
        backend.Rearm();
        const auto start = std::chrono::steady_clock::now();
        loop();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count() / passes);
    }
}

void MenuPasses(benchmark::State& state) {
    OpenWorld(5, 0);
    auto& backend = static_cast<QuietBackend&>(CurrentBackend());
    backend.escapeAfterPresents = kMenuPasses;
    TimePasses(state, backend, kMenuPasses, MenuLoop);
}

void IdlePasses(benchmark::State& state) {
    OpenWorld(5, 0);
    auto& backend = static_cast<QuietBackend&>(CurrentBackend());
    backend.clockStep = 0;  // the clock stands: no tick falls due
    LastTickTime = MilliClock();
    backend.escapeAfterReadings = kIdlePasses;
    TimePasses(state, backend, kIdlePasses, GameLoop);
}

}  // namespace

void RegisterLoopBenchmarks() {
    for (auto* benchmark : {benchmark::RegisterBenchmark(figure::kMenuPass, MenuPasses),
                            benchmark::RegisterBenchmark(figure::kIdlePass, IdlePasses)}) {
        benchmark->UseManualTime()->Iterations(20)->Repetitions(figure::kRepetitions)->Unit(benchmark::kMicrosecond);
    }
}
