// score_columns.cpp - the score columns: what each one calls, needs, and the ages its reference covers.
// A new column is one entry here; the scorer, the header, --columns and the help follow from it.
#include "score_columns.h"

#include <string_view>

namespace somatrix {
namespace {

constexpr HostBool kSystolic = 1;
constexpr HostBool kDiastolic = 0;

constexpr unsigned kSex = Bit(Quantity::Sex);
constexpr unsigned kAge = Bit(Quantity::Age);
constexpr unsigned kHeight = Bit(Quantity::Height);
constexpr unsigned kStature = Bit(Quantity::Stature);
constexpr unsigned kLength = Bit(Quantity::Length);
constexpr unsigned kWeight = Bit(Quantity::Weight);
constexpr unsigned kHead = Bit(Quantity::Head);
constexpr unsigned kBmi = Bit(Quantity::Bmi);
constexpr unsigned kSbp = Bit(Quantity::Sbp);
constexpr unsigned kDbp = Bit(Quantity::Dbp);
constexpr unsigned kHr = Bit(Quantity::Hr);
constexpr unsigned kRr = Bit(Quantity::Rr);

constexpr const char* kCdc = "CDC 2000 growth charts (2000)";
constexpr const char* kFourthReport = "NHBPEP Fourth Report (2004)";
constexpr const char* kRates = "closed-form heart-rate and respiratory-rate references";

// The CDC 2000 charts: infants from birth to 36 months, children from 24 to 240 months (the worksheet
// functions score later ages at 240).
constexpr AgeRange kInfantCharts{0.0, 36.0, true};
constexpr AgeRange kChildCharts{24.0, 240.0, true};
constexpr AgeRange kWeightCharts{0.0, 240.0, true};
// The Fourth Report's tables: 1 to 17 years, that is up to but not including 18 years.
constexpr AgeRange kBloodPressure{12.0, 216.0, false};
// The rate references hold their values from 16 years. The heart-rate reference is in whole years, so
// it covers age 16 to its end, up to but not including 204 months; the respiratory one is in fractional
// years and ends at 192 months.
constexpr AgeRange kHeartRate{48.0, 204.0, false};
constexpr AgeRange kRespiratoryRate{0.0, 192.0, true};
constexpr AgeRange kAnyAge{-1e300, 1e300, true};

double Age(const ScoreRow& row) noexcept { return row.Value(Quantity::Age); }

// The row of WorksheetFunctionTable a column holds the value of; a name not there does not compile.
consteval const WorksheetFunction* Function(std::string_view name) {
    for (const WorksheetFunction& row : WorksheetFunctionTable) {
        if (std::string_view(row.name) == name) return &row;
    }
    throw "not a worksheet function";
}

constexpr ScoreColumn kColumns[] = {
    {"BmiCompute", Function("BmiCompute"), kHeight | kWeight, kBmi, "weight / height squared", kAnyAge, "any age",
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.BmiCompute(r.Value(Quantity::Height), r.Value(Quantity::Weight));
     }},
    {"BmiZ", Function("BmiZ"), kSex | kAge | kBmi, 0, kCdc, kChildCharts, "2 to 20 years (24 to 240 months)",
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.BmiZ(r.isMale, Age(r), r.Value(Quantity::Bmi));
     }},
    {"BmiPercentile", Function("BmiPercentile"), kSex | kAge | kBmi, 0, kCdc, kChildCharts, "2 to 20 years (24 to 240 months)",
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.BmiPercentile(r.isMale, Age(r), r.Value(Quantity::Bmi));
     },
     "BmiZ"},
    {"HtZ", Function("HtZ"), kSex | kAge | kStature, 0, kCdc, kChildCharts, "2 to 20 years (24 to 240 months)",
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.HtZ(r.isMale, Age(r), r.Value(Quantity::Stature));
     }},
    {"HtPercentile", Function("HtPercentile"), kSex | kAge | kStature, 0, kCdc, kChildCharts,
     "2 to 20 years (24 to 240 months)",
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.HtPercentile(r.isMale, Age(r), r.Value(Quantity::Stature));
     },
     "HtZ"},
    {"LenPercentile", Function("LenPercentile"), kSex | kAge | kLength, 0, kCdc, kInfantCharts, "birth to 36 months",
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.LenPercentile(r.isMale, Age(r), r.Value(Quantity::Length));
     }},
    {"WtPercentile", Function("WtPercentile"), kSex | kAge | kWeight, 0, kCdc, kWeightCharts,
     "birth to 20 years (0 to 240 months)",
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WtPercentile(r.isMale, Age(r), r.Value(Quantity::Weight));
     }},
    {"OFCPercentile", Function("OFCPercentile"), kSex | kAge | kHead, 0, kCdc, kInfantCharts, "birth to 36 months",
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.OFCPercentile(r.isMale, Age(r), r.Value(Quantity::Head));
     }},
    {"BPZ_systolic", Function("BPZ"), kSex | kAge | kHeight | kSbp, 0, kFourthReport, kBloodPressure,
     "1 to 17 years (12 to under 216 months)",
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.BPZ(r.isMale, Age(r), r.Value(Quantity::Height), kSystolic, r.Value(Quantity::Sbp));
     }},
    {"BPZ_diastolic", Function("BPZ"), kSex | kAge | kHeight | kDbp, 0, kFourthReport, kBloodPressure,
     "1 to 17 years (12 to under 216 months)",
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.BPZ(r.isMale, Age(r), r.Value(Quantity::Height), kDiastolic, r.Value(Quantity::Dbp));
     }},
    {"BPI", Function("BPI"), kSex | kAge | kHeight | kSbp, 0, kFourthReport, kBloodPressure,
     "1 to 17 years (12 to under 216 months)",
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.BPI(r.isMale, Age(r), r.Value(Quantity::Height), r.Value(Quantity::Sbp));
     }},
    {"HRZ", Function("HRZ"), kAge | kHr, 0, kRates, kHeartRate, "4 to 16 years (48 to under 204 months)",
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept { return c.HRZ(Age(r), r.Value(Quantity::Hr)); }},
    {"RRZ", Function("RRZ"), kAge | kRr, 0, kRates, kRespiratoryRate, "birth to 16 years (0 to 192 months)",
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept { return c.RRZ(Age(r), r.Value(Quantity::Rr)); }},
};

static_assert(std::size(kColumns) <= kMaxScoreColumns);

}  // namespace

std::span<const ScoreColumn> ScoreColumns() noexcept { return kColumns; }

}  // namespace somatrix
