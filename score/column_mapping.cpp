// column_mapping.cpp - finding the columns of the score inputs in the header, and their units.
#include "column_mapping.h"

#include "ascii_case.h"
#include "plain_text.h"
#include "quoted_text.h"

#include <algorithm>
#include <charconv>

namespace somatrix {
namespace {

// The aliases in these tables are compared with the output of NormaliseHeaderName, so they must be
// written in its form: lower case, with single underscores between words. An alias with a capital
// or a space would match no header.
constexpr std::string_view kSexAliases[] = {"sex", "gender", "riagendr"};
// An age column: "age" alone, which needs --age-unit, NHANES's three, or "age" with a unit (AgeUnitFromName).
constexpr std::string_view kAgeAliases[] = {"age", "ridexagm", "ridagemn", "ridageyr"};
// The two date inputs accept no unit after the name, so each spelling has to be listed whole.
constexpr std::string_view kBirthAliases[] = {"birth", "dob", "birth_date", "birthdate", "date_of_birth"};
// A file with both "date" and "visit_date" has two candidates, which is an error unless --visit
// chooses or --age makes the dates unneeded.
constexpr std::string_view kVisitAliases[] = {"visit", "date", "visit_date", "exam_date"};
// Units are left out of the names of lengths and weights: MatchesAlias accepts an alias followed
// by a unit, so "height_in" is found through "height".
constexpr std::string_view kHeightAliases[] = {"height", "stature", "ht", "bmxht"};
constexpr std::string_view kLengthAliases[] = {"length", "recumbent_length", "bmxrecum"};
constexpr std::string_view kWeightAliases[] = {"weight", "wt", "bmxwt"};
constexpr std::string_view kHeadAliases[] = {"head", "hc", "ofc", "headcir", "head_circumference", "bmxhead"};
constexpr std::string_view kBmiAliases[] = {"bmi", "bmxbmi"};
// NHANES's numbered readings: by the auscultatory (BPXSY1 to 4) and the oscillometric (BPXOSY1 to 3) method.
constexpr std::string_view kSbpAliases[] = {"sbp",    "systolic", "systolic_bp", "bpxsy1",  "bpxsy2",
                                            "bpxsy3", "bpxsy4",   "bpxosy1",     "bpxosy2", "bpxosy3"};
constexpr std::string_view kDbpAliases[] = {"dbp",    "diastolic", "diastolic_bp", "bpxdi1",  "bpxdi2",
                                            "bpxdi3", "bpxdi4",    "bpxodi1",      "bpxodi2", "bpxodi3"};
constexpr std::string_view kHrAliases[] = {"hr", "heart_rate", "pulse"};
constexpr std::string_view kRrAliases[] = {"rr", "resp_rate", "respiratory_rate"};
// The WHO's igrowup and anthro name them measure (or lorh) and oedema.
constexpr std::string_view kPositionAliases[] = {"measure", "position", "lorh"};
constexpr std::string_view kOedemaAliases[] = {"oedema", "edema"};
// No unit is split off a gestation name, so those with a unit are spelled out. A new name in days
// must be added to kGestationDayNames too, or its values are taken as weeks.
constexpr std::string_view kGestationAliases[] = {"ga", "gestational_age", "gestation", "gestation_weeks",
                                                  "ga_weeks", "gestational_age_weeks", "ga_days", "gestation_days",
                                                  "gestational_age_days"};
// The names of a gestation column in days; any other is in weeks.
constexpr std::string_view kGestationDayNames[] = {"ga_days", "gestation_days", "gestational_age_days"};
constexpr std::string_view kArmAliases[] = {"muac", "armc", "arm", "arm_circumference", "mid_upper_arm_circumference"};
constexpr std::string_view kTricepsAliases[] = {"triceps", "tsf", "tri", "triceps_skinfold"};
constexpr std::string_view kSubscapularAliases[] = {"subscapular", "ssf", "sub", "subscapular_skinfold"};
constexpr std::string_view kFatherAliases[] = {"father", "father_height", "fathers_height", "height_father"};
constexpr std::string_view kMotherAliases[] = {"mother", "mother_height", "mothers_height", "height_mother"};

// The one unit of an input that has no choice of unit, as a header may write it after the name
// ("BMI (kg/m2)", "sbp_mmHg"), normalised. Nothing is converted: these are the functions' own units.
constexpr std::string_view kBmiUnitNames[] = {"kg_m2", "kg_m_2", "kg_m\xC2\xB2"};
// "SBP (mm Hg)" normalises to "sbp_mm_hg", so a unit may itself hold an underscore. That is why
// MatchesAlias compares everything after the alias rather than the last word.
constexpr std::string_view kPressureUnitNames[] = {"mmhg", "mm_hg"};
constexpr std::string_view kSkinfoldUnitNames[] = {"mm"};
// A slash becomes an underscore and runs of separators become one: "Pulse (/min)" is "pulse_min"
// and "HR (beats/min)" is "hr_beats_min".
constexpr std::string_view kHeartRateUnitNames[] = {"bpm", "min", "per_min", "beats_min", "beats_per_min",
                                                    "beats_per_minute"};
// "bpm" stands in both rate tables; the alias before it decides which rate is meant.
constexpr std::string_view kRespiratoryRateUnitNames[] = {"bpm", "min", "per_min", "breaths_min",
                                                          "breaths_per_min", "breaths_per_minute"};

// What the mapping knows of one input. Index() turns an Input straight into a position in kInputs,
// so an input added to the enumeration needs its entry at the same place.
struct InputEntry {
    // Without the leading dashes: the messages build "--height" and "--height-unit" from it, and
    // also use it as the plain name of the column.
    const char* option;
    std::span<const std::string_view> aliases;
    // Anything but None lets the column be given in several units, and makes MapColumns settle one
    // through MeasurementUnit.
    UnitKind unitKind;
    const char* fixedUnit;  // what an input without a choice of unit is read as, or ""
    // Left empty, an input whose unitKind is None is found by its bare aliases alone.
    std::span<const std::string_view> fixedUnitNames = {};
};

// In the order of Input.
constexpr InputEntry kInputs[kInputCount] = {
    {"sex", kSexAliases, UnitKind::None, ""},
    {"age", kAgeAliases, UnitKind::None, ""},
    {"birth", kBirthAliases, UnitKind::None, "a date"},
    {"visit", kVisitAliases, UnitKind::None, "a date"},
    {"height", kHeightAliases, UnitKind::Length, ""},
    {"length", kLengthAliases, UnitKind::Length, ""},
    {"weight", kWeightAliases, UnitKind::Weight, ""},
    {"head", kHeadAliases, UnitKind::Length, ""},
    {"bmi", kBmiAliases, UnitKind::None, "kg/m2", kBmiUnitNames},
    {"sbp", kSbpAliases, UnitKind::None, "mmHg", kPressureUnitNames},
    {"dbp", kDbpAliases, UnitKind::None, "mmHg", kPressureUnitNames},
    {"hr", kHrAliases, UnitKind::None, "beats per minute", kHeartRateUnitNames},
    {"rr", kRrAliases, UnitKind::None, "breaths per minute", kRespiratoryRateUnitNames},
    {"age-fallback", {}, UnitKind::None, ""},
    {"position", kPositionAliases, UnitKind::None, ""},
    {"oedema", kOedemaAliases, UnitKind::None, ""},
    {"gestation", kGestationAliases, UnitKind::None, ""},
    {"arm", kArmAliases, UnitKind::Length, ""},
    {"triceps", kTricepsAliases, UnitKind::None, "mm", kSkinfoldUnitNames},
    {"subscapular", kSubscapularAliases, UnitKind::None, "mm", kSkinfoldUnitNames},
    {"father", kFatherAliases, UnitKind::Length, ""},
    {"mother", kMotherAliases, UnitKind::Length, ""},
};

// NHANES's age columns: the examination's age in months is the one NHANES has analysts use for body
// measures, the screening's a few weeks earlier; the months are completed months (11 for 11.0 to 11.99).
struct NhanesAge {
    // In normalised form, as FindNhanesAge compares it.
    std::string_view name;
    AgeUnit unit;
    // Puts the examination's age before another of the same unit in ChooseAgeColumn.
    bool atExamination;
    const char* meaning;
};
constexpr NhanesAge kNhanesAges[] = {
    {"ridexagm", AgeUnit::Months, true, "completed months at the examination"},
    {"ridagemn", AgeUnit::Months, false, "completed months at the screening"},
    {"ridageyr", AgeUnit::Years, false, "completed years at the screening"},
};

// Expects a normalised name; the pointer returned is into the static table, or null for any other
// name.
const NhanesAge* FindNhanesAge(std::string_view normalisedName) noexcept {
    for (const NhanesAge& age : kNhanesAges) {
        if (normalisedName == age.name) return &age;
    }
    return nullptr;
}

// The unit an age column's name gives: "age", "age_", "agein" or "age_in_" and one of these.
constexpr std::string_view kAgeNamePrefixes[] = {"age", "age_", "agein", "age_in_"};
// The suffix must be all that remains after a prefix, so the order of the prefixes does not
// matter: "age_in_months" leaves "in_months" after "age_", which is no entry, and "months" after
// "age_in_".
struct AgeUnitSuffix {
    std::string_view suffix;  // after "age", "age_" or "agein"
    AgeUnit unit;
};
// A bare "m" is no entry, so "age_m" gives no unit; it can still be noted as a lookalike by
// NoteLookalikes.
constexpr AgeUnitSuffix kAgeUnitSuffixes[] = {
    {"months", AgeUnit::Months}, {"month", AgeUnit::Months}, {"mos", AgeUnit::Months}, {"mo", AgeUnit::Months},
    {"mths", AgeUnit::Months},   {"mth", AgeUnit::Months},   {"days", AgeUnit::Days},  {"day", AgeUnit::Days},
    {"weeks", AgeUnit::Weeks},   {"wks", AgeUnit::Weeks},    {"wk", AgeUnit::Weeks},   {"years", AgeUnit::Years},
    {"yrs", AgeUnit::Years},     {"yr", AgeUnit::Years},     {"y", AgeUnit::Years},
};

// The arrays of ColumnRequest and ColumnMapping are indexed with this same number.
std::size_t Index(Input input) noexcept { return static_cast<std::size_t>(input); }

// Appended rather than "#" + to_string(...), which GCC 12 misreads as an overlapping copy (-Wrestrict).
std::string Position(std::size_t column) {
    std::string position = "#";
    position += std::to_string(column + 1);
    return position;
}

// Shows the header as the file writes it, not normalised, with its position to tell apart columns
// of the same name. The column must exist.
std::string ColumnLabel(const std::vector<std::string>& header, std::size_t column) {
    return Position(column) + " " + Quoted(HeaderDisplayName(header[column]));
}

// The position a '#3' names, from 0; false when text is not '#' and digits.
bool ReadPosition(std::string_view text, std::size_t& column) {
    // A lone "#" is not a position and is looked up as a name.
    if (text.size() < 2 || text[0] != '#') return false;
    unsigned long position = 0;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), position);
    // Text such as "#0", "#x" or "#2b" still returns true, with the largest size_t as the column.
    // The caller's range check then refuses it with the message about positions, instead of
    // searching for a column of that name.
    if (error != std::errc{} || end != text.data() + text.size() || position == 0) {
        column = static_cast<std::size_t>(-1);
        return true;
    }
    column = static_cast<std::size_t>(position - 1);
    return true;
}

// The column an option ("--age") names; kUnmapped and an error if none or several.
int FindColumnNamed(const std::vector<std::string>& header, const std::vector<std::string>& normalised,
                    const std::string& option, const std::string& name, std::string& error) {
    std::size_t position = 0;
    if (ReadPosition(TrimSpaces(name), position)) {
        // "#3" arrives here as 2, so it needs a header of at least three columns.
        if (position < header.size()) return static_cast<int>(position);
        error = option + " " + Quoted(name) + ": the header has " + std::to_string(header.size()) +
                " columns, numbered from #1";
        return ColumnMapping::kUnmapped;
    }
    std::vector<std::size_t> found;
    // An exact match, capitals included, goes first: with columns "Age" and "age", the name "age"
    // takes the second without any conflict.
    for (std::size_t c = 0; c < header.size(); ++c) {
        if (HeaderDisplayName(header[c]) == TrimSpaces(name)) found.push_back(c);
    }
    // The looser comparison runs only when no header matched exactly. With the same two columns,
    // "AGE" now finds both and ends in the error below.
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
        // Names the first two matches and suggests a position, since a name cannot separate them.
        error = "columns " + Position(found[0]) + " and " + Position(found[1]) + " are both named " + Quoted(name) +
                ": name one by its position, as " + option + " '" + Position(found[0]) + "'";
    }
    return ColumnMapping::kUnmapped;
}

int FindNamedColumn(const std::vector<std::string>& header, const std::vector<std::string>& normalised,
                    Input input, const std::string& name, std::string& error) {
    // Adds the dashes that FindColumnNamed expects in the option, which it uses only for its
    // messages.
    return FindColumnNamed(header, normalised, std::string("--") + kInputs[Index(input)].option, name, error);
}

// The unit an age column's normalised name gives: age_months, agemos, ageinyears, RIDAGEMN.
bool AgeUnitFromName(std::string_view name, AgeUnit& unit) noexcept {
    // The NHANES names do not begin with "age", so the prefixes below would miss them.
    if (const NhanesAge* nhanes = FindNhanesAge(name)) {
        unit = nhanes->unit;
        return true;
    }
    for (std::string_view prefix : kAgeNamePrefixes) {
        // For "agemos" the prefix "age" leaves "mos", which is months. Plain "age" leaves nothing,
        // matches no entry and returns false with unit unchanged.
        if (!name.starts_with(prefix)) continue;
        const std::string_view suffix = name.substr(prefix.size());
        for (const AgeUnitSuffix& entry : kAgeUnitSuffixes) {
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
    // At least one character must follow the underscore. The length is tested before the character
    // at alias.size() is read, since the name may end with the alias.
    if (!name.starts_with(alias) || name.size() < alias.size() + 2 || name[alias.size()] != '_') return false;
    const std::string_view unit = name.substr(alias.size() + 1);
    // An input with a choice of unit accepts whatever FindUnit knows for its kind, so a unit added
    // there also widens the headers that are found.
    if (entry.unitKind != UnitKind::None) return FindUnit(entry.unitKind, unit) != nullptr;
    for (std::string_view fixed : entry.fixedUnitNames) {
        if (unit == fixed) return true;
    }
    return false;
}

// The columns whose headers are one of the input's aliases; for the age, also "age" with a unit.
std::vector<std::size_t> AliasColumns(const std::vector<std::string>& normalised, Input input) {
    const InputEntry& entry = kInputs[Index(input)];
    std::vector<std::size_t> found;
    for (std::size_t c = 0; c < normalised.size(); ++c) {
        AgeUnit ageUnit{};
        // Here the unit is used just as a test; MapColumns reads it again from the chosen column.
        // Plain "age" gives no unit and comes in through the aliases.
        bool matches = input == Input::Age && AgeUnitFromName(normalised[c], ageUnit);
        // Stops at the first alias that fits, so a column is listed once. An emptied name fits
        // none, which is how MapColumns hides the fallback's column from the age.
        for (std::size_t a = 0; a < entry.aliases.size() && !matches; ++a) {
            matches = MatchesAlias(normalised[c], entry.aliases[a], entry);
        }
        if (matches) found.push_back(c);
    }
    return found;
}

// "#3 'a', #4 'b' and #7 'c'".
std::string ColumnList(const std::vector<std::string>& header, const std::vector<std::size_t>& columns) {
    std::string text;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The last column is joined with "and", those between with commas; a single column gets
        // neither.
        text += std::string(i == 0 ? "" : i + 1 == columns.size() ? " and " : ", ") + ColumnLabel(header, columns[i]);
    }
    return text;
}

std::string SeveralColumnsError(const std::vector<std::string>& header, const std::vector<std::string>& normalised,
                                Input input, const std::vector<std::size_t>& found) {
    const std::string option = kInputs[Index(input)].option;
    // This wording applies when every candidate has an NHANES reading's name, as with "bpxsy1" and
    // "bpxsy2". If "sbp" is among them, the general message is given instead.
    const bool numbered = (input == Input::Sbp || input == Input::Dbp) &&
                          std::all_of(found.begin(), found.end(), [&](std::size_t c) {
                              return normalised[c].starts_with("bpx") && !normalised[c].empty() &&
                                     normalised[c].back() >= '1' && normalised[c].back() <= '9';
                          });
    if (numbered) {
        // The example can use the column's own name, because the numbered readings differ in it.
        return "columns " + ColumnList(header, found) + " are numbered readings of the " +
               (input == Input::Sbp ? "systolic" : "diastolic") + " pressure: choose the one to score with --" + option + " (as --" + option + " '" +
               std::string(HeaderDisplayName(header[found[0]])) + "'); no average is taken";
    }
    // The example uses a position, since two candidates may have the same name. Both messages read
    // found[0], so found must not be empty.
    return "columns " + ColumnList(header, found) + (found.size() == 2 ? " could both be the " : " could each be the ") +
           option + " column: choose one with --" + option + " '" + Position(found[0]) + "'";
}

// How an age column's name describes it, for a note: "completed months at the examination", "months".
std::string AgeColumnMeaning(std::string_view normalisedName, AgeUnit unit) {
    // The NHANES wording says more than the unit: when the age was taken, and that it is in
    // completed months or years.
    if (const NhanesAge* nhanes = FindNhanesAge(normalisedName)) return nhanes->meaning;
    return AgeUnitName(unit);
}

// Of several age columns, the one whose name gives the finest unit, the examination's before the
// screening's; ageChoice says which and what was left. An error where none gives a unit or two tie.
int ChooseAgeColumn(const std::vector<std::string>& header, const std::vector<std::string>& normalised,
                    const std::vector<std::size_t>& found, ColumnMapping& mapping, std::string& error) {
    // An age column whose name gives a unit, with what is needed to compare it with the others.
    struct Candidate {
        std::size_t column;
        AgeUnit unit;
        int rank;  // the unit's fineness, then 0 at the examination, 1 otherwise
    };
    std::vector<Candidate> candidates;
    for (std::size_t c : found) {
        AgeUnit unit{};
        // A column without a unit cannot be ranked. It is passed over here but still listed in the
        // note as "no unit".
        if (!AgeUnitFromName(normalised[c], unit)) continue;
        const NhanesAge* nhanes = FindNhanesAge(normalised[c]);
        // Relies on AgeUnit running from the finest unit to the coarsest. Months are 2, so
        // ridexagm gets 2 * 2 + 0 = 4 while ridagemn and "age_months" get 5; a column in days gets
        // 1 and ridageyr 7.
        candidates.push_back({c, unit, static_cast<int>(unit) * 2 + (nhanes != nullptr && nhanes->atExamination ? 0 : 1)});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
    // Only a tie for first place matters. "age_months" and ridagemn tie at 5 and are refused, but
    // with ridexagm at 4 beside them that one is taken.
    if (candidates.empty() || (candidates.size() > 1 && candidates[0].rank == candidates[1].rank)) {
        error = SeveralColumnsError(header, normalised, Input::Age, found);
        return ColumnMapping::kUnmapped;
    }
    const Candidate& taken = candidates[0];
    mapping.ageChoice = "the age is read from " + ColumnLabel(header, taken.column) + " (" +
                        AgeColumnMeaning(normalised[taken.column], taken.unit) + "), the finest of the age columns; not ";
    bool first = true;
    // Goes through found rather than candidates, so that the note lists every column left out, in
    // the order of the header.
    for (std::size_t c : found) {
        if (c == taken.column) continue;
        AgeUnit unit{};
        const bool hasUnit = AgeUnitFromName(normalised[c], unit);
        mapping.ageChoice += std::string(first ? "" : ", ") + ColumnLabel(header, c) + " (" +
                             (hasUnit ? AgeColumnMeaning(normalised[c], unit) : std::string("no unit")) + ")";
        first = false;
    }
    mapping.ageChoice += ": --age names another";
    return static_cast<int>(taken.column);
}

// The column whose header is one of the input's aliases; an error if several are, but for the age.
int FindAliasColumn(const std::vector<std::string>& header, const std::vector<std::string>& normalised,
                    Input input, ColumnMapping& mapping, std::string& error) {
    // kUnmapped alone means that no column was found; with error set, that several were. Callers
    // therefore test error, not the result.
    const std::vector<std::size_t> found = AliasColumns(normalised, input);
    if (found.empty()) return ColumnMapping::kUnmapped;
    // A lone age column is accepted even if its name gives no unit; MapColumns asks for the unit
    // later.
    if (found.size() == 1) return static_cast<int>(found[0]);
    if (input == Input::Age) return ChooseAgeColumn(header, normalised, found, mapping, error);
    error = SeveralColumnsError(header, normalised, input, found);
    return ColumnMapping::kUnmapped;
}

// Whether a column no input took looks like one of input's: "age_m" for an age, "BMI (percentile)" or
// "SBP (seated)" for a bmi or a pressure.
bool LooksLike(std::string_view name, Input input) noexcept {
    // Much wider than AliasColumns, as the result is recorded as a lookalike and not read as the
    // input.
    if (input == Input::Age) return name.starts_with("age");
    for (std::string_view alias : kInputs[Index(input)].aliases) {
        // The underscore keeps a longer word from counting: "weight_percentile" looks like a
        // weight, "weighted" does not.
        if (name.size() > alias.size() && name.starts_with(alias) && name[alias.size()] == '_') return true;
    }
    return false;
}

// For each input without a column, the first column that looks like it and feeds no other input.
void NoteLookalikes(const std::vector<std::string>& normalised, bool readPosition, ColumnMapping& mapping) {
    // Marks the columns in use, whichever input they feed, so that the fallback's column is not
    // reported as a lookalike of the age.
    std::vector<bool> used(normalised.size(), false);
    for (int column : mapping.column) {
        if (column != ColumnMapping::kUnmapped) used[static_cast<std::size_t>(column)] = true;
    }
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const Input input = static_cast<Input>(i);
        const bool isDate = input == Input::Birth || input == Input::Visit;
        // The dates and the fallback are left out, as are inputs that have a column. The age is
        // also left out where mapping.HasAge() already holds.
        if (isDate || input == Input::AgeFallback || mapping.Has(input) || (input == Input::Age && mapping.HasAge())) {
            continue;
        }
        if (input == Input::Position && !readPosition) continue;
        for (std::size_t c = 0; c < normalised.size(); ++c) {
            // A noted column is not marked as used, so the same one may be noted for more than one
            // input.
            if (!used[c] && LooksLike(normalised[c], input)) {
                mapping.lookalike[i] = static_cast<int>(c);
                break;
            }
        }
    }
}

// The unit a measurement column's normalised name ends in ("weight_lb", "Weight (pounds)"), or null.
const MeasureUnit* UnitInName(Input input, std::string_view normalisedName) noexcept {
    // Looks at the last word alone, because a column named by an option need not begin with an
    // alias: "child_weight_lb" gives "lb".
    const std::size_t underscore = normalisedName.rfind('_');
    if (underscore == std::string_view::npos) return nullptr;
    return FindUnit(kInputs[Index(input)].unitKind, normalisedName.substr(underscore + 1));
}

// The unit of a measurement column: the option's, else the one its name carries, else cm or kg. A name
// that says another unit than the option is an error: one of the two is wrong, and which is not known.
const MeasureUnit* MeasurementUnit(const std::vector<std::string>& header, std::size_t column, Input input,
                                   std::string_view normalisedName, const ColumnRequest& request, std::string& error) {
    const InputEntry& entry = kInputs[Index(input)];
    const MeasureUnit* named = UnitInName(input, normalisedName);
    const MeasureUnit* asked = request.unit[Index(input)];
    // The units are compared by address, so the requested one must point into the same table that
    // FindUnit searches.
    if (asked != nullptr && named != nullptr && asked != named) {
        error = "the " + std::string(entry.option) + " column " + ColumnLabel(header, column) + " says it is in " +
                std::string(named->name) + ", but --" + entry.option + "-unit is " + std::string(asked->name) +
                ": give the unit the column holds (or rename the column)";
        return nullptr;
    }
    if (asked != nullptr) return asked;
    if (named != nullptr) return named;
    // The first entry of a kind's units is the default, so their order matters. The input must
    // have a choice of unit; MapColumns skips the others.
    return &UnitsOf(entry.unitKind).front();
}

}  // namespace

const char* InputOptionName(Input input) noexcept { return kInputs[Index(input)].option; }

const char* InputFixedUnit(Input input) noexcept { return kInputs[Index(input)].fixedUnit; }

// Empty for the fallback age, which has no aliases and is found by its option alone.
std::span<const std::string_view> InputAliases(Input input) noexcept { return kInputs[Index(input)].aliases; }

// The prefixes and suffixes come from the tables that AgeUnitFromName searches, so the text
// follows a change there. The NHANES names and the closing examples are written out here and must
// be kept in step by hand.
std::string AgeNamesText() {
    std::string text = "age alone (then --age-unit); ridexagm, ridagemn (completed months), ridageyr (completed years); or ";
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

// Returns a view, not a copy, so the string passed in must outlive it.
std::string_view HeaderDisplayName(std::string_view name) noexcept {
    return TrimSpaces(WithoutByteOrderMark(name));
}

std::string NormaliseHeaderName(std::string_view name) {
    std::string normalised;
    // "BMI (kg/m2)" becomes "bmi_kg_m2". Capitals do not start a new word: "AgeInDays" becomes
    // "ageindays", which is why "agein" is among the age prefixes.
    for (char ch : HeaderDisplayName(name)) {
        const bool separator = ch == ' ' || ch == '\t' || ch == '-' || ch == '_' || ch == '.' || ch == '(' ||
                               ch == ')' || ch == '[' || ch == ']' || ch == '/' || ch == ',';
        if (!separator) {
            normalised.push_back(AsciiLower(ch));
        } else if (!normalised.empty() && normalised.back() != '_') {
            normalised.push_back('_');
        }
    }
    // Runs were already reduced to one, so removing one underscore is enough. A header of
    // separators alone ends up empty and matches no alias.
    if (!normalised.empty() && normalised.back() == '_') normalised.pop_back();
    return normalised;
}

// Returns an empty string on success, else the message for the user. The mapping is filled step by
// step, so after an error it is incomplete and must not be used. Columns are settled before units,
// because the checks on units and options depend on which columns were found.
std::string MapColumns(const std::vector<std::string>& header, const ColumnRequest& request,
                       ColumnMapping& mapping) {
    mapping = ColumnMapping{};
    std::vector<std::string> normalised;
    normalised.reserve(header.size());
    for (const std::string& name : header) normalised.push_back(NormaliseHeaderName(name));

    // Asking for an age column stops the search for dates by alias, and asking for a date stops
    // the search for an age. What an option names is looked up in either case.
    const bool ageAsked = request.column[Index(Input::Age)].has_value();
    const bool datesAsked =
        request.column[Index(Input::Birth)].has_value() || request.column[Index(Input::Visit)].has_value();
    if (request.column[Index(Input::Position)] && !request.readPosition) {
        return "--position applies with the WHO's charts: give --reference who or cdc-who";
    }

    std::string error;
    // The fallback's column first: it is no candidate for the age.
    const std::size_t fallback = Index(Input::AgeFallback);
    // With "age_days" and "age_years" and the latter as fallback, the age search sees one
    // candidate instead of two. The original names are kept for every other lookup.
    std::vector<std::string> ageNames = normalised;
    if (request.column[fallback]) {
        mapping.column[fallback] = FindNamedColumn(header, normalised, Input::AgeFallback, *request.column[fallback], error);
        if (!error.empty()) return error;
        // The index is valid: an unmapped column comes with an error, which has returned above.
        ageNames[static_cast<std::size_t>(mapping.column[fallback])].clear();
    }
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const Input input = static_cast<Input>(i);
        const bool isDate = input == Input::Birth || input == Input::Visit;
        if (i == fallback) continue;
        if (input == Input::Age && !request.column[i] && !datesAsked) {
            mapping.column[i] = FindAliasColumn(header, ageNames, input, mapping, error);
        } else if (request.column[i]) {
            // Uses the full list of names, so --age can still name the fallback's column; that is
            // refused further down.
            mapping.column[i] = FindNamedColumn(header, normalised, input, *request.column[i], error);
        } else if (input == Input::Position && !request.readPosition) {
            continue;
        } else if (!(isDate && ageAsked) && !(input == Input::Age && datesAsked)) {
            mapping.column[i] = FindAliasColumn(header, normalised, input, mapping, error);
        }
        if (!error.empty()) return error;
    }

    const bool bothDates = mapping.Has(Input::Birth) && mapping.Has(Input::Visit);
    // One date option is enough if the other column is found by its alias. With --age as well,
    // that search is skipped and both dates must be named.
    if (datesAsked && !bothDates) {
        return std::string("the age from dates needs both columns: no ") +
               (mapping.Has(Input::Birth) ? "visit column found: name it with --visit"
                                          : "birth column found: name it with --birth");
    }
    if (!bothDates) {
        // A single date cannot give an age. Beside an age column, the dates are read where its field is empty.
        mapping.column[Index(Input::Birth)] = ColumnMapping::kUnmapped;
        mapping.column[Index(Input::Visit)] = ColumnMapping::kUnmapped;
    }
    if (mapping.Has(Input::AgeFallback)) {
        const std::size_t column = static_cast<std::size_t>(mapping.Column(Input::AgeFallback));
        if (!mapping.Has(Input::Age)) return "--age-fallback is read where the age column is empty, and there is none";
        if (mapping.Column(Input::Age) == mapping.Column(Input::AgeFallback)) {
            return "--age-fallback names the age column itself";
        }
        // The fallback's unit comes from its name alone; --age-unit speaks for the main age
        // column.
        if (!AgeUnitFromName(normalised[column], mapping.fallbackUnit)) {
            return "the fallback age column " + ColumnLabel(header, column) +
                   " does not say its unit: its name must end in one (age_days, age_months, RIDAGEMN...)";
        }
        // The same default as for the main age below: completed for ridexagm and ridagemn, not for
        // ridageyr or "age_months", unless the request says otherwise.
        mapping.fallbackCompleted = request.ageCompleted.value_or(FindNhanesAge(normalised[column]) != nullptr &&
                                                                  mapping.fallbackUnit == AgeUnit::Months);
    }

    // The option decides even where the name gives a unit, and it settles a plain "age" column.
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
    if (mapping.Has(Input::Age)) {
        // The CDC's rule for NHANES: a completed month is scored at its middle.
        const std::size_t column = static_cast<std::size_t>(mapping.Column(Input::Age));
        const NhanesAge* nhanes = FindNhanesAge(normalised[column]);
        // An explicit request wins in both directions, so a false one turns the rule off for the
        // NHANES months too.
        mapping.ageCompleted = request.ageCompleted.value_or(nhanes != nullptr && nhanes->unit == AgeUnit::Months);
    } else if (request.ageCompleted.value_or(false)) {
        return "--age-completed applies to an age column, and there is none";
    }

    for (std::size_t i = 0; i < kInputCount; ++i) {
        const Input input = static_cast<Input>(i);
        if (kInputs[i].unitKind == UnitKind::None) continue;
        if (!mapping.Has(input)) {
            // A unit asked for a column that does not exist is reported rather than ignored, since
            // the user expected that column to be read.
            if (request.unit[i] != nullptr) {
                return std::string("--") + kInputs[i].option + "-unit applies to a " + kInputs[i].option +
                       " column, and there is none";
            }
            continue;
        }
        const std::size_t column = static_cast<std::size_t>(mapping.column[i]);
        // The column may have been named by an option, so its unit is read from the header here,
        // not taken from the alias match.
        mapping.unit[i] = MeasurementUnit(header, column, input, normalised[column], request, error);
        if (!error.empty()) return error;
    }
    mapping.heightConvention = request.heightConvention;
    const bool positionAsked = request.column[Index(Input::Position)].has_value();
    // Must come before the checks below: a position column merely found by alias is dropped
    // quietly, while one asked for with --position goes on to the error.
    if (mapping.Has(Input::Position) && !positionAsked && !mapping.Has(Input::Height) && !mapping.Has(Input::Length)) {
        // Found by name beside no measurement it could tell of.
        mapping.column[Index(Input::Position)] = ColumnMapping::kUnmapped;
    }
    if (mapping.Has(Input::Position)) {
        // True when both columns are present or neither is. With both, a row's position would not
        // say which of the two it describes.
        if (mapping.Has(Input::Height) == mapping.Has(Input::Length)) {
            return "the position column " + ColumnLabel(header, static_cast<std::size_t>(mapping.Column(Input::Position))) +
                   " tells how one length or height column was measured: the file needs a height or a length "
                   "column, not both";
        }
        // A convention for the whole file would contradict a position given row by row.
        if (request.heightConvention != HeightConvention::ByAge) {
            return "the position column " + ColumnLabel(header, static_cast<std::size_t>(mapping.Column(Input::Position))) +
                   " says how each row was measured: give no --height-is-length or --height-is-stature";
        }
    }
    if (mapping.Has(Input::Gestation)) {
        const std::string& name = normalised[static_cast<std::size_t>(mapping.Column(Input::Gestation))];
        bool named = false;
        // The name must match in full. A column named by option as "gest_days" is therefore read
        // as weeks unless the request gives the unit.
        for (std::string_view days : kGestationDayNames) named = named || name == days;
        mapping.gestationInDays = request.gestationInDays.value_or(named);
    } else if (request.gestationInDays) {
        return "--gestation-unit applies to a gestation column, and there is none";
    }
    mapping.correctAge = request.correctAge;
    mapping.correctUntilMonths = request.correctUntilMonths;
    // Last, because it needs the final columns: a date or position unmapped above no longer counts
    // as used.
    NoteLookalikes(normalised, request.readPosition, mapping);
    return "";
}

// For a column that is not one of the inputs in kInputs, with the same rules for positions, exact
// names and normalised names. Here option already has its dashes, as the messages print it
// unchanged.
int FindColumn(const std::vector<std::string>& header, const std::string& option, const std::string& name,
               std::string& error) {
    std::vector<std::string> normalised;
    normalised.reserve(header.size());
    for (const std::string& column : header) normalised.push_back(NormaliseHeaderName(column));
    return FindColumnNamed(header, normalised, option, name, error);
}

// Unlike AliasColumns, takes an alias only as the whole name, with no unit after it. No match
// gives kUnmapped with error untouched, and a second matching column gives kUnmapped with error
// set.
int FindColumnByAlias(const std::vector<std::string>& header, std::span<const std::string_view> aliases,
                      const std::string& option, std::string& error) {
    int found = ColumnMapping::kUnmapped;
    for (std::size_t c = 0; c < header.size(); ++c) {
        const std::string name = NormaliseHeaderName(header[c]);
        for (std::string_view alias : aliases) {
            if (name != alias) continue;
            if (found != ColumnMapping::kUnmapped) {
                // substr(2) removes the dashes, so option must begin with "--".
                error = "columns " + ColumnLabel(header, static_cast<std::size_t>(found)) + " and " +
                        ColumnLabel(header, c) + " could both be the " + option.substr(2) + " column: choose one with " +
                        option + " '" + Position(static_cast<std::size_t>(found)) + "'";
                return ColumnMapping::kUnmapped;
            }
            found = static_cast<int>(c);
            // Moves on to the next column after a match, so that an alias listed twice does not
            // make a column conflict with itself.
            break;
        }
    }
    return found;
}

}  // namespace somatrix
