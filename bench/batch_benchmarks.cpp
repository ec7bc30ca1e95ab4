// batch_benchmarks.cpp - the span forms of the chart scores over a sheet's cells, beside the same libm calls
// made independently; ScoreHeight's span form beside the four one-call operations it replaces.
#include "batch_benchmarks.h"

#include "cell_timing.h"
#include "chart_spans.h"
#include "sheet_cells.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace somatrix::bench {
namespace {

// Times the span forms of the chart scores against their floors. Registration draws a sheet of
// cells from a fixed seed, lays it out as columns, and registers two benchmarks whose names go
// back in a FloorPair, so that the report can set one beside the other. For the chart scores the
// span form is first run once and compared bit for bit with the one-call form. The drawn data
// lives in shared pointers that the registered lambdas copy, because the benchmarks run after
// registration has returned.
constexpr const char* kBatchZTarget = "1.6";
constexpr const char* kBatchPercentileTarget = "2.0";
constexpr const char* kNoTarget = "-";

// A sheet's cells as the span forms take them: one array an argument.
struct Columns {
    // The first three arrays have one entry a cell and share its index; the two pressure arrays
    // stay empty when the sheet's function takes no pressure.
    std::vector<HostBool> isMale;
    std::vector<double> ageMonths;
    std::vector<double> values;
    std::vector<double> pressures;
    std::vector<double> diastolic;
};

// A diastolic pressure for the systolic one a BP cell holds: the two are usually that far apart.
constexpr double kPulsePressureMmHg = 40.0;

// Relies on each cell starting with sex, age and measurement, in that order. A negative
// pressureArgument means that the cells hold no pressure; otherwise it is the index of the
// systolic one.
Columns ColumnsOf(const SheetCells& sheet, int pressureArgument) {
    Columns columns;
    for (const CellArguments& cell : sheet.cells) {
        columns.isMale.push_back(cell[0].flag);
        columns.ageMonths.push_back(cell[1].number);
        columns.values.push_back(cell[2].number);
        if (pressureArgument < 0) continue;
        columns.pressures.push_back(cell[pressureArgument].number);
        // The diastolic value is derived, not drawn: a systolic 110 gives 70.
        columns.diastolic.push_back(cell[pressureArgument].number - kPulsePressureMmHg);
    }
    return columns;
}

// Compares bits rather than values, so 0.0 and -0.0 count as different and a NaN matches a NaN of
// the same bits.
bool SameDouble(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

[[noreturn]] void StopOnMismatch(const std::string& function, std::size_t cell, double span, double oneCall) {
    // Seventeen significant digits tell any two different finite doubles apart, so a difference in
    // the last bit still shows.
    std::fprintf(stderr, "error: the span form of %s gives %.17g at cell %zu where one call gives %.17g\n",
                 function.c_str(), span, cell, oneCall);
    std::exit(1);
}

using SpanForm = void (*)(const ChartRows& rows, std::span<double> scores) noexcept;
using OneCall = double (GrowthCalculator::*)(HostBool, double, double) const noexcept;

// Checks the span form on the very cells that will be timed, then registers it and its floor. The
// one-call form serves only as the reference for the check; the floor beside it is the sheet's
// recorded libm calls.
FloorPair RegisterChartBatch(const char* function, SpanForm spanForm, OneCall oneCall, const char* target) {
    // The function's name selects both the kind of cells and the seed, so the dependent-call
    // benchmark of the same name draws the same sheet.
    auto sheet = std::make_shared<const SheetCells>(DrawSheetCells(function, kCellsPerIteration, SeedFor(function), kNoRejected));
    auto columns = std::make_shared<const Columns>(ColumnsOf(*sheet, -1));
    const GrowthCalculator calculator;
    std::vector<double> check(columns->values.size());
    // The output must already have one element a row, since the span form writes into it and
    // cannot grow it.
    spanForm({columns->isMale, columns->ageMonths, columns->values}, check);
    for (std::size_t i = 0; i < check.size(); ++i) {
        const double expected = (calculator.*oneCall)(columns->isMale[i], columns->ageMonths[i], columns->values[i]);
        if (!SameDouble(check[i], expected)) StopOnMismatch(function, i, check[i], expected);
    }

    FloorPair pair{std::string(function) + "_batch", std::string(function) + "_batch_libm",
                   FloorCallsLabel(sheet->floor, sheet->cells.size()), target};
    benchmark::RegisterBenchmark(pair.function.c_str(), [columns, spanForm](benchmark::State& state) {
        // Allocated once for each run of the benchmark, outside the loop, so the allocation is not
        // timed.
        std::vector<double> scores(columns->values.size());
        const ChartRows rows{columns->isMale, columns->ageMonths, columns->values};
        for (auto _ : state) {
            spanForm(rows, scores);
            // Exposing the pointer and then clobbering memory makes the compiler treat the scores
            // as read, so it cannot drop the writes between iterations.
            benchmark::DoNotOptimize(scores.data());
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(scores.size()));
    })->Unit(benchmark::kMicrosecond);
    // Captures the sheet instead of the columns, because the floor replays the libm calls stored
    // with the cells.
    benchmark::RegisterBenchmark(pair.floor.c_str(), [sheet](benchmark::State& state) {
        RunLibmFloor(state, sheet->floor, sheet->cells.size());
    })->Unit(benchmark::kMicrosecond);
    return pair;
}

// HtZ, BPZ systolic and diastolic and BPI of each BP cell: in one span call, and as four one-call operations.
FloorPair RegisterScoreHeightBatch() {
    // BPZ cells carry all the inputs needed here: height gives HtZ, and the pressure gives both
    // BPZ scores and BPI.
    constexpr const char* kCells = "BPZ";  // sex, age, height, systolic flag, pressure
    constexpr int kPressureArgument = 4;
    auto sheet = std::make_shared<const SheetCells>(DrawSheetCells(kCells, kCellsPerIteration, SeedFor(kCells), kNoRejected));
    auto columns = std::make_shared<const Columns>(ColumnsOf(*sheet, kPressureArgument));
    const std::size_t n = columns->values.size();
    FloorPair pair{"ScoreHeight_batch", "ScoreHeight_four_calls", "HtZ+2 BPZ+BPI", kNoTarget};

    benchmark::RegisterBenchmark(pair.function.c_str(), [columns, n](benchmark::State& state) {
        std::vector<double> htZ(n), bpzS(n), bpzD(n), bpi(n);
        const HeightRows rows{columns->isMale, columns->ageMonths, columns->values, columns->pressures,
                              columns->diastolic};
        for (auto _ : state) {
            // The outputs are passed in a fixed order: HtZ, systolic BPZ, diastolic BPZ, BPI.
            spans::ScoreHeight(rows, {htZ, bpzS, bpzD, bpi});
            benchmark::DoNotOptimize(bpi.data());
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(n));
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(pair.floor.c_str(), [columns, n](benchmark::State& state) {
        const GrowthCalculator c;
        const Columns& k = *columns;
        for (auto _ : state) {
            // The four calls are made cell by cell, each working from the raw arguments, whereas
            // the span form gets all the rows at once.
            for (std::size_t i = 0; i < n; ++i) {
                benchmark::DoNotOptimize(c.HtZ(k.isMale[i], k.ageMonths[i], k.values[i]));
                // The flag 1 scores the pressure as systolic; the next call passes 0 with the
                // diastolic column. BPI takes no flag and gets the systolic pressure.
                benchmark::DoNotOptimize(c.BPZ(k.isMale[i], k.ageMonths[i], k.values[i], 1, k.pressures[i]));
                benchmark::DoNotOptimize(c.BPZ(k.isMale[i], k.ageMonths[i], k.values[i], 0, k.diastolic[i]));
                benchmark::DoNotOptimize(c.BPI(k.isMale[i], k.ageMonths[i], k.values[i], k.pressures[i]));
            }
        }
        state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(n));
    })->Unit(benchmark::kMicrosecond);
    return pair;
}

}  // namespace

std::vector<FloorPair> RegisterBatchBenchmarks() {
    using G = GrowthCalculator;
    // A braced list is evaluated from left to right, so the benchmarks are registered, and later
    // listed in the report, in this order.
    return {
        RegisterChartBatch("BmiZ", spans::BmiZ, &G::BmiZ, kBatchZTarget),
        RegisterChartBatch("HtZ", spans::HtZ, &G::HtZ, kBatchZTarget),
        RegisterChartBatch("BmiPercentile", spans::BmiPercentile, &G::BmiPercentile, kBatchPercentileTarget),
        RegisterChartBatch("HtPercentile", spans::HtPercentile, &G::HtPercentile, kBatchPercentileTarget),
        RegisterChartBatch("LenPercentile", spans::LenPercentile, &G::LenPercentile, kBatchPercentileTarget),
        RegisterChartBatch("WtPercentile", spans::WtPercentile, &G::WtPercentile, kBatchPercentileTarget),
        RegisterChartBatch("OFCPercentile", spans::OFCPercentile, &G::OFCPercentile, kBatchPercentileTarget),
        RegisterScoreHeightBatch(),
    };
}

}  // namespace somatrix::bench
