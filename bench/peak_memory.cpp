#include "bench/peak_memory.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "bench/paddles_reset.h"
#include "bench/quiet_backend.h"
#include "murkorb/game_loop.h"
#include "paddles/game.h"
#include "platform/input.h"

int RunForPeakMemory(const std::string& game) {
    QuietBackend& backend = InstallQuietBackend();
    void (*body)() = nullptr;
    if (game == "murkorb") {
        // The title menu takes level 5 and Enter; every pass of the game loop then ticks.
        backend.hitKeyAtStart = Key::Digit(5);
        backend.holdKeyAtStart = Key::Enter;
        backend.clockStep = 31;
        backend.stopAfterPresents = kMemoryRunFrames;
        body = Main;
    } else if (game == "paddles") {
        // The computer plays the left paddle; the run ends at the winner screen or the limit.
        backend.typeOnWait = '1';  // the main-row 1 key, typing a 1
        backend.stopAfterPresents = kMemoryRunFrames;
        body = GameMain;
    } else {
        return 2;
    }
    try {
        body();
    } catch (const QuietStop&) {
    }
    std::printf("%d\n", backend.presents);
    return 0;
}

PeakMemory MeasurePeakMemory(const std::string& game) {
    PeakMemory result;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return result;
    const pid_t child = fork();
    if (child < 0) return result;
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        const std::string argument = "--peak-memory=" + game;
        execl("/proc/self/exe", "benchmarks", argument.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    FILE* output = fdopen(pipeEnds[0], "r");
    const bool framesRead = output && std::fscanf(output, "%d", &result.frames) == 1;
    if (output) std::fclose(output);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return result;
    result.ok = framesRead && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.megabytes = double(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    return result;
}
