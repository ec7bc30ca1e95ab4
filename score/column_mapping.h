// column_mapping.h - which CSV column holds each input of the scores, and in which unit: named by
// option, else found by header name.
#pragma once

#include "age_months.h"
#include "measure_units.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace somatrix {

// AgeFallback is a second age column (--age-fallback), read where a row's age field is empty. Position: how
// the length or height was measured, lying or standing; Oedema: bilateral pitting oedema.
// Gestation: the gestational age at birth, for corrected ages and the INTERGROWTH-21st scores. Arm is the
// mid-upper arm circumference, Triceps and Subscapular the skinfolds, Father and Mother the parents' heights.
enum class Input {
    Sex, Age, Birth, Visit, Height, Length, Weight, Head, Bmi, Sbp, Dbp, Hr, Rr, AgeFallback, Position, Oedema, Gestation,
    Arm, Triceps, Subscapular, Father, Mother,
};
inline constexpr std::size_t kInputCount = 22;

// How a height column is scored: by the CDC's rule (recumbent length under 24 months, stature from
// 24 months), or as one of the two for every row.
enum class HeightConvention { ByAge, Length, Stature };
inline constexpr double kStatureFromMonths = 24.0;

// The option that names the column of an input, without its dashes: "sex", "age", "head".
const char* InputOptionName(Input input) noexcept;
// What an input that has no choice of unit is read as ("mmHg"), or "".
const char* InputFixedUnit(Input input) noexcept;
// The header names found by default, normalised (see NormaliseHeaderName). Each of a measurement's may
// also carry a unit: height_in, weight_lb.
std::span<const std::string_view> InputAliases(Input input) noexcept;
// How an age column's name gives its unit, for the help: "age_months, agemos, ...".
std::string AgeNamesText();
// What the input is measured in: length, weight, or neither.
UnitKind InputUnitKind(Input input) noexcept;

// What the command line asks for: a header name or '#position' per input, and units.
struct ColumnRequest {
    std::optional<std::string> column[kInputCount];
    std::optional<AgeUnit> ageUnit;
    // --age-completed (true) or --age-exact (false); unset: completed for the NHANES month columns only.
    std::optional<bool> ageCompleted;
    const MeasureUnit* unit[kInputCount] = {};  // --height-unit and the like; null: from the name, else cm or kg
    HeightConvention heightConvention = HeightConvention::ByAge;
    // The position is the WHO's convention: read only with the WHO's charts (--reference who or cdc-who).
    bool readPosition = false;
    // The gestational age at birth: in days (--gestation-unit days), in weeks, or as the column's name says
    // (ga_days, gestation_days: days; any other: weeks, "34+2" or decimal weeks).
    std::optional<bool> gestationInDays;
    // Corrected age (--no-correction, --correct-until MONTHS).
    bool correctAge = true;
    double correctUntilMonths = 24.0;
};

struct ColumnMapping {
    static constexpr int kUnmapped = -1;
    int column[kInputCount];  // index into the header, or kUnmapped
    AgeUnit ageUnit = AgeUnit::Months;
    // Whether the age column holds completed counts (an NHANES month, 11 for 11.0 to 11.99...), each scored at
    // its middle: + 0.5 of its unit.
    bool ageCompleted = false;
    AgeUnit fallbackUnit = AgeUnit::Months;  // of the AgeFallback column
    bool fallbackCompleted = false;
    // Where several columns could be the age: which was taken and why, for --columns and a note.
    std::string ageChoice;
    const MeasureUnit* unit[kInputCount] = {};  // of each measurement mapped
    HeightConvention heightConvention = HeightConvention::ByAge;
    bool gestationInDays = false;
    bool correctAge = true;
    double correctUntilMonths = 24.0;
    // For an input without a column: a column whose name looks like one of its own but was not taken
    // ("age_m", "BMI (percentile)"), to be pointed out; else kUnmapped.
    int lookalike[kInputCount];

    ColumnMapping() {
        for (int& c : column) c = kUnmapped;
        for (int& c : lookalike) c = kUnmapped;
    }
    bool Has(Input input) const noexcept { return column[static_cast<std::size_t>(input)] != kUnmapped; }
    int Column(Input input) const noexcept { return column[static_cast<std::size_t>(input)]; }
    const MeasureUnit* Unit(Input input) const noexcept { return unit[static_cast<std::size_t>(input)]; }
    // Age comes from an age column or from a pair of dates.
    bool HasAge() const noexcept { return Has(Input::Age) || HasDates(); }
    bool HasDates() const noexcept { return Has(Input::Birth) && Has(Input::Visit); }
};

// The header name as written, without the spaces around it or a leading byte-order mark.
std::string_view HeaderDisplayName(std::string_view name) noexcept;

// Lower case; spaces, dashes, dots, commas, slashes and brackets as one '_' and none at the ends; a leading byte-order
// mark removed: "Age (months)" is "age_months".
std::string NormaliseHeaderName(std::string_view name);

// Maps the header. An option names its column exactly, or else case-insensitively if only one column
// matches, or by its 1-based position as '#3'. Without an option the header names are matched against
// the aliases; two columns matching the same input is an error, except for the age: of several age
// columns whose names give their units the finest is taken (days, weeks, months, years), at the
// examination (RIDEXAGM) before the screening (RIDAGEMN), and ageChoice says so. An age column is read
// first, and a pair of dates where its field is empty; an age column whose name gives no unit needs
// --age-unit. A unit in a measurement's header that is not the --*-unit given is an error. Returns
// the error text, empty on success.
std::string MapColumns(const std::vector<std::string>& header, const ColumnRequest& request,
                       ColumnMapping& mapping);

// A column other than the inputs' (a child's id, a name) as an option names it, by the rules above: option is
// the option's text for messages ("--id"). kUnmapped and the error if none or several.
int FindColumn(const std::vector<std::string>& header, const std::string& option, const std::string& name,
               std::string& error);
// The one column whose normalised name is one of the aliases; kUnmapped if none, and an error if several.
int FindColumnByAlias(const std::vector<std::string>& header, std::span<const std::string_view> aliases,
                      const std::string& option, std::string& error);

}  // namespace somatrix
