// ratio_reporter.cpp - the console report, followed by tables of each benchmark's median time beside that of
// the benchmark it is measured against, and their ratio.
#include "ratio_reporter.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace somatrix::bench {
namespace {

// Collects times while the benchmarks run and prints the ratio tables at the end. ReportRuns files
// each run under its function's name, the median and fastest lookups read those maps, and
// PrintTable joins the two names of each FloorPair. Times are converted from the run's own unit to
// nanoseconds and divided by kCellsPerIteration, so every benchmark in the tables must handle that
// many cells an iteration.
double NanosecondsPerCell(const benchmark::BenchmarkReporter::Run& run) {
    const double perIteration = run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    return perIteration / static_cast<double>(kCellsPerIteration);
}

// Takes its own copy to sort and needs at least one value. An even count averages the middle two:
// 1, 2, 4, 9 gives 3.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        // The bare function name carries no suffix for repetitions, so all repetitions gather
        // under the name that was registered.
        const std::string& name = run.run_name.function_name;
        if (run.run_type == Run::RT_Iteration) {
            repetitions_[name].push_back(NanosecondsPerCell(run));
        } else if (run.aggregate_name == "median") {
            // Kept for runs that report only aggregates, when no single repetition arrives here.
            medians_[name] = NanosecondsPerCell(run);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

// Prefers the median of the collected repetitions to the library's aggregate; -1 means that
// nothing was measured under this name.
double RatioReporter::MedianNanosecondsPerCell(const std::string& name) const {
    if (auto found = repetitions_.find(name); found != repetitions_.end()) return Median(found->second);
    if (auto found = medians_.find(name); found != medians_.end()) return found->second;
    return -1.0;
}

// An aggregate cannot tell the fastest repetition, so with aggregates alone this gives -1 and the
// table shows a dash.
double RatioReporter::FastestNanosecondsPerCell(const std::string& name) const {
    auto found = repetitions_.find(name);
    if (found == repetitions_.end() || found->second.empty()) return -1.0;
    return *std::min_element(found->second.begin(), found->second.end());
}

void RatioReporter::Finalize() {
    // The tables wait until here because a benchmark and its floor arrive in separate reports.
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    for (const RatioTable& table : tables_) PrintTable(table, out);
    out << "(medians over the repetitions; ratio = benchmark / the one beside it, measured in the same run;\n"
           " fastest = the ratio of the two fastest repetitions, steadier where other work shares the core)\n";
}

void RatioReporter::PrintTable(const RatioTable& table, std::ostream& out) const {
    char line[200];
    std::snprintf(line, sizeof line, "\n%s\n%-24s %10s   %-16s %10s %7s %8s  %s\n", table.title.c_str(),
                  "benchmark", "ns/cell", table.besideHeading.c_str(), "ns/cell", "ratio", "fastest", "target");
    out << line;
    for (const FloorPair& pair : table.pairs) {
        const double function = MedianNanosecondsPerCell(pair.function);
        // A benchmark that did not run, for example one left out by a filter, gets no row.
        if (function < 0) continue;
        const double floor = pair.floor.empty() ? -1.0 : MedianNanosecondsPerCell(pair.floor);
        // Also keeps a zero time from becoming the divisor.
        if (floor > 0) {
            const double fastest = FastestNanosecondsPerCell(pair.function);
            const double fastestFloor = FastestNanosecondsPerCell(pair.floor);
            char fastestRatio[16] = "-";
            if (fastest > 0 && fastestFloor > 0) {
                std::snprintf(fastestRatio, sizeof fastestRatio, "%.2f", fastest / fastestFloor);
            }
            std::snprintf(line, sizeof line, "%-24s %10.2f   %-16s %10.2f %7.2f %8s  %s\n", pair.function.c_str(),
                          function, pair.floorCalls.c_str(), floor, function / floor, fastestRatio,
                          pair.target.c_str());
        } else {
            // "none" marks a pair without a floor; a floor that is named but has no time keeps its
            // label, with dashes for the numbers.
            std::snprintf(line, sizeof line, "%-24s %10.2f   %-16s %10s %7s %8s  %s\n", pair.function.c_str(),
                          function, pair.floor.empty() ? "none" : pair.floorCalls.c_str(), "-", "-", "-",
                          pair.target.c_str());
        }
        out << line;
    }
}

}  // namespace somatrix::bench
