// column_mapping.cpp - finding the columns of the score inputs in the header.
#include "column_mapping.h"

#include "field_values.h"

#include "ascii_case.h"

namespace somatrix {
namespace {

constexpr std::string_view kSexAliases[] = {"sex", "gender"};
constexpr std::string_view kAgeAliases[] = {"age",      "age_months", "agemos",    "age_mo", "age_days",
                                            "agedays",  "age_weeks",  "age_years", "age_yrs"};
constexpr std::string_view kBirthAliases[] = {"birth", "dob", "birth_date", "birthdate", "date_of_birth"};
constexpr std::string_view kVisitAliases[] = {"visit", "date", "visit_date", "exam_date"};
constexpr std::string_view kHeightAliases[] = {"height", "height_cm", "stature", "stature_cm", "ht"};
constexpr std::string_view kLengthAliases[] = {"length", "length_cm", "recumbent_length"};
constexpr std::string_view kWeightAliases[] = {"weight", "weight_kg", "wt"};
constexpr std::string_view kHeadAliases[] = {"head", "head_cm", "hc", "ofc", "headcir", "head_circumference"};
constexpr std::string_view kBmiAliases[] = {"bmi"};
constexpr std::string_view kSbpAliases[] = {"sbp", "systolic", "systolic_bp"};
constexpr std::string_view kDbpAliases[] = {"dbp", "diastolic", "diastolic_bp"};
constexpr std::string_view kHrAliases[] = {"hr", "heart_rate", "pulse"};
constexpr std::string_view kRrAliases[] = {"rr", "resp_rate", "respiratory_rate"};

struct InputEntry {
    const char* option;
    std::span<const std::string_view> aliases;
};

// In the order of Input.
constexpr InputEntry kInputs[kInputCount] = {
    {"sex", kSexAliases},       {"age", kAgeAliases},       {"birth", kBirthAliases}, {"visit", kVisitAliases},
    {"height", kHeightAliases}, {"length", kLengthAliases}, {"weight", kWeightAliases}, {"head", kHeadAliases},
    {"bmi", kBmiAliases},       {"sbp", kSbpAliases},       {"dbp", kDbpAliases},     {"hr", kHrAliases},
    {"rr", kRrAliases},
};

// Age columns whose name gives a unit other than months.
struct AgeUnitAlias {
    std::string_view name;
    AgeUnit unit;
};
constexpr AgeUnitAlias kAgeUnitAliases[] = {
    {"age_days", AgeUnit::Days},   {"agedays", AgeUnit::Days},  {"age_weeks", AgeUnit::Weeks},
    {"age_years", AgeUnit::Years}, {"age_yrs", AgeUnit::Years},
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::size_t Index(Input input) noexcept { return static_cast<std::size_t>(input); }

// The column an option names; kUnmapped and an error if none or several.
int FindNamedColumn(const std::vector<std::string>& header, const std::vector<std::string>& normalised,
                    const std::string& name, std::string& error) {
    int found = ColumnMapping::kUnmapped;
    int count = 0;
    for (std::size_t c = 0; c < header.size(); ++c) {
        if (HeaderDisplayName(header[c]) == TrimField(name)) {
            found = static_cast<int>(c);
            ++count;
        }
    }
    if (count == 0) {
        const std::string wanted = NormaliseHeaderName(name);
        for (std::size_t c = 0; c < header.size(); ++c) {
            if (normalised[c] == wanted) {
                found = static_cast<int>(c);
                ++count;
            }
        }
    }
    if (count == 0) error = "no column named " + QuotedName(name);
    if (count > 1) error = "several columns are named " + QuotedName(name);
    return count == 1 ? found : ColumnMapping::kUnmapped;
}

// The column whose header is one of the input's aliases; an error if several are.
int FindAliasColumn(const std::vector<std::string>& header, const std::vector<std::string>& normalised,
                    Input input, std::string& error) {
    int found = ColumnMapping::kUnmapped;
    for (std::size_t c = 0; c < header.size(); ++c) {
        for (std::string_view alias : kInputs[Index(input)].aliases) {
            if (normalised[c] != alias) continue;
            if (found != ColumnMapping::kUnmapped) {
                error = "columns " + QuotedName(HeaderDisplayName(header[static_cast<std::size_t>(found)])) +
                        " and " + QuotedName(HeaderDisplayName(header[c])) + " could both be the " +
                        kInputs[Index(input)].option + " column: choose one with --" + kInputs[Index(input)].option;
                return ColumnMapping::kUnmapped;
            }
            found = static_cast<int>(c);
        }
    }
    return found;
}

AgeUnit AgeUnitFromName(std::string_view normalisedName) noexcept {
    for (const AgeUnitAlias& alias : kAgeUnitAliases) {
        if (alias.name == normalisedName) return alias.unit;
    }
    return AgeUnit::Months;
}

}  // namespace

std::string_view HeaderDisplayName(std::string_view name) noexcept {
    if (name.starts_with(kByteOrderMark)) name.remove_prefix(kByteOrderMark.size());
    return TrimField(name);
}

std::string QuotedName(std::string_view name) {
    std::string quoted(1, '"');
    for (char ch : name) {
        const auto byte = static_cast<unsigned char>(ch);
        quoted.push_back(byte < 0x20 || byte == 0x7f ? '?' : ch);
    }
    quoted.push_back('"');
    return quoted;
}

const char* InputOptionName(Input input) noexcept { return kInputs[Index(input)].option; }

std::span<const std::string_view> InputAliases(Input input) noexcept { return kInputs[Index(input)].aliases; }

std::string NormaliseHeaderName(std::string_view name) {
    std::string normalised(HeaderDisplayName(name));
    for (char& ch : normalised) {
        ch = AsciiLower(ch);
        if (ch == ' ' || ch == '-') ch = '_';
    }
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
            mapping.column[i] = FindNamedColumn(header, normalised, *request.column[i], error);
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
        mapping.ageUnit = AgeUnitFromName(normalised[static_cast<std::size_t>(mapping.Column(Input::Age))]);
    }
    return "";
}

}  // namespace somatrix
