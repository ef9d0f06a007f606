// Collects the medians of the benchmark runs, to be printed as one table at the end.
#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class MedianCollector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

    // The median time per iteration in microseconds; negative when it was not measured.
    double Micros(const std::string& name) const;
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    std::map<std::string, double> micros_;
    std::vector<std::string> errors_;
};
