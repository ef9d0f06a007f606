/*
 * A benchmark reporter that keeps each function's median real time per iteration, in microseconds,
 * and the error messages of failed runs.
 */
#include "bench/median_table.h"

#include <iostream>

bool MedianCollector::ReportContext(const Context&) {
    std::cerr << "benchmarks: measuring (about a minute)...\n";
    return true;
}

void MedianCollector::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const std::string& name = run.run_name.function_name;
        if (run.error_occurred) {
            errors_.push_back(name + ": " + run.error_message);
            continue;
        }
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
        // Real time comes in the run's unit, and dividing by its multiplier gives seconds: 2500 ns
        // becomes 2500 / 1e9 * 1e6 = 2.5.
        micros_[name] = run.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
}

double MedianCollector::Micros(const std::string& name) const {
    const auto found = micros_.find(name);
    return found == micros_.end() ? -1.0 : found->second;
}
