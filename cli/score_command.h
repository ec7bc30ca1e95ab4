// score_command.h - `somatrix score`: appends every applicable score to each row of a CSV file.
#pragma once

#include "score_options.h"

#include <cstddef>
#include <cstdio>

namespace somatrix {

// argv[0] is "score". Returns the exit status: 0 every row read, 1 some fields could not be read,
// 2 a usage or file error.
int RunScoreCommand(int argc, char** argv);

// The same, with the options read.
int RunScore(const ScoreOptions& options);

// The threads a run on input takes: --threads, or the cores the process may use; for a file, no more than
// the parts of options.partInputBytes it makes (one for a file of one part), and by default one for each
// MiB at most.
std::size_t ScoreThreads(const ScoreOptions& options, std::FILE* input);

}  // namespace somatrix
