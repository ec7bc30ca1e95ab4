// worksheet_benchmarks.cpp - one benchmark per worksheet function on drawn sheet cells, each beside its libm
// floor: the same libm calls on the arguments those cells give them.
#include "worksheet_benchmarks.h"

#include "cell_timing.h"
#include "sheet_cells.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

namespace somatrix::bench {
namespace {

constexpr const char* kFewNanoseconds = "a few ns";
constexpr const char* kNoTarget = "-";

// What each function's ratio to its floor is aimed at; a function not named here has no target. Independent
// single calls of the chart operations have none: one call cannot overlap the pow it waits for, and the
// dependent-call and span-form tables hold their targets.
struct Target {
    std::string_view function;
    const char* target;
};
constexpr Target kTargets[] = {
    {"PctFromZ", kFewNanoseconds},
    {"CmFromIn", kFewNanoseconds},
    {"KgFromLb", kFewNanoseconds},
    {"BmiCompute", kFewNanoseconds},
};

const char* TargetOf(std::string_view function) {
    for (const Target& entry : kTargets) {
        if (entry.function == function) return entry.target;
    }
    return kNoTarget;
}

// The operation is called through its row of the function table, as the add-in's entry point calls it.
FloorPair Register(const WorksheetFunction& function) {
    const char* name = function.name;
    auto sheet = std::make_shared<const SheetCells>(DrawSheetCells(name, kCellsPerIteration, SeedFor(name), kSheetRejectedShare));
    benchmark::RegisterBenchmark(name, [sheet, &function](benchmark::State& state) {
        const GrowthCalculator calculator{};
        for (auto _ : state) {
            for (const CellArguments& cell : sheet->cells) {
                benchmark::DoNotOptimize(function.invoke(calculator, cell.data()));
            }
        }
        state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(sheet->cells.size()));
    })->Unit(benchmark::kMicrosecond);

    FloorPair pair{name, "", "", TargetOf(name)};
    if (sheet->floor.Empty()) return pair;
    pair.floor = pair.function + "_libm";
    pair.floorCalls = FloorCallsLabel(sheet->floor, sheet->cells.size());
    benchmark::RegisterBenchmark(pair.floor.c_str(), [sheet](benchmark::State& state) {
        RunLibmFloor(state, sheet->floor, sheet->cells.size());
    })->Unit(benchmark::kMicrosecond);
    return pair;
}

}  // namespace

// One benchmark for every row of the function table, in its order.
std::vector<FloorPair> RegisterWorksheetBenchmarks() {
    std::vector<FloorPair> pairs;
    for (const WorksheetFunction& function : WorksheetFunctionTable) pairs.push_back(Register(function));
    return pairs;
}

}  // namespace somatrix::bench
