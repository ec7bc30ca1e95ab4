// cell_timing.cpp - the seed of a function's cells, and the timing of the libm calls those cells cannot avoid.
#include "cell_timing.h"

#include <cmath>
#include <cstdio>

namespace somatrix::bench {

// Gives each function name a repeatable seed, and describes and times the libm calls recorded for
// its cells. The seed is a hash of the name, so the same name leads to the same draw. The label
// and the timing loop both read one LibmCalls, which holds a separate list of arguments for each
// kind of call.
unsigned SeedFor(std::string_view function) {
    unsigned hash = 2166136261u;  // FNV-1a
    // The cast keeps the hash the same whether char is signed or not; the unsigned product wraps
    // by definition.
    for (char ch : function) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
    return hash;
}

// Kinds without calls are left out and the rest joined by a slash: 150 pow and 50 log calls over
// 100 cells give "pow/log x2.00".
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
    add(floor.expm1.size(), "expm1");
    add(floor.erfc.size(), "erfc");
    const std::size_t calls = floor.pow.size() + floor.log.size() + floor.exp.size() + floor.log10.size() +
                              floor.expm1.size() + floor.erfc.size();
    char perCell[32];
    if (calls == cells) {
        std::snprintf(perCell, sizeof perCell, " x1");
    } else {
        std::snprintf(perCell, sizeof perCell, " x%.2f", static_cast<double>(calls) / static_cast<double>(cells));
    }
    return kinds + perCell;
}

// No call uses another's result, so the processor may overlap them.
void RunLibmFloor(benchmark::State& state, const LibmCalls& floor, std::size_t cells) {
    for (auto _ : state) {
        for (const auto& [base, exponent] : floor.pow) benchmark::DoNotOptimize(std::pow(base, exponent));
        for (double x : floor.log) benchmark::DoNotOptimize(std::log(x));
        for (double x : floor.exp) benchmark::DoNotOptimize(std::exp(x));
        for (double x : floor.log10) benchmark::DoNotOptimize(std::log10(x));
        for (double x : floor.expm1) benchmark::DoNotOptimize(std::expm1(x));
        for (double x : floor.erfc) benchmark::DoNotOptimize(std::erfc(x));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(cells));
}

}  // namespace somatrix::bench
