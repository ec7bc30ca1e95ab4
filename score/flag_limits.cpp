// flag_limits.cpp - the measures --flag-limits names, found from the flag columns themselves.
#include "flag_limits.h"

#include "ascii_case.h"
#include "decimal_number.h"
#include "quoted_text.h"
#include "score_columns.h"
#include "who_score_columns.h"

#include <cmath>
#include <span>

namespace somatrix {
namespace {

// Reads limits of the form MEASURE=LOW,HIGH and finds the measure by the name of its flag column.
// Names are looked up in the score column tables themselves, so the names accepted follow those
// tables. ReadFlagLimit splits the text, resolves the name through FindFlagMeasure, checks the
// numbers and then stores the limit, while FlagColumnName goes the other way, from measure to
// name. The list of limits belongs to the caller and is changed only once the whole text has
// proved valid.
constexpr std::string_view kFlagSuffix = "biv";

bool NameMatches(std::string_view given, std::string_view column) noexcept {
    if (given.size() == column.size()) return SameIgnoringCase(given, column);
    // The column's name without its "Biv".
    if (given.size() + kFlagSuffix.size() != column.size()) return false;
    // WhoWtHt has 7 letters and WhoWtHtBiv 10, so the first 7 are compared with the given name and
    // the last 3 with the suffix. The length test above keeps both substr calls in range.
    return SameIgnoringCase(given, column.substr(0, given.size())) &&
           EqualsIgnoringCase(column.substr(given.size()), kFlagSuffix);
}

const ScoreColumn* FindFlagColumn(std::span<const ScoreColumn> columns, std::string_view name) noexcept {
    for (const ScoreColumn& column : columns) {
        if (column.IsFlag() && NameMatches(name, column.name)) return &column;
    }
    return nullptr;
}

const ScoreColumn* FlagColumnOf(std::span<const ScoreColumn> columns, BivMeasure measure) noexcept {
    for (const ScoreColumn& column : columns) {
        // IsFlag is tested first, so the chart is read only for flag columns.
        if (column.IsFlag() && column.chart->flagMeasure == measure) return &column;
    }
    return nullptr;
}

bool ReadLimit(std::string_view text, double& value) noexcept {
    return ReadDecimalNumber(text, value) == NumberFault::None && std::isfinite(value);
}

}  // namespace

bool FindFlagMeasure(std::string_view name, BivMeasure& measure) noexcept {
    // The three tables are searched in a fixed order and the first match wins. When none matches,
    // measure is left as it was.
    const ScoreColumn* column = FindFlagColumn(ScoreColumns(), name);
    if (column == nullptr) column = FindFlagColumn(WhoScoreColumns(), name);
    if (column == nullptr) column = FindFlagColumn(Who2007ScoreColumns(), name);
    if (column == nullptr) return false;
    measure = column->chart->flagMeasure;
    return true;
}

const char* FlagColumnName(BivMeasure measure) noexcept {
    const ScoreColumn* column = FlagColumnOf(ScoreColumns(), measure);
    if (column == nullptr) column = FlagColumnOf(WhoScoreColumns(), measure);
    if (column == nullptr) column = FlagColumnOf(Who2007ScoreColumns(), measure);
    // An unknown measure gives an empty string and not null, so the result can be joined to a
    // message as it is.
    return column != nullptr ? column->name : "";
}

std::string ReadFlagLimit(std::string_view text, std::vector<FlagLimit>& limits) {
    const std::string usage = "--flag-limits is MEASURE=LOW,HIGH with a flag column's name (WhoWtHtBiv or "
                              "WhoWtHt, WtBiv, ...) and two numbers, low below high, not " + Quoted(text);
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return usage;
    const std::string_view name = text.substr(0, equals);
    const std::string_view numbers = text.substr(equals + 1);
    // The first comma parts the two limits, so neither can be written with a decimal comma: -5,5
    // is low -5 and high 5.
    const std::size_t comma = numbers.find(',');
    FlagLimit limit{};
    // The name is checked before the numbers, so a text with both wrong is answered with the error
    // about the name.
    if (!FindFlagMeasure(name, limit.measure)) {
        return "--flag-limits: " + Quoted(name) + " is not a flag column (WhoLenHtBiv, WhoWtBiv, WhoWtLenBiv, "
               "WhoWtHtBiv, WhoBmiBiv, WhoOFCBiv, or the CDC's WtBiv, HtBiv, ...; its name without Biv will do)";
    }
    // The missing comma is tested first, as the substr calls after it need a real position. Equal
    // limits are refused along with reversed ones.
    if (comma == std::string_view::npos || !ReadLimit(numbers.substr(0, comma), limit.cutOffs.low) ||
        !ReadLimit(numbers.substr(comma + 1), limit.cutOffs.high) || !(limit.cutOffs.low < limit.cutOffs.high)) {
        return usage;
    }
    // Replacing in place keeps at most one entry for a measure in a list filled here: WhoWtHt=-5,5
    // followed by whowthtbiv=-6,6 leaves one entry, -6 to 6.
    for (FlagLimit& earlier : limits) {
        if (earlier.measure == limit.measure) {
            earlier = limit;
            return "";
        }
    }
    limits.push_back(limit);
    return "";
}

}  // namespace somatrix
