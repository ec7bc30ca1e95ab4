// bench_main.cpp - somatrix_bench: the worksheet functions and their libm floors, with the ratio report.
#include "ratio_reporter.h"
#include "worksheet_benchmarks.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    somatrix::bench::RatioReporter reporter(somatrix::bench::RegisterWorksheetBenchmarks());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
