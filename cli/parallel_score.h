// parallel_score.h - scoring the records after the header on several threads: the input cut into parts at
// record ends, each part scored on its own, the parts written in input order, so that the output, the
// messages and the counts are those of one thread.
#pragma once

#include "output_buffer.h"
#include "progress_line.h"
#include "row_loop.h"
#include "score_counts.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace somatrix {

struct PartPlan {
    std::size_t threads;
    std::size_t inputBytes;  // at most, in a part; a record longer than this is scored on the calling thread
};

// What was read, beyond the counts.
struct ParallelEnd {
    std::uint64_t lines = 0;  // lines read through the end of the input
    bool readFailed = false;
};

// Scores the records of input after the header: firstBytes (already read from input), then the rest of input;
// the first record starts on firstLine. Messages go to messages in the order of the rows, and the counts are
// added to counts. end.lines is left alone when there is no record. False, with nothing read or written, when
// the system gives no thread. With a prevalence table the parts' sums are merged into sums in input order.
bool ScoreInParallel(const RowSetup& setup, const PartPlan& plan, std::string_view firstBytes, std::FILE* input,
                     std::uint64_t firstLine, OutputBuffer& output, RowMessageSink& messages, ProgressLine& progress,
                     ScoreCounts& counts, ParallelEnd& end, PrevalenceSums* sums = nullptr);

}  // namespace somatrix
