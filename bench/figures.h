// The names of the measured figures, shared by their registration and the table.
#pragma once
#include <cstddef>

namespace figure {

inline constexpr int kRepetitions = 10;

inline constexpr const char* kUpdateLevel3 = "tick/level 3/world update";
inline constexpr const char* kWholeLevel3 = "tick/level 3/whole tick";
inline constexpr const char* kUpdateLevel5 = "tick/level 5/world update";
inline constexpr const char* kWholeLevel5 = "tick/level 5/whole tick";
inline constexpr const char* kContactPass = "contact pass/figures:";  // followed by the count
inline constexpr int kContactCounts[] = {100, 200, 400, 800};
inline constexpr const char* kReplayOurs = "recorded tick/our canvas";
inline constexpr const char* kReplaySdl = "recorded tick/SDL software renderer";
inline constexpr const char* kPaddleFrame = "paddles/frame, 4 balls, 6 power-ups";
inline constexpr const char* kMenuPass = "loop/menu pass";
inline constexpr const char* kIdlePass = "loop/idle pass";
inline constexpr const char* kStartMurkorb = "start-up/murkorb";
inline constexpr const char* kStartPaddles = "start-up/paddles";

}  // namespace figure

void RegisterWorldBenchmarks();
void RegisterLoopBenchmarks();
void RegisterReplayBenchmarks();
void RegisterPaddleBenchmarks();
void RegisterStartupBenchmarks();

// The recorded tick's number of drawing calls, whether our replay draws exactly the frame
// the tick itself drew, and the share of pixels that our canvas and the peer draw alike
// (every channel within 4 of 255): shows that the list is the tick's and both draw it.
struct ReplayCheck {
    size_t calls;
    bool sameAsTick;
    double agreement;
};
ReplayCheck CheckReplay();
