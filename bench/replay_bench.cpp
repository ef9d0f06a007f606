// One recorded day/night tick replayed on our canvas and on SDL2's software renderer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "bench/draw_list.h"
#include "bench/figures.h"
#include "bench/sdl_replay.h"
#include "bench/world_setup.h"
#include "platform/graphics.h"

namespace {

constexpr int kWarmTicks = 300;

// The tick recorded once, at level 5 in the warmed-up world.
const std::vector<DrawOp>& RecordedTick() {
    static const std::vector<DrawOp> ops = [] {
        OpenWorld(5, kWarmTicks);
        return RecordTick();
    }();
    return ops;
}

void ReplayOurs(benchmark::State& state) {
    const std::vector<DrawOp>& ops = RecordedTick();
    OpenWorld(5, 0);  // a fresh canvas; the images are the recorded ones
    for (auto _ : state) {
        ReplayOnCanvas(ops);
        benchmark::DoNotOptimize(CanvasPixels()[0]);
    }
}

void ReplaySdl(benchmark::State& state) {
    const std::vector<DrawOp>& ops = RecordedTick();
    SdlReplay peer(ops);
    for (auto _ : state) {
        peer.Replay(ops);
        benchmark::DoNotOptimize(peer.Pixels()[0]);
    }
}

}  // namespace

void RegisterReplayBenchmarks() {
    for (auto* benchmark : {benchmark::RegisterBenchmark(figure::kReplayOurs, ReplayOurs),
                            benchmark::RegisterBenchmark(figure::kReplaySdl, ReplaySdl)}) {
        benchmark->MinTime(0.05)->Repetitions(figure::kRepetitions)->Unit(benchmark::kMicrosecond);
    }
}

ReplayCheck CheckReplay() {
    const std::vector<DrawOp>& ops = RecordedTick();
    OpenWorld(5, kWarmTicks);  // the recorded world again, its last tick's frame on the canvas
    const size_t count = size_t(CanvasWidth()) * size_t(CanvasHeight());
    const std::vector<uint32_t> ticked(CanvasPixels(), CanvasPixels() + count);
    ReplayOnCanvas(ops);
    const uint32_t* ours = CanvasPixels();
    const bool sameAsTick = std::equal(ticked.begin(), ticked.end(), ours);

    SdlReplay peer(ops);
    peer.Replay(ops);
    const uint32_t* theirs = peer.Pixels();
    size_t close = 0;
    for (size_t i = 0; i < count; ++i) {
        int worst = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const int difference = int((ours[i] >> shift) & 0xFF) - int((theirs[i] >> shift) & 0xFF);
            worst = std::max(worst, std::abs(difference));
        }
        if (worst <= 4) ++close;
    }
    return {ops.size(), sameAsTick, double(close) / double(count)};
}
