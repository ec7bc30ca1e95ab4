// cell_timing.h - what the benchmarks share: the seed of a function's cells, and the timing of the libm calls
// those cells cannot avoid, made independently of one another.
#pragma once

#include "sheet_cells.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace somatrix::bench {

// Each function draws its own cells, the same in every run and in every benchmark of that function.
unsigned SeedFor(std::string_view function);

// "pow x1", "log10 x2.57": the kinds of call and the calls per cell.
std::string FloorCallsLabel(const LibmCalls& floor, std::size_t cells);

// Every call of the floor, each iteration; items are the cells.
void RunLibmFloor(benchmark::State& state, const LibmCalls& floor, std::size_t cells);

}  // namespace somatrix::bench
