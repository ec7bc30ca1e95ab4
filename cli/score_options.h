// score_options.h - the command line of `somatrix score`.
#pragma once

#include "column_mapping.h"
#include "date_text.h"
#include "field_values.h"
#include "flag_limits.h"
#include "who_score_columns.h"

#include <cstddef>
#include <string>
#include <vector>

namespace somatrix {

// The most threads --threads takes.
inline constexpr std::size_t kMaxScoreThreads = 256;

struct ScoreOptions {
    std::string inputPath;   // empty or "-": standard input
    std::string outputPath;  // empty or "-": standard output
    ColumnRequest columns;
    GrowthReference reference = GrowthReference::Cdc;  // --reference
    char delimiter = 0;      // 0: found from the header line
    char decimalMark = 0;    // 0: found from the rows
    MissingCodes missingCodes;  // --na, beside the usual ones
    DateFormat dateFormat = DateFormat::Unset;  // --date-format
    std::string logPath;  // --log: every message about a row goes there too
    // --scores: score column names and families (cdc, who, bp, flags...); empty: every score that applies.
    std::vector<std::string> scores;
    // --keep or --drop: the input columns written, or not written, by name or '#N'; empty: all of them.
    std::vector<std::string> keepColumns;
    std::vector<std::string> dropColumns;
    PositionCodes positionCodes;             // --position-codes LYING,STANDING
    std::vector<FlagLimit> flagLimits;       // --flag-limits MEASURE=LOW,HIGH, one a measure
    bool keepSentinels = false;
    bool extrapolate = false;
    bool exact = false;
    bool replace = false;
    bool showColumns = false;
    std::size_t threads = 0;  // 0: the cores the process may use, no more than the input's size gives work for
    // The input a part of a parallel run holds at most; smaller in tests, so that small files make many parts.
    std::size_t partInputBytes = 256 * 1024;
    bool help = false;
};

// Reads argv[1..argc) (argv[0] is "score"). Returns the usage error, empty on success.
std::string ParseScoreOptions(int argc, char** argv, ScoreOptions& options);

}  // namespace somatrix
