// prevalence_csv.h - the prevalence table as CSV: a header, then one line a group and indicator.
#pragma once

#include "prevalence_table.h"

#include <string>
#include <vector>

namespace somatrix {

// The CSV's header, its column names in order.
inline constexpr const char* kPrevalenceCsvHeader =
    "reference,grouping,group,indicator,description,unit,estimate,standard_error,lower,upper,weighted_n,"
    "unweighted_n,degrees_of_freedom";

// The table's text; numbers as the shortest text that reads back to them, empty where there is none.
std::string PrevalenceCsv(PrevalenceReference reference, const std::vector<PrevalenceLine>& lines);

// A number as the CSV writes it: empty for NaN.
std::string CsvNumber(double value);

}  // namespace somatrix
