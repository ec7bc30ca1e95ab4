// prevalence_output.h - `somatrix score --prevalence FILE --report FILE`: the design's columns found in the
// header, the plan the rows are summed by, and the table and report written after the rows.
#pragma once

#include "prevalence_sums.h"
#include "row_reader.h"
#include "row_scorer.h"
#include "score_options.h"

#include <memory>
#include <string>
#include <vector>

namespace somatrix {

struct PrevalenceSetup {
    std::unique_ptr<MissingCodes> missing;
    std::unique_ptr<PrevalencePlan> plan;
    std::vector<int> slotOfColumn;  // the reader's slots and the plan's
    std::size_t slotCount = 0;
};

// Sets up the table the options ask for; returns the usage error, empty on success (and where no table is
// asked for, with setup.plan null).
std::string PreparePrevalence(const ScoreOptions& options, const std::vector<std::string>& header,
                              const RowScorer& scorer, const RowReader& reader, DecimalMarks marks,
                              PrevalenceSetup& setup);

// Writes the table and the report; returns the error, empty on success.
std::string WritePrevalence(const ScoreOptions& options, const PrevalencePlan& plan, PrevalenceSums& sums,
                            const std::vector<std::string>& header, const std::string& inputName);

// The rows left out of the sample, for the closing summary; empty when none was.
std::string LeftOutNote(const PrevalenceSums& sums, const PrevalencePlan& plan, const std::vector<std::string>& header);

}  // namespace somatrix
