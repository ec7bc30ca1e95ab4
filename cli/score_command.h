// score_command.h - `somatrix score`: appends every applicable score to each row of a CSV file.
#pragma once

#include "score_options.h"

namespace somatrix {

// argv[0] is "score". Returns the exit status: 0 every row read, 1 some fields could not be read,
// 2 a usage or file error.
int RunScoreCommand(int argc, char** argv);

// The same, with the options read.
int RunScore(const ScoreOptions& options);

}  // namespace somatrix
