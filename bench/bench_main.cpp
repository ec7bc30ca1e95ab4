// bench_main.cpp - somatrix_bench: the worksheet functions beside their libm floors, the chart operations as
// dependent calls beside their minimal chains, the span forms beside their floors; the ratio report.
#include "batch_benchmarks.h"
#include "dependent_call_benchmarks.h"
#include "ratio_reporter.h"
#include "worksheet_benchmarks.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    using namespace somatrix::bench;
    RatioReporter reporter({
        {"One call a cell, cells independent", "libm floor", RegisterWorksheetBenchmarks()},
        {"Single dependent calls: each waits for the result of the one before", "minimal chain",
         RegisterDependentCallBenchmarks()},
        {"Span forms, rows in passes", "independent libm", RegisterBatchBenchmarks()},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
