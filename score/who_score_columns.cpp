// who_score_columns.cpp - the WHO's score columns: what each calls and needs, the ages of its table, and
// the CDC columns the WHO's take the place of under 24 months.
#include "who_score_columns.h"

#include <string_view>

namespace somatrix {
namespace {

constexpr unsigned kSex = Bit(Quantity::Sex);
constexpr unsigned kAge = Bit(Quantity::Age);
constexpr unsigned kWeight = Bit(Quantity::Weight);
constexpr unsigned kHead = Bit(Quantity::Head);
constexpr unsigned kLengthHeight = Bit(Quantity::WhoLengthHeight);
constexpr unsigned kBmi = Bit(Quantity::WhoBmi);
constexpr unsigned kForLength = Bit(Quantity::WhoForLength);
constexpr unsigned kForHeight = Bit(Quantity::WhoForHeight);

constexpr const char* kWho = "WHO Child Growth Standards (2006)";
constexpr const char* kRecommendation = "the CDC's recommendation: WHO under 24 months, CDC 2000 from 24";

// Days 0 to 1856 of the tables by age; weight for length to day 730, for height from day 731.
constexpr AgeRange kWhoAges{0.0, kWhoLastAgeMonths, false};
constexpr const char* kWhoAgesText = "birth to 5 years (days 0 to 1856)";
constexpr const char* kLengthDaysText = "birth to 24 months (days 0 to 730), length 45 to 110 cm";
constexpr const char* kHeightDaysText = "24 months to 5 years (days 731 to 1856), height 65 to 120 cm";
constexpr const char* kPositionText = "with a position column: 1 where a standing height under 9 months (before day 274) "
                                      "was taken as of unknown position, as the WHO does, else 0";
constexpr AgeRange kAnyAge{-1e300, 1e300, true};

// The age at the whole day of the tables.
double Age(const ScoreRow& row) noexcept { return row.Value(Quantity::WhoAge); }
double LengthHeight(const ScoreRow& row) noexcept { return row.Value(Quantity::WhoLengthHeight); }
double ForLength(const ScoreRow& row) noexcept { return row.Value(Quantity::WhoForLength); }
double ForHeight(const ScoreRow& row) noexcept { return row.Value(Quantity::WhoForHeight); }
double Weight(const ScoreRow& row) noexcept { return row.Value(Quantity::Weight); }

consteval const WorksheetFunction* Function(std::string_view name) {
    for (const WorksheetFunction& row : WorksheetFunctionTable) {
        if (std::string_view(row.name) == name) return &row;
    }
    throw "not a worksheet function";
}

// Each chart's Z-score, percentile and flag: -1 below the WHO's limit of a plausible Z-score, 1 above it,
// 0 between, read from the Z-score column before it and held as that column's function's result. The WHO
// scores a weight for length to day 730 and for height from day 731, so each of the two leaves the other's
// days empty. The functions reject every age past day 1856.
constexpr ScoreColumn kWhoColumns[] = {
    {"WhoLenHtZ", Function("WhoLenHtZ"), kSex | kAge | kLengthHeight, 0, kWho, kWhoAges, kWhoAgesText,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WhoLenHtZ(r.isMale, Age(r), LengthHeight(r));
     },
     nullptr, nullptr, BivMeasure::Weight, nullptr, true},
    {"WhoLenHtPercentile", Function("WhoLenHtPercentile"), kSex | kAge | kLengthHeight, 0, kWho, kWhoAges,
     kWhoAgesText,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WhoLenHtPercentile(r.isMale, Age(r), LengthHeight(r));
     },
     nullptr, nullptr, BivMeasure::Weight, nullptr, true},
    {"WhoLenHtBiv", Function("WhoLenHtZ"), kSex | kAge | kLengthHeight, 0, kWho, kWhoAges, kWhoAgesText,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return BivFlagCell(BivMeasure::WhoLengthHeight, c.WhoLenHtZ(r.isMale, Age(r), LengthHeight(r)));
     },
     nullptr, "WhoLenHtZ", BivMeasure::WhoLengthHeight, nullptr, true},
    {"WhoWtZ", Function("WhoWtZ"), kSex | kAge | kWeight, 0, kWho, kWhoAges, kWhoAgesText,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept { return c.WhoWtZ(r.isMale, Age(r), Weight(r)); },
     nullptr, nullptr, BivMeasure::Weight, nullptr, true},
    {"WhoWtPercentile", Function("WhoWtPercentile"), kSex | kAge | kWeight, 0, kWho, kWhoAges, kWhoAgesText,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WhoWtPercentile(r.isMale, Age(r), Weight(r));
     },
     nullptr, nullptr, BivMeasure::Weight, nullptr, true},
    {"WhoWtBiv", Function("WhoWtZ"), kSex | kAge | kWeight, 0, kWho, kWhoAges, kWhoAgesText,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return BivFlagCell(BivMeasure::WhoWeight, c.WhoWtZ(r.isMale, Age(r), Weight(r)));
     },
     nullptr, "WhoWtZ", BivMeasure::WhoWeight, nullptr, true},
    {"WhoOFCZ", Function("WhoOFCZ"), kSex | kAge | kHead, 0, kWho, kWhoAges, kWhoAgesText,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WhoOFCZ(r.isMale, Age(r), r.Value(Quantity::Head));
     },
     nullptr, nullptr, BivMeasure::Weight, nullptr, true},
    {"WhoOFCPercentile", Function("WhoOFCPercentile"), kSex | kAge | kHead, 0, kWho, kWhoAges, kWhoAgesText,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WhoOFCPercentile(r.isMale, Age(r), r.Value(Quantity::Head));
     },
     nullptr, nullptr, BivMeasure::Weight, nullptr, true},
    {"WhoOFCBiv", Function("WhoOFCZ"), kSex | kAge | kHead, 0, kWho, kWhoAges, kWhoAgesText,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return BivFlagCell(BivMeasure::WhoOFC, c.WhoOFCZ(r.isMale, Age(r), r.Value(Quantity::Head)));
     },
     nullptr, "WhoOFCZ", BivMeasure::WhoOFC, nullptr, true},
    {"WhoBmiZ", Function("WhoBmiZ"), kSex | kAge | kBmi, 0, kWho, kWhoAges, kWhoAgesText,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WhoBmiZ(r.isMale, Age(r), r.Value(Quantity::WhoBmi));
     },
     nullptr, nullptr, BivMeasure::Weight, nullptr, true},
    {"WhoBmiPercentile", Function("WhoBmiPercentile"), kSex | kAge | kBmi, 0, kWho, kWhoAges, kWhoAgesText,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WhoBmiPercentile(r.isMale, Age(r), r.Value(Quantity::WhoBmi));
     },
     nullptr, nullptr, BivMeasure::Weight, nullptr, true},
    {"WhoBmiBiv", Function("WhoBmiZ"), kSex | kAge | kBmi, 0, kWho, kWhoAges, kWhoAgesText,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return BivFlagCell(BivMeasure::WhoBmi, c.WhoBmiZ(r.isMale, Age(r), r.Value(Quantity::WhoBmi)));
     },
     nullptr, "WhoBmiZ", BivMeasure::WhoBmi, nullptr, true},
    {"WhoWtLenZ", Function("WhoWtLenZ"), kSex | kForLength | kWeight, 0, kWho, kWhoAges, kLengthDaysText,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept { return c.WhoWtLenZ(r.isMale, ForLength(r), Weight(r)); },
     nullptr, nullptr, BivMeasure::Weight, nullptr, true},
    {"WhoWtLenPercentile", Function("WhoWtLenPercentile"), kSex | kForLength | kWeight, 0, kWho, kWhoAges,
     kLengthDaysText,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WhoWtLenPercentile(r.isMale, ForLength(r), Weight(r));
     },
     nullptr, nullptr, BivMeasure::Weight, nullptr, true},
    {"WhoWtLenBiv", Function("WhoWtLenZ"), kSex | kForLength | kWeight, 0, kWho, kWhoAges, kLengthDaysText,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return BivFlagCell(BivMeasure::WhoWeightForLength, c.WhoWtLenZ(r.isMale, ForLength(r), Weight(r)));
     },
     nullptr, "WhoWtLenZ", BivMeasure::WhoWeightForLength, nullptr, true},
    {"WhoWtHtZ", Function("WhoWtHtZ"), kSex | kForHeight | kWeight, 0, kWho, kWhoAges, kHeightDaysText,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept { return c.WhoWtHtZ(r.isMale, ForHeight(r), Weight(r)); },
     nullptr, nullptr, BivMeasure::Weight, nullptr, true},
    {"WhoWtHtPercentile", Function("WhoWtHtPercentile"), kSex | kForHeight | kWeight, 0, kWho, kWhoAges,
     kHeightDaysText,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WhoWtHtPercentile(r.isMale, ForHeight(r), Weight(r));
     },
     nullptr, nullptr, BivMeasure::Weight, nullptr, true},
    {"WhoWtHtBiv", Function("WhoWtHtZ"), kSex | kForHeight | kWeight, 0, kWho, kWhoAges, kHeightDaysText,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return BivFlagCell(BivMeasure::WhoWeightForHeight, c.WhoWtHtZ(r.isMale, ForHeight(r), Weight(r)));
     },
     nullptr, "WhoWtHtZ", BivMeasure::WhoWeightForHeight, nullptr, true},
    // Not a score: a column of the row's own, with no function and no sentinel.
    {"WhoPositionFlag", nullptr, Bit(Quantity::WhoPositionFlag), 0, kWho, kAnyAge, kPositionText,
     [](const GrowthCalculator&, const ScoreRow& r) noexcept { return r.Value(Quantity::WhoPositionFlag); },
     nullptr, nullptr, BivMeasure::Weight, nullptr, false},
};

// With the CDC's recommendation, the WHO column whose value a CDC column holds under 24 months.
struct Under24 {
    std::string_view cdc;
    const ScoreColumn* who;
};

constexpr const ScoreColumn* WhoColumn(std::string_view name) {
    for (const ScoreColumn& column : kWhoColumns) {
        if (std::string_view(column.name) == name) return &column;
    }
    return nullptr;
}

constexpr Under24 kUnder24[] = {
    {"LenZ", WhoColumn("WhoLenHtZ")},
    {"LenPercentile", WhoColumn("WhoLenHtPercentile")},
    {"LenBiv", WhoColumn("WhoLenHtBiv")},
    {"WtZ", WhoColumn("WhoWtZ")},
    {"WtPercentile", WhoColumn("WhoWtPercentile")},
    {"WtBiv", WhoColumn("WhoWtBiv")},
    {"OFCZ", WhoColumn("WhoOFCZ")},
    {"OFCPercentile", WhoColumn("WhoOFCPercentile")},
    {"OFCBiv", WhoColumn("WhoOFCBiv")},
    {"BmiZ", WhoColumn("WhoBmiZ")},
    {"BmiPercentile", WhoColumn("WhoBmiPercentile")},
    {"BmiBiv", WhoColumn("WhoBmiBiv")},
    {"WtLenZ", WhoColumn("WhoWtLenZ")},
    {"WtLenPercentile", WhoColumn("WhoWtLenPercentile")},
    {"WtLenBiv", WhoColumn("WhoWtLenBiv")},
};

constexpr const char* kReferenceNames[] = {"WHO", "CDC"};

constexpr ScoreColumn kReferenceName{
    "GrowthReference", nullptr, kAge, 0, kRecommendation, kAnyAge, "any age",
    [](const GrowthCalculator&, const ScoreRow& r) noexcept {
        return IsWhoLengthDay(r.Value(Quantity::Age)) ? kReferenceNameWho : kReferenceNameCdc;
    },
    nullptr, nullptr, BivMeasure::Weight, kReferenceNames, false};

}  // namespace

std::span<const ScoreColumn> WhoScoreColumns() noexcept { return kWhoColumns; }

const ScoreColumn* WhoColumnUnder24(const ScoreColumn& cdc) noexcept {
    for (const Under24& pair : kUnder24) {
        if (pair.cdc == cdc.name) return pair.who;
    }
    return nullptr;
}

const ScoreColumn& ReferenceNameColumn() noexcept { return kReferenceName; }

const ScoreColumn& WhoPositionFlagColumn() noexcept { return *WhoColumn("WhoPositionFlag"); }

}  // namespace somatrix
