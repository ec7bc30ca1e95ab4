// ratio_reporter.h - the console report, followed by each function's median time beside its libm floor's.
#pragma once

#include "worksheet_benchmarks.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace somatrix::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<FloorPair> pairs) : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // Median nanoseconds per cell of a benchmark over its repetitions; negative if it did not run.
    double MedianNanosecondsPerCell(const std::string& name) const;

    std::vector<FloorPair> pairs_;
    std::map<std::string, std::vector<double>> repetitions_;  // ns per cell, one per repetition
    std::map<std::string, double> medians_;                   // the median aggregate, when only it is reported
};

}  // namespace somatrix::bench
