// column_mapping.h - which CSV column holds each input of the scores: named by option, else found by header name.
#pragma once

#include "age_months.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace somatrix {

enum class Input { Sex, Age, Birth, Visit, Height, Length, Weight, Head, Bmi, Sbp, Dbp, Hr, Rr };
inline constexpr std::size_t kInputCount = 13;

// The option that names the column of an input, without its dashes: "sex", "age", "head".
const char* InputOptionName(Input input) noexcept;
// The header names found by default, normalised (lower case, '_' for spaces and dashes).
std::span<const std::string_view> InputAliases(Input input) noexcept;

// What the command line asks for: a header name per input, and the unit of the age column.
struct ColumnRequest {
    std::optional<std::string> column[kInputCount];
    std::optional<AgeUnit> ageUnit;
};

struct ColumnMapping {
    static constexpr int kUnmapped = -1;
    int column[kInputCount];  // index into the header, or kUnmapped
    AgeUnit ageUnit = AgeUnit::Months;

    ColumnMapping() { for (int& c : column) c = kUnmapped; }
    bool Has(Input input) const noexcept { return column[static_cast<std::size_t>(input)] != kUnmapped; }
    int Column(Input input) const noexcept { return column[static_cast<std::size_t>(input)]; }
    // Age comes from an age column or from a pair of dates.
    bool HasAge() const noexcept { return Has(Input::Age) || (Has(Input::Birth) && Has(Input::Visit)); }
};

// The header name as written, without the spaces around it or a leading byte-order mark.
std::string_view HeaderDisplayName(std::string_view name) noexcept;

// A header or option name in double quotes for a message; a control byte shows as '?', as in the
// field values a message quotes, so that no input reaches the terminal raw.
std::string QuotedName(std::string_view name);

// Lower case, spaces and dashes as '_', surrounding spaces and a leading byte-order mark removed.
std::string NormaliseHeaderName(std::string_view name);

// Maps the header. An option names its column exactly, or else case-insensitively if only one column
// matches. Without an option the header names are matched against the aliases; two columns matching
// the same input is an error. An age column is preferred to dates found by name. Returns the error
// text, empty on success.
std::string MapColumns(const std::vector<std::string>& header, const ColumnRequest& request,
                       ColumnMapping& mapping);

}  // namespace somatrix
