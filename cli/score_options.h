// score_options.h - the command line of `somatrix score`.
#pragma once

#include "column_mapping.h"

#include <string>

namespace somatrix {

struct ScoreOptions {
    std::string inputPath;   // empty or "-": standard input
    std::string outputPath;  // empty or "-": standard output
    ColumnRequest columns;
    bool keepSentinels = false;
    bool showColumns = false;
    bool help = false;
};

// Reads argv[1..argc) (argv[0] is "score"). Returns the usage error, empty on success.
std::string ParseScoreOptions(int argc, char** argv, ScoreOptions& options);

}  // namespace somatrix
