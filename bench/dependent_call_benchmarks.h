// dependent_call_benchmarks.h - each chart operation as single calls that wait for one another, beside the
// minimal dependency chain of its arithmetic made the same way.
#pragma once

#include "worksheet_benchmarks.h"

#include <vector>

namespace somatrix::bench {

// Registers "<Function>_dependent" and "<Function>_chain" for each chart operation. Each call's arguments
// depend on the previous call's result (through result * 0, which the compiler may not drop), so one call
// starts only when the last has finished, as a sheet recalculates a chain of cells. Stops the program if a
// chain does not give the operation's double on every cell.
std::vector<FloorPair> RegisterDependentCallBenchmarks();

}  // namespace somatrix::bench
