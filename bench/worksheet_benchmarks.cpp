// worksheet_benchmarks.cpp - one benchmark per worksheet function on drawn sheet cells, each beside its libm
// floor: the same libm calls on the arguments those cells give them.
#include "worksheet_benchmarks.h"

#include "sheet_cells.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

namespace somatrix::bench {
namespace {

constexpr const char* kChartTarget = "1.5";
constexpr const char* kVitalRateTarget = "1.3";
constexpr const char* kFewNanoseconds = "a few ns";
constexpr const char* kNoTarget = "-";

std::string FloorCallsLabel(const LibmCalls& floor, std::size_t cells) {
    std::string kinds;
    auto add = [&kinds](std::size_t count, const char* name) {
        if (count == 0) return;
        if (!kinds.empty()) kinds += '/';
        kinds += name;
    };
    add(floor.pow.size(), "pow");
    add(floor.log.size(), "log");
    add(floor.exp.size(), "exp");
    add(floor.log10.size(), "log10");
    const std::size_t calls = floor.pow.size() + floor.log.size() + floor.exp.size() + floor.log10.size();
    char perCell[32];
    if (calls == cells) {
        std::snprintf(perCell, sizeof perCell, " x1");
    } else {
        std::snprintf(perCell, sizeof perCell, " x%.2f", static_cast<double>(calls) / static_cast<double>(cells));
    }
    return kinds + perCell;
}

// Each function draws its own cells, the same in every run.
unsigned SeedFor(std::string_view function) {
    unsigned hash = 2166136261u;  // FNV-1a
    for (char ch : function) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
    return hash;
}

void RunFloor(benchmark::State& state, const LibmCalls& floor, std::size_t cells) {
    for (auto _ : state) {
        for (const auto& [base, exponent] : floor.pow) benchmark::DoNotOptimize(std::pow(base, exponent));
        for (double x : floor.log) benchmark::DoNotOptimize(std::log(x));
        for (double x : floor.exp) benchmark::DoNotOptimize(std::exp(x));
        for (double x : floor.log10) benchmark::DoNotOptimize(std::log10(x));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(cells));
}

// The operation is called directly, as the add-in's entry point calls it, not through the function table.
template <typename Operation>
FloorPair Register(const char* function, const char* target, Operation operation) {
    auto sheet = std::make_shared<const SheetCells>(DrawSheetCells(function, kCellsPerIteration, SeedFor(function)));
    benchmark::RegisterBenchmark(function, [sheet, operation](benchmark::State& state) {
        const GrowthCalculator calculator{};
        for (auto _ : state) {
            for (const CellArguments& cell : sheet->cells) {
                benchmark::DoNotOptimize(operation(calculator, cell.data()));
            }
        }
        state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(sheet->cells.size()));
    })->Unit(benchmark::kMicrosecond);

    FloorPair pair{function, "", "", target};
    if (sheet->floor.Empty()) return pair;
    pair.floor = pair.function + "_libm";
    pair.floorCalls = FloorCallsLabel(sheet->floor, sheet->cells.size());
    benchmark::RegisterBenchmark(pair.floor.c_str(), [sheet](benchmark::State& state) {
        RunFloor(state, sheet->floor, sheet->cells.size());
    })->Unit(benchmark::kMicrosecond);
    return pair;
}

}  // namespace

std::vector<FloorPair> RegisterWorksheetBenchmarks() {
    using C = const GrowthCalculator&;
    using A = const WorksheetValue*;
    return {
        Register("PctFromZ", kFewNanoseconds, [](C c, A a) { return c.PctFromZ(a[0].number); }),
        Register("ZFromVLMS", kNoTarget,
                 [](C c, A a) { return c.ZFromVLMS(a[0].number, a[1].number, a[2].number, a[3].number); }),
        Register("VFromZLMS", kNoTarget,
                 [](C c, A a) { return c.VFromZLMS(a[0].number, a[1].number, a[2].number, a[3].number); }),
        Register("CmFromIn", kFewNanoseconds, [](C c, A a) { return c.CmFromIn(a[0].number); }),
        Register("KgFromLb", kFewNanoseconds, [](C c, A a) { return c.KgFromLb(a[0].number); }),
        Register("BmiCompute", kFewNanoseconds, [](C c, A a) { return c.BmiCompute(a[0].number, a[1].number); }),
        Register("BmiZ", kChartTarget, [](C c, A a) { return c.BmiZ(a[0].flag, a[1].number, a[2].number); }),
        Register("BmiPercentile", kChartTarget,
                 [](C c, A a) { return c.BmiPercentile(a[0].flag, a[1].number, a[2].number); }),
        Register("HtZ", kChartTarget, [](C c, A a) { return c.HtZ(a[0].flag, a[1].number, a[2].number); }),
        Register("HtPercentile", kChartTarget,
                 [](C c, A a) { return c.HtPercentile(a[0].flag, a[1].number, a[2].number); }),
        Register("LenPercentile", kChartTarget,
                 [](C c, A a) { return c.LenPercentile(a[0].flag, a[1].number, a[2].number); }),
        Register("WtPercentile", kChartTarget,
                 [](C c, A a) { return c.WtPercentile(a[0].flag, a[1].number, a[2].number); }),
        Register("OFCPercentile", kChartTarget,
                 [](C c, A a) { return c.OFCPercentile(a[0].flag, a[1].number, a[2].number); }),
        Register("BPZ", kChartTarget,
                 [](C c, A a) { return c.BPZ(a[0].flag, a[1].number, a[2].number, a[3].flag, a[4].number); }),
        Register("BPI", kChartTarget,
                 [](C c, A a) { return c.BPI(a[0].flag, a[1].number, a[2].number, a[3].number); }),
        Register("HRZ", kVitalRateTarget, [](C c, A a) { return c.HRZ(a[0].number, a[1].number); }),
        Register("RRZ", kVitalRateTarget, [](C c, A a) { return c.RRZ(a[0].number, a[1].number); }),
    };
}

}  // namespace somatrix::bench
