// prevalence_table.h - the lines of a prevalence table: one a group and indicator, with the estimate, its
// standard error and 95% confidence interval, and the weighted and unweighted number of children.
#pragma once

#include "design_estimates.h"
#include "prevalence_sums.h"

#include <string>
#include <vector>

namespace somatrix {

struct PrevalenceLine {
    std::string grouping;  // "all", "age", "sex", "age by sex", or a grouping column's name
    std::string group;     // "all", "12-23 months", "girls", "12-23 months, girls", a column's value
    const Indicator* indicator;
    // Shares in percent, means and standard deviations in Z; a standard deviation has no error or interval.
    Estimate estimate;
};

// Every fixed group, then each grouping column's values in the order of their text.
std::vector<PrevalenceLine> PrevalenceLines(const PrevalencePlan& plan, const PrevalenceSums& sums);

// "percent" or "Z".
const char* IndicatorUnit(const Indicator& indicator) noexcept;
const char* ReferenceName(PrevalenceReference reference) noexcept;

}  // namespace somatrix
