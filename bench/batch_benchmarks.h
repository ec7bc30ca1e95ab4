// batch_benchmarks.h - the span forms of the chart scores over a sheet's cells, beside the same libm calls
// made independently; ScoreHeight's span form beside the four one-call operations it replaces.
#pragma once

#include "worksheet_benchmarks.h"

#include <vector>

namespace somatrix::bench {

// Registers "<Function>_batch" with "<Function>_batch_libm" for the chart scores, and "ScoreHeight_batch"
// with "ScoreHeight_four_calls". Stops the program if a span form does not give the one-call double.
std::vector<FloorPair> RegisterBatchBenchmarks();

}  // namespace somatrix::bench
