// Start-up of each program's body to its first presented frame: window, pictures, map and
// first screen (the title menu; the paddle game's question).
#include <benchmark/benchmark.h>

#include "bench/figures.h"
#include "bench/paddles_reset.h"
#include "bench/quiet_backend.h"
#include "murkorb/game_loop.h"
#include "murkorb/globals.h"
#include "paddles/game.h"

namespace {

template <class Body>
void ToFirstFrame(benchmark::State& state, void (*reset)(), Body body) {
    for (auto _ : state) {
        reset();
        QuietBackend& backend = InstallQuietBackend();
        backend.stopAfterPresents = 1;
        try {
            body();
        } catch (const QuietStop&) {
        }
        if (backend.presents != 1) {
            state.SkipWithError("no frame presented");
            break;
        }
    }
}

void MurkorbStart(benchmark::State& state) { ToFirstFrame(state, ResetGame, Main); }
void PaddlesStart(benchmark::State& state) { ToFirstFrame(state, PaddlesResetGame, GameMain); }

}  // namespace

void RegisterStartupBenchmarks() {
    for (auto* benchmark : {benchmark::RegisterBenchmark(figure::kStartMurkorb, MurkorbStart),
                            benchmark::RegisterBenchmark(figure::kStartPaddles, PaddlesStart)}) {
        benchmark->MinTime(0.05)->Repetitions(figure::kRepetitions)->Unit(benchmark::kMillisecond);
    }
}
