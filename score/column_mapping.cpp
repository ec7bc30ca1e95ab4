// column_mapping.cpp - finding the columns of the score inputs in the header, and their units.
#include "column_mapping.h"

#include "ascii_case.h"
#include "plain_text.h"
#include "quoted_text.h"

#include <charconv>

namespace somatrix {
namespace {

constexpr std::string_view kSexAliases[] = {"sex", "gender", "riagendr"};
// An age column: "age" alone, which needs --age-unit, NHANES's two, or "age" with a unit (AgeUnitFromName).
constexpr std::string_view kAgeAliases[] = {"age", "ridagemn", "ridageyr"};
constexpr std::string_view kBirthAliases[] = {"birth", "dob", "birth_date", "birthdate", "date_of_birth"};
constexpr std::string_view kVisitAliases[] = {"visit", "date", "visit_date", "exam_date"};
constexpr std::string_view kHeightAliases[] = {"height", "stature", "ht", "bmxht"};
constexpr std::string_view kLengthAliases[] = {"length", "recumbent_length", "bmxrecum"};
constexpr std::string_view kWeightAliases[] = {"weight", "wt", "bmxwt"};
constexpr std::string_view kHeadAliases[] = {"head", "hc", "ofc", "headcir", "head_circumference", "bmxhead"};
constexpr std::string_view kBmiAliases[] = {"bmi", "bmxbmi"};
constexpr std::string_view kSbpAliases[] = {"sbp", "systolic", "systolic_bp"};
constexpr std::string_view kDbpAliases[] = {"dbp", "diastolic", "diastolic_bp"};
constexpr std::string_view kHrAliases[] = {"hr", "heart_rate", "pulse"};
constexpr std::string_view kRrAliases[] = {"rr", "resp_rate", "respiratory_rate"};

// The one unit of an input that has no choice of unit, as a header may write it after the name
// ("BMI (kg/m2)", "sbp_mmHg"), normalised. Nothing is converted: these are the functions' own units.
constexpr std::string_view kBmiUnitNames[] = {"kg_m2", "kg_m_2", "kg_m\xC2\xB2"};
constexpr std::string_view kPressureUnitNames[] = {"mmhg", "mm_hg"};
constexpr std::string_view kHeartRateUnitNames[] = {"bpm", "min", "per_min", "beats_min", "beats_per_min",
                                                    "beats_per_minute"};
constexpr std::string_view kRespiratoryRateUnitNames[] = {"bpm", "min", "per_min", "breaths_min",
                                                          "breaths_per_min", "breaths_per_minute"};

struct InputEntry {
    const char* option;
    std::span<const std::string_view> aliases;
    UnitKind unitKind;
    const char* fixedUnit;  // what an input without a choice of unit is read as, or ""
    std::span<const std::string_view> fixedUnitNames = {};
};

// In the order of Input.
constexpr InputEntry kInputs[kInputCount] = {
    {"sex", kSexAliases, UnitKind::None, ""},
    {"age", kAgeAliases, UnitKind::None, ""},
    {"birth", kBirthAliases, UnitKind::None, "YYYY-MM-DD"},
    {"visit", kVisitAliases, UnitKind::None, "YYYY-MM-DD"},
    {"height", kHeightAliases, UnitKind::Length, ""},
    {"length", kLengthAliases, UnitKind::Length, ""},
    {"weight", kWeightAliases, UnitKind::Weight, ""},
    {"head", kHeadAliases, UnitKind::Length, ""},
    {"bmi", kBmiAliases, UnitKind::None, "kg/m2", kBmiUnitNames},
    {"sbp", kSbpAliases, UnitKind::None, "mmHg", kPressureUnitNames},
    {"dbp", kDbpAliases, UnitKind::None, "mmHg", kPressureUnitNames},
    {"hr", kHrAliases, UnitKind::None, "beats per minute", kHeartRateUnitNames},
    {"rr", kRrAliases, UnitKind::None, "breaths per minute", kRespiratoryRateUnitNames},
};

// The unit an age column's name gives: "age", "age_", "agein" or "age_in_" and one of these.
constexpr std::string_view kAgeNamePrefixes[] = {"age", "age_", "agein", "age_in_"};
struct AgeUnitName {
    std::string_view suffix;  // after "age", "age_" or "agein"
    AgeUnit unit;
};
constexpr AgeUnitName kAgeUnitSuffixes[] = {
    {"months", AgeUnit::Months}, {"month", AgeUnit::Months}, {"mos", AgeUnit::Months}, {"mo", AgeUnit::Months},
    {"mths", AgeUnit::Months},   {"mth", AgeUnit::Months},   {"days", AgeUnit::Days},  {"day", AgeUnit::Days},
    {"weeks", AgeUnit::Weeks},   {"wks", AgeUnit::Weeks},    {"wk", AgeUnit::Weeks},   {"years", AgeUnit::Years},
    {"yrs", AgeUnit::Years},     {"yr", AgeUnit::Years},     {"y", AgeUnit::Years},
};

std::size_t Index(Input input) noexcept { return static_cast<std::size_t>(input); }

// Appended rather than "#" + to_string(...), which GCC 12 misreads as an overlapping copy (-Wrestrict).
std::string Position(std::size_t column) {
    std::string position = "#";
    position += std::to_string(column + 1);
    return position;
}

std::string ColumnLabel(const std::vector<std::string>& header, std::size_t column) {
    return Position(column) + " " + Quoted(HeaderDisplayName(header[column]));
}

// The position a '#3' names, from 0; false when text is not '#' and digits.
bool ReadPosition(std::string_view text, std::size_t& column) {
    if (text.size() < 2 || text[0] != '#') return false;
    unsigned long position = 0;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), position);
    if (error != std::errc{} || end != text.data() + text.size() || position == 0) {
        column = static_cast<std::size_t>(-1);
        return true;
    }
    column = static_cast<std::size_t>(position - 1);
    return true;
}

// The column an option names; kUnmapped and an error if none or several.
int FindNamedColumn(const std::vector<std::string>& header, const std::vector<std::string>& normalised,
                    Input input, const std::string& name, std::string& error) {
    const std::string option = std::string("--") + kInputs[Index(input)].option;
    std::size_t position = 0;
    if (ReadPosition(TrimSpaces(name), position)) {
        if (position < header.size()) return static_cast<int>(position);
        error = option + " " + Quoted(name) + ": the header has " + std::to_string(header.size()) +
                " columns, numbered from #1";
        return ColumnMapping::kUnmapped;
    }
    std::vector<std::size_t> found;
    for (std::size_t c = 0; c < header.size(); ++c) {
        if (HeaderDisplayName(header[c]) == TrimSpaces(name)) found.push_back(c);
    }
    if (found.empty()) {
        const std::string wanted = NormaliseHeaderName(name);
        for (std::size_t c = 0; c < header.size(); ++c) {
            if (normalised[c] == wanted) found.push_back(c);
        }
    }
    if (found.size() == 1) return static_cast<int>(found[0]);
    if (found.empty()) {
        error = "no column named " + Quoted(name);
    } else {
        error = "columns " + Position(found[0]) + " and " + Position(found[1]) + " are both named " + Quoted(name) +
                ": name one by its position, as " + option + " '" + Position(found[0]) + "'";
    }
    return ColumnMapping::kUnmapped;
}

// The unit an age column's normalised name gives: age_months, agemos, ageinyears, RIDAGEMN.
bool AgeUnitFromName(std::string_view name, AgeUnit& unit) noexcept {
    if (name == "ridagemn") {
        unit = AgeUnit::Months;
        return true;
    }
    if (name == "ridageyr") {
        unit = AgeUnit::Years;
        return true;
    }
    for (std::string_view prefix : kAgeNamePrefixes) {
        if (!name.starts_with(prefix)) continue;
        const std::string_view suffix = name.substr(prefix.size());
        for (const AgeUnitName& entry : kAgeUnitSuffixes) {
            if (suffix == entry.suffix) {
                unit = entry.unit;
                return true;
            }
        }
    }
    return false;
}

// Whether a normalised header name is the alias, alone or followed by a unit of the input: one it
// can be converted from ("height_in"), or its one fixed unit ("sbp_mmhg").
bool MatchesAlias(std::string_view name, std::string_view alias, const InputEntry& entry) {
    if (name == alias) return true;
    if (!name.starts_with(alias) || name.size() < alias.size() + 2 || name[alias.size()] != '_') return false;
    const std::string_view unit = name.substr(alias.size() + 1);
    if (entry.unitKind != UnitKind::None) return FindUnit(entry.unitKind, unit) != nullptr;
    for (std::string_view fixed : entry.fixedUnitNames) {
        if (unit == fixed) return true;
    }
    return false;
}

// The column whose header is one of the input's aliases; an error if several are.
int FindAliasColumn(const std::vector<std::string>& header, const std::vector<std::string>& normalised,
                    Input input, std::string& error) {
    const InputEntry& entry = kInputs[Index(input)];
    int found = ColumnMapping::kUnmapped;
    for (std::size_t c = 0; c < header.size(); ++c) {
        AgeUnit ageUnit{};
        const bool ageWithUnit = input == Input::Age && AgeUnitFromName(normalised[c], ageUnit);
        for (std::string_view alias : entry.aliases) {
            if (!ageWithUnit && !MatchesAlias(normalised[c], alias, entry)) continue;
            if (found != ColumnMapping::kUnmapped) {
                error = "columns " + ColumnLabel(header, static_cast<std::size_t>(found)) + " and " +
                        ColumnLabel(header, c) + " could both be the " + entry.option + " column: choose one with --" +
                        entry.option + " '" + Position(static_cast<std::size_t>(found)) + "'";
                return ColumnMapping::kUnmapped;
            }
            found = static_cast<int>(c);
            break;
        }
    }
    return found;
}

// Whether a column no input took looks like one of input's: "age_m" for an age, "BMI (percentile)" or
// "SBP (seated)" for a bmi or a pressure.
bool LooksLike(std::string_view name, Input input) noexcept {
    if (input == Input::Age) return name.starts_with("age");
    for (std::string_view alias : kInputs[Index(input)].aliases) {
        if (name.size() > alias.size() && name.starts_with(alias) && name[alias.size()] == '_') return true;
    }
    return false;
}

// For each input without a column, the first column that looks like it and feeds no other input.
void NoteLookalikes(const std::vector<std::string>& normalised, ColumnMapping& mapping) {
    std::vector<bool> used(normalised.size(), false);
    for (int column : mapping.column) {
        if (column != ColumnMapping::kUnmapped) used[static_cast<std::size_t>(column)] = true;
    }
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const Input input = static_cast<Input>(i);
        const bool isDate = input == Input::Birth || input == Input::Visit;
        if (isDate || mapping.Has(input) || (input == Input::Age && mapping.HasAge())) continue;
        for (std::size_t c = 0; c < normalised.size(); ++c) {
            if (!used[c] && LooksLike(normalised[c], input)) {
                mapping.lookalike[i] = static_cast<int>(c);
                break;
            }
        }
    }
}

// The unit of a measurement column: the option's, else the one its name carries, else cm or kg.
const MeasureUnit* MeasurementUnit(Input input, std::string_view normalisedName, const ColumnRequest& request) {
    const InputEntry& entry = kInputs[Index(input)];
    if (request.unit[Index(input)] != nullptr) return request.unit[Index(input)];
    const std::size_t underscore = normalisedName.rfind('_');
    if (underscore != std::string_view::npos) {
        if (const MeasureUnit* unit = FindUnit(entry.unitKind, normalisedName.substr(underscore + 1))) return unit;
    }
    return &UnitsOf(entry.unitKind).front();
}

}  // namespace

const char* InputOptionName(Input input) noexcept { return kInputs[Index(input)].option; }

const char* InputFixedUnit(Input input) noexcept { return kInputs[Index(input)].fixedUnit; }

std::span<const std::string_view> InputAliases(Input input) noexcept { return kInputs[Index(input)].aliases; }

std::string AgeNamesText() {
    std::string text = "age alone (then --age-unit); ridagemn (months), ridageyr (years); or ";
    for (std::size_t i = 0; i < std::size(kAgeNamePrefixes); ++i) {
        text += std::string(i == 0 ? "" : i + 1 == std::size(kAgeNamePrefixes) ? " or " : ", ") +
                std::string(kAgeNamePrefixes[i]);
    }
    text += " and a unit: ";
    for (std::size_t i = 0; i < std::size(kAgeUnitSuffixes); ++i) {
        text += std::string(i == 0 ? "" : ", ") + std::string(kAgeUnitSuffixes[i].suffix);
    }
    return text + " (age_months, agemos, AgeInDays, age_y, Age (years))";
}

UnitKind InputUnitKind(Input input) noexcept { return kInputs[Index(input)].unitKind; }

std::string_view HeaderDisplayName(std::string_view name) noexcept {
    return TrimSpaces(WithoutByteOrderMark(name));
}

std::string NormaliseHeaderName(std::string_view name) {
    std::string normalised;
    for (char ch : HeaderDisplayName(name)) {
        const bool separator = ch == ' ' || ch == '\t' || ch == '-' || ch == '_' || ch == '.' || ch == '(' ||
                               ch == ')' || ch == '[' || ch == ']' || ch == '/';
        if (!separator) {
            normalised.push_back(AsciiLower(ch));
        } else if (!normalised.empty() && normalised.back() != '_') {
            normalised.push_back('_');
        }
    }
    if (!normalised.empty() && normalised.back() == '_') normalised.pop_back();
    return normalised;
}

std::string MapColumns(const std::vector<std::string>& header, const ColumnRequest& request,
                       ColumnMapping& mapping) {
    mapping = ColumnMapping{};
    std::vector<std::string> normalised;
    normalised.reserve(header.size());
    for (const std::string& name : header) normalised.push_back(NormaliseHeaderName(name));

    const bool ageAsked = request.column[Index(Input::Age)].has_value();
    const bool datesAsked =
        request.column[Index(Input::Birth)].has_value() || request.column[Index(Input::Visit)].has_value();
    if (ageAsked && datesAsked) return "give either --age or --birth and --visit, not both";

    std::string error;
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const Input input = static_cast<Input>(i);
        const bool isDate = input == Input::Birth || input == Input::Visit;
        if (request.column[i]) {
            mapping.column[i] = FindNamedColumn(header, normalised, input, *request.column[i], error);
        } else if (!(isDate && ageAsked) && !(input == Input::Age && datesAsked)) {
            mapping.column[i] = FindAliasColumn(header, normalised, input, error);
        }
        if (!error.empty()) return error;
    }

    const bool bothDates = mapping.Has(Input::Birth) && mapping.Has(Input::Visit);
    if (datesAsked && !bothDates) {
        return std::string("the age from dates needs both columns: no ") +
               (mapping.Has(Input::Birth) ? "visit column found: name it with --visit"
                                          : "birth column found: name it with --birth");
    }
    if (!bothDates || mapping.Has(Input::Age)) {
        // An age column found by name is taken as it is; a single date cannot give an age.
        mapping.column[Index(Input::Birth)] = ColumnMapping::kUnmapped;
        mapping.column[Index(Input::Visit)] = ColumnMapping::kUnmapped;
    }

    if (request.ageUnit) {
        if (!mapping.Has(Input::Age)) return "--age-unit applies to an age column, and there is none";
        mapping.ageUnit = *request.ageUnit;
    } else if (mapping.Has(Input::Age)) {
        const std::size_t column = static_cast<std::size_t>(mapping.Column(Input::Age));
        if (!AgeUnitFromName(normalised[column], mapping.ageUnit)) {
            // Years read as months give wrong scores for every row without a word: never guess.
            return "the age column " + ColumnLabel(header, column) +
                   " does not say its unit: give it with --age-unit months (or days, weeks, years)" +
                   (bothDates ? ", or take the age from the dates with --birth and --visit" : "");
        }
    }

    for (std::size_t i = 0; i < kInputCount; ++i) {
        const Input input = static_cast<Input>(i);
        if (kInputs[i].unitKind == UnitKind::None) continue;
        if (!mapping.Has(input)) {
            if (request.unit[i] != nullptr) {
                return std::string("--") + kInputs[i].option + "-unit applies to a " + kInputs[i].option +
                       " column, and there is none";
            }
            continue;
        }
        mapping.unit[i] = MeasurementUnit(input, normalised[static_cast<std::size_t>(mapping.column[i])], request);
    }
    mapping.heightConvention = request.heightConvention;
    NoteLookalikes(normalised, mapping);
    return "";
}

}  // namespace somatrix
