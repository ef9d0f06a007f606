// The day/night tick: the world's update alone and the whole tick with its drawing, and the
// contact pass against the number of figures.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/figures.h"
#include "bench/world_setup.h"
#include "murkorb/day_clock.h"
#include "murkorb/entity.h"
#include "platform/backends/backend.h"

namespace {

constexpr int kWarmTicks = 300;    // the figures spread out, the sun is up (day clock at 60 degrees)
constexpr int kMeasuredTicks = 100;

// Every repetition measures the same ticks of the same world.
void WorldUpdate(benchmark::State& state, int level) {
    OpenWorld(level, kWarmTicks);
    ResetGraphics();  // no canvas: the contact pass's drawing calls return at once
    for (auto _ : state) {
        AdvanceDayClock();
        UpdateEntities();
    }
}

void WholeTick(benchmark::State& state, int level) {
    OpenWorld(level, kWarmTicks);
    for (auto _ : state) ClearAndTick();
}

void ContactPass(benchmark::State& state, int persons) {
    OpenTestWorld(persons);
    ResetGraphics();
    for (auto _ : state) UpdateEntities();
}

void Fixed(benchmark::internal::Benchmark* benchmark, int iterations) {
    benchmark->Iterations(iterations)->Repetitions(figure::kRepetitions)->Unit(benchmark::kMicrosecond);
}

}  // namespace

void RegisterWorldBenchmarks() {
    Fixed(benchmark::RegisterBenchmark(figure::kUpdateLevel3, WorldUpdate, 3), kMeasuredTicks);
    Fixed(benchmark::RegisterBenchmark(figure::kWholeLevel3, WholeTick, 3), kMeasuredTicks);
    Fixed(benchmark::RegisterBenchmark(figure::kUpdateLevel5, WorldUpdate, 5), kMeasuredTicks);
    Fixed(benchmark::RegisterBenchmark(figure::kWholeLevel5, WholeTick, 5), kMeasuredTicks);
    for (int persons : figure::kContactCounts) {
        const std::string name = figure::kContactPass + std::to_string(persons);
        Fixed(benchmark::RegisterBenchmark(name.c_str(), ContactPass, persons), 50);
    }
}
