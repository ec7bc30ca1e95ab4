// prevalence_report.h - the prevalence table as one self-contained HTML page: a table for each Z-score,
// and beside it the distribution of the Z-score in the sample by sex, drawn over the standard normal
// curve as inline SVG. The page loads nothing.
#pragma once

#include "prevalence_table.h"

#include <string>
#include <vector>

namespace somatrix {

// What the page says of the run.
struct ReportContext {
    std::string inputName;
    std::string designText;  // "weights WTMEC2YR, clusters SDMVPSU within strata SDMVSTRA"
};

std::string PrevalenceReport(const PrevalencePlan& plan, const PrevalenceSums& sums,
                             const std::vector<PrevalenceLine>& lines, const ReportContext& context);

}  // namespace somatrix
