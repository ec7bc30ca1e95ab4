// dependent_call_benchmarks.cpp - each chart operation as single calls that wait for one another, beside the
// minimal dependency chain of its arithmetic made the same way.
#include "dependent_call_benchmarks.h"

#include "cell_timing.h"
#include "minimal_chains.h"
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

// Times chart operations as chains of calls in which each call waits for the one before. Register
// draws a function's cells, checks that the operation and its minimal chain agree on them, and
// registers one benchmark for each over the same shared sheet. Both go through TimeChain with the
// same signature, so the loop and the linking cost the same on either side and the ratio reflects
// the operation itself.
constexpr const char* kDependentTarget = "1.1";

// A call gets its cell's arguments with `link` added to each number: 0 or -0 from the previous result, so
// the arguments keep their values and the call cannot start before the previous one has ended.
using Call = double (*)(const WorksheetValue* a, double link) noexcept;

// The link carries over from the last cell of one iteration to the first cell of the next, so the
// chain is not broken between iterations.
void TimeChain(benchmark::State& state, const SheetCells& sheet, Call call) {
    double link = 0.0;
    for (auto _ : state) {
        // A finite result times 0.0 is 0 or -0, and adding either leaves a nonzero argument
        // unchanged. An infinite or NaN result would make the link NaN and spoil every later call,
        // so the cells must have finite results.
        for (const CellArguments& cell : sheet.cells) link = call(cell.data(), link) * 0.0;
    }
    // Without a use of the final link the compiler could discard the whole chain as unused.
    benchmark::DoNotOptimize(link);
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(sheet.cells.size()));
}

// Passes a link of 0.0, so both sides see the cell's own arguments. The comparison is on bits: a
// chain that rounds differently in the last place stops the program, since it would no longer be
// the same arithmetic.
void RequireSameDoubles(const char* function, const SheetCells& sheet, Call operation, Call chain) {
    for (const CellArguments& cell : sheet.cells) {
        const double expected = operation(cell.data(), 0.0);
        const double actual = chain(cell.data(), 0.0);
        if (std::bit_cast<std::uint64_t>(expected) != std::bit_cast<std::uint64_t>(actual)) {
            std::fprintf(stderr, "error: the minimal chain of %s gives %.17g where the operation gives %.17g\n",
                         function, actual, expected);
            std::exit(1);
        }
    }
}

FloorPair Register(const char* function, Call operation, Call chain) {
    auto sheet = std::make_shared<const SheetCells>(DrawSheetCells(function, kCellsPerIteration, SeedFor(function), kNoRejected));
    // Done before anything is registered, so a chain that disagrees ends the program with no
    // timing of it.
    RequireSameDoubles(function, *sheet, operation, chain);
    FloorPair pair{std::string(function) + "_dependent", std::string(function) + "_chain", "minimal chain",
                   kDependentTarget};
    // Each lambda copies the shared pointer, which keeps the sheet alive until the benchmarks run.
    benchmark::RegisterBenchmark(pair.function.c_str(), [sheet, operation](benchmark::State& state) {
        TimeChain(state, *sheet, operation);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(pair.floor.c_str(), [sheet, chain](benchmark::State& state) {
        TimeChain(state, *sheet, chain);
    })->Unit(benchmark::kMicrosecond);
    return pair;
}

// At namespace scope the lambdas below can use it without capturing it; only a lambda without
// captures converts to the plain function pointer that Call is.
constexpr GrowthCalculator kCalculator{};

}  // namespace

// In each pair the first lambda is the operation and the second its minimal chain. The link is
// added to every number but not to the flags, so a call's numeric work waits for the previous
// result while the sex and the kind of pressure are known at once.
std::vector<FloorPair> RegisterDependentCallBenchmarks() {
    using A = const WorksheetValue*;
    return {
        Register(
            "BmiZ", [](A a, double d) noexcept { return kCalculator.BmiZ(a[0].flag, a[1].number + d, a[2].number + d); },
            [](A a, double d) noexcept { return MinimalBmiZ(a[0].flag, a[1].number + d, a[2].number + d); }),
        Register(
            "BmiPercentile",
            [](A a, double d) noexcept { return kCalculator.BmiPercentile(a[0].flag, a[1].number + d, a[2].number + d); },
            [](A a, double d) noexcept { return MinimalBmiPercentile(a[0].flag, a[1].number + d, a[2].number + d); }),
        Register(
            "HtZ", [](A a, double d) noexcept { return kCalculator.HtZ(a[0].flag, a[1].number + d, a[2].number + d); },
            [](A a, double d) noexcept { return MinimalHtZ(a[0].flag, a[1].number + d, a[2].number + d); }),
        Register(
            "HtPercentile",
            [](A a, double d) noexcept { return kCalculator.HtPercentile(a[0].flag, a[1].number + d, a[2].number + d); },
            [](A a, double d) noexcept { return MinimalHtPercentile(a[0].flag, a[1].number + d, a[2].number + d); }),
        Register(
            "LenPercentile",
            [](A a, double d) noexcept { return kCalculator.LenPercentile(a[0].flag, a[1].number + d, a[2].number + d); },
            [](A a, double d) noexcept { return MinimalLenPercentile(a[0].flag, a[1].number + d, a[2].number + d); }),
        Register(
            "WtPercentile",
            [](A a, double d) noexcept { return kCalculator.WtPercentile(a[0].flag, a[1].number + d, a[2].number + d); },
            [](A a, double d) noexcept { return MinimalWtPercentile(a[0].flag, a[1].number + d, a[2].number + d); }),
        Register(
            "OFCPercentile",
            [](A a, double d) noexcept { return kCalculator.OFCPercentile(a[0].flag, a[1].number + d, a[2].number + d); },
            [](A a, double d) noexcept { return MinimalOFCPercentile(a[0].flag, a[1].number + d, a[2].number + d); }),
        Register(
            "BPZ",
            [](A a, double d) noexcept {
                // A BPZ cell has the systolic flag at index 3, which moves the pressure to index
                // 4.
                return kCalculator.BPZ(a[0].flag, a[1].number + d, a[2].number + d, a[3].flag, a[4].number + d);
            },
            [](A a, double d) noexcept {
                return MinimalBPZ(a[0].flag, a[1].number + d, a[2].number + d, a[3].flag, a[4].number + d);
            }),
        Register(
            "BPI",
            [](A a, double d) noexcept {
                // BPI has no such flag, so its pressure is at index 3.
                return kCalculator.BPI(a[0].flag, a[1].number + d, a[2].number + d, a[3].number + d);
            },
            [](A a, double d) noexcept { return MinimalBPI(a[0].flag, a[1].number + d, a[2].number + d, a[3].number + d); }),
    };
}

}  // namespace somatrix::bench
