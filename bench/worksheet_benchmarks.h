// worksheet_benchmarks.h - registers one benchmark per worksheet function and, beside it, its libm floor.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace somatrix::bench {

// Cells each benchmark iteration evaluates: enough that the sexes, charts and table rows do not repeat in
// a pattern the branch predictor could learn, few enough to stay in the core's caches.
inline constexpr std::size_t kCellsPerIteration = 4096;

// One worksheet function and the benchmark of the libm calls its cells cannot avoid.
struct FloorPair {
    std::string function;   // benchmark name: the worksheet function's name
    std::string floor;      // benchmark name of its floor; empty for a function that calls no libm
    std::string floorCalls; // "pow x1", "log10 x2.51": the calls per cell the floor makes
    std::string target;     // "1.5" as a ratio to the floor, or "a few ns"
};

// Draws the cells once and registers the benchmarks, function then floor, in worksheet order.
std::vector<FloorPair> RegisterWorksheetBenchmarks();

}  // namespace somatrix::bench
