// Peak resident memory of long runs, each in a fresh process (this program started again
// with --peak-memory=<game>), so that nothing of the measuring program counts.
#pragma once
#include <string>

struct PeakMemory {
    bool ok = false;
    double megabytes = 0;  // peak resident set, MiB
    int frames = 0;        // frames the run presented
};

// In the parent: runs the child for the game ("murkorb" or "paddles") and waits for it.
PeakMemory MeasurePeakMemory(const std::string& game);

// In the child: the run itself; prints the presented frames and returns the exit code.
int RunForPeakMemory(const std::string& game);

inline constexpr int kMemoryRunFrames = 10000;
