// Measures both programs and prints one table: medians over repetitions, and every
// comparison as a ratio of two figures of this same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bench/figures.h"
#include "bench/median_table.h"
#include "bench/peak_memory.h"

namespace {

// These are targets in microseconds. The 31 ms period is used only to express the tick as a share
// of the time between ticks.
constexpr double kTickTargetMicros = 500;
constexpr double kTickPeriodMicros = 31000;
constexpr double kPeerRatioTarget = 2;
constexpr double kPaddleTargetMicros = 100;
// This target is in decimal megabytes; the peak is measured in MiB and converted before the
// comparison.
constexpr double kMemoryTargetMegabytes = 30;

// Returns the text after "model name: " on the first such line, because find plus 2 skips the
// colon and the space. If the file or the line is absent, it returns "unknown CPU".
std::string CpuModel() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    }
    return "unknown CPU";
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

class Table {
public:
    // The table keeps a reference to the collector, so it must not outlive it.
    explicit Table(const MedianCollector& medians) : medians_(medians) {}

    // A time row; returns the median in microseconds (negative when missing).
    double Time(const std::string& label, const std::string& name, const std::string& note = "") {
        // A negative median means the figure is missing. Otherwise the unit and precision follow
        // the size: 12345 prints as "12.3 ms", 250 as "250 us", 42.7 as "42.7 us" and 3.14159 as
        // "3.14 us".
        const double micros = medians_.Micros(name);
        if (micros < 0) {
            Row(label, "not measured", note);
        } else if (micros >= 10000) {
            Row(label, Format("%.1f ms", micros / 1000), note);
        } else {
            Row(label, Format(micros >= 100 ? "%.0f us" : micros >= 10 ? "%.1f us" : "%.2f us", micros), note);
        }
        return micros;
    }

    static void Row(const std::string& label, const std::string& value, const std::string& note) {
        // The widths 54 and 12 match the dashed rule printed under the heading.
        std::printf("%-54s %12s   %s\n", label.c_str(), value.c_str(), note.c_str());
    }

    // The format must take exactly one double; snprintf cuts any output longer than 63 characters.
    static std::string Format(const char* format, double value) {
        char text[64];
        std::snprintf(text, sizeof text, format, value);
        return text;
    }

private:
    const MedianCollector& medians_;
};

void PrintTable(const MedianCollector& medians, const ReplayCheck& replay) {
    Table table(medians);
    std::printf("\nMachine: %u cores (nproc), %s. Medians of %d repetitions.\n\n",
                std::thread::hardware_concurrency(), CpuModel().c_str(), figure::kRepetitions);
    Table::Row("Figure", "Median", "Target / comparison");
    Table::Row(std::string(54, '-'), std::string(12, '-'), std::string(40, '-'));

    table.Time("Day/night tick, level 3: world update", figure::kUpdateLevel3);
    table.Time("Day/night tick, level 3: whole tick", figure::kWholeLevel3);
    table.Time("Day/night tick, level 5: world update", figure::kUpdateLevel5);
    // The tick is read separately for the note. A missing (negative) median fails the verdict.
    const double tick = medians.Micros(figure::kWholeLevel5);
    table.Time("Day/night tick, level 5: whole tick", figure::kWholeLevel5,
               Table::Format("<= 500 us: ", tick) + Verdict(tick >= 0 && tick <= kTickTargetMicros) +
                   Table::Format(" (%.2f%% of the 31 ms between ticks)", 100 * tick / kTickPeriodMicros));

    // The 100-figure run is the base, and a ratio is printed only when both medians are positive.
    const double base = medians.Micros(figure::kContactPass + std::to_string(figure::kContactCounts[0]));
    for (int count : figure::kContactCounts) {
        const double micros = medians.Micros(figure::kContactPass + std::to_string(count));
        table.Time("Contact pass, open map, " + std::to_string(count) + " figures",
                   figure::kContactPass + std::to_string(count),
                   micros > 0 && base > 0 ? Table::Format("x%.1f the time of 100 figures", micros / base) : "");
    }

    const double ours = table.Time("Recorded tick (" + std::to_string(replay.calls) + " calls), our canvas",
                                   figure::kReplayOurs);
    const double peer = table.Time("Recorded tick, SDL2 software renderer", figure::kReplaySdl);
    // The verdict requires our time to be positive, so a missing replay figure counts as missed.
    Table::Row("  SDL2 time / our time", Table::Format("%.2fx", peer / ours),
               std::string(">= 2x: ") + Verdict(ours > 0 && peer / ours >= kPeerRatioTarget) +
                   Table::Format(" (%.1f%% of pixels alike;", 100 * replay.agreement) +
                   (replay.sameAsTick ? " the list redraws the tick's frame exactly)"
                                      : " the list DIFFERS from the tick)"));

    const double paddle = medians.Micros(figure::kPaddleFrame);
    table.Time("Paddle frame, 4 balls, 6 power-ups", figure::kPaddleFrame,
               std::string("<= 100 us: ") + Verdict(paddle >= 0 && paddle <= kPaddleTargetMicros));
    table.Time("Menu pass", figure::kMenuPass);
    table.Time("Idle pass of the game loop", figure::kIdlePass);
    table.Time("Start-up to first frame, murkorb", figure::kStartMurkorb);
    table.Time("Start-up to first frame, paddles", figure::kStartPaddles);

    for (const char* game : {"murkorb", "paddles"}) {
        const PeakMemory peak = MeasurePeakMemory(game);
        // Each game's peak is measured over a different run, and the label says which.
        const std::string run = std::string(game) == "murkorb" ? " ticks, level 5" : " frames to the winner";
        const std::string label = std::string("Peak resident memory, ") + game + ", " +
                                  std::to_string(peak.frames) + run;
        if (!peak.ok) {
            Table::Row(label, "failed", "");
            continue;
        }
        // One MiB is 1.048576 MB, so 28.7 MiB is about 30.09 MB and misses the 30 MB target.
        Table::Row(label, Table::Format("%.1f MiB", peak.megabytes),
                   std::string("<= 30 MB: ") + Verdict(peak.megabytes * 1.048576 <= kMemoryTargetMegabytes));
    }
    // The collector's errors are printed after the table, and main turns them into the exit
    // status.
    for (const std::string& error : medians.Errors()) std::printf("error: %s\n", error.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // The games find res/ and powerup.png beside the executable.
    std::filesystem::current_path(std::filesystem::read_symlink("/proc/self/exe").parent_path());
    const std::string memoryFlag = "--peak-memory=";
    // A single --peak-memory=<game> argument skips the benchmarks; the game name after the prefix
    // goes to RunForPeakMemory, whose result becomes the exit status.
    if (argc == 2 && std::string(argv[1]).rfind(memoryFlag, 0) == 0) {
        return RunForPeakMemory(std::string(argv[1]).substr(memoryFlag.size()));
    }

    // Initialize removes the flags the benchmark library knows, and any argument left over makes
    // the program exit with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterWorldBenchmarks();
    RegisterReplayBenchmarks();
    RegisterPaddleBenchmarks();
    RegisterLoopBenchmarks();
    RegisterStartupBenchmarks();

    MedianCollector medians;
    // The collector is passed in as the reporter, so it receives every repetition's result and can
    // take the medians.
    benchmark::RunSpecifiedBenchmarks(&medians);
    // CheckReplay runs after all the timings, so its recording and comparison add nothing to the
    // measured figures.
    PrintTable(medians, CheckReplay());
    benchmark::Shutdown();
    return medians.Errors().empty() ? 0 : 1;
}
