// score_choice.cpp - the score columns chosen by name or family.
#include "score_choice.h"

#include "ascii_case.h"
#include "quoted_text.h"
#include "who_score_columns.h"

#include <string_view>

namespace somatrix {
namespace {

// Decides which score columns a list of items picks, where an item is either a family's name or a
// single column's. CheckScoreChoice looks for the first item that is neither and words the error;
// IsChosenScore tests one column at a time against the same list, which reaches it through an
// untyped pointer. Both ignore case and try the family names before the column names.
enum class Family { Cdc, Who, Bp, Bp2017, Rates, Flags, Intergrowth };

struct FamilyName {
    std::string_view name;
    Family family;
};
// A new family needs an entry here, an enumerator, a case in InFamily, and its name in the texts
// of ScoreFamiliesText and CheckScoreChoice, which are written out by hand.
constexpr FamilyName kFamilies[] = {
    {"cdc", Family::Cdc},       {"who", Family::Who},     {"bp", Family::Bp},
    {"bp2017", Family::Bp2017}, {"rates", Family::Rates}, {"flags", Family::Flags},
    {"intergrowth", Family::Intergrowth},
};

// Families may overlap: BmiBiv is in cdc by its reference and in flags by its part. BmiCompute and
// the mid-parental columns are in none, so only their own names choose them.
bool InFamily(const ScoreColumn& column, Family family) noexcept {
    switch (family) {
    case Family::Cdc:
        return IsCdcGrowthColumn(column);
    case Family::Who:
        return column.family == ReferenceFamily::Who || column.family == ReferenceFamily::ReferenceChoice ||
               column.family == ReferenceFamily::Who2007 || column.family == ReferenceFamily::WhoArmSkinfolds;
    case Family::Bp:
        return column.family == ReferenceFamily::BloodPressure;
    case Family::Bp2017:
        return column.family == ReferenceFamily::BloodPressure2017;
    case Family::Rates:
        return column.family == ReferenceFamily::Rates;
    case Family::Flags:
        return column.IsFlag();
    case Family::Intergrowth:
        return column.family == ReferenceFamily::Intergrowth || column.family == ReferenceFamily::IntergrowthPreterm ||
               column.family == ReferenceFamily::Correction;
    }
    return false;
}

// Writes family only when it returns true; after false the caller's value is unchanged and means
// nothing.
bool IsFamily(std::string_view item, Family& family) noexcept {
    for (const FamilyName& entry : kFamilies) {
        if (SameIgnoringCase(item, entry.name)) {
            family = entry.family;
            return true;
        }
    }
    return false;
}

// Searches the tables of all references, so a WHO name is accepted here whichever reference the
// run uses.
bool IsColumnName(std::string_view item) noexcept {
    for (const ScoreColumn& column : ScoreColumns()) {
        if (SameIgnoringCase(item, column.name)) return true;
    }
    for (const ScoreColumn& column : WhoScoreColumns()) {
        if (SameIgnoringCase(item, column.name)) return true;
    }
    for (const ScoreColumn& column : Who2007ScoreColumns()) {
        if (SameIgnoringCase(item, column.name)) return true;
    }
    return SameIgnoringCase(item, ReferenceNameColumn().name);
}

}  // namespace

const char* ScoreFamiliesText() noexcept {
    return "cdc (the CDC's growth charts), who (the WHO's, the 2007 reference's, arm and skinfolds, and "
           "GrowthReference), bp (BPZ_systolic, BPZ_diastolic, BPI), bp2017 (the BP2017 columns), rates (HRZ, RRZ), "
           "flags (every *Biv column), intergrowth (CorrectedAgeMonths and the Ig columns of a gestation column)";
}

std::string CheckScoreChoice(const std::vector<std::string>& items) {
    for (const std::string& item : items) {
        Family family{};
        if (IsFamily(item, family) || IsColumnName(item)) continue;
        return "--scores: " + Quoted(item) +
               " is neither a score column nor a family (cdc, who, bp, bp2017, rates, flags, intergrowth); "
               "somatrix score --help lists the columns";
    }
    return "";
}

// context must point to a live std::vector<std::string>, since the cast cannot check it. An empty
// list chooses no column.
bool IsChosenScore(const ScoreColumn& column, const void* context) noexcept {
    const auto& items = *static_cast<const std::vector<std::string>*>(context);
    for (const std::string& item : items) {
        Family family{};
        // A family item is tested only as a family: "BP" takes BPZ_systolic through its reference,
        // without comparing the two names.
        if (IsFamily(item, family) ? InFamily(column, family) : SameIgnoringCase(item, column.name)) return true;
    }
    return false;
}

}  // namespace somatrix
