// ratio_reporter.h - the console report, followed by tables of each benchmark's median time beside that of
// the benchmark it is measured against (its libm floor, its minimal chain), and their ratio.
#pragma once

#include "worksheet_benchmarks.h"

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace somatrix::bench {

// One table of the report, printed under its title.
struct RatioTable {
    std::string title;
    std::string besideHeading;  // what the second column holds: "libm floor", "minimal chain"
    std::vector<FloorPair> pairs;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<RatioTable> tables) : tables_(std::move(tables)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // Median nanoseconds per cell of a benchmark over its repetitions; negative if it did not run.
    double MedianNanosecondsPerCell(const std::string& name) const;
    // The fastest repetition's; negative if it did not run or only aggregates were reported.
    double FastestNanosecondsPerCell(const std::string& name) const;

    void PrintTable(const RatioTable& table, std::ostream& out) const;

    std::vector<RatioTable> tables_;
    std::map<std::string, std::vector<double>> repetitions_;  // ns per cell, one per repetition
    std::map<std::string, double> medians_;                   // the median aggregate, when only it is reported
};

}  // namespace somatrix::bench
