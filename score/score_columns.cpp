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
constexpr const char* kCdcExtended = "CDC extended BMI-for-age (2022)";
constexpr const char* kCdcModified = "CDC 2000 growth charts (2000), modified Z-score";
constexpr const char* kCdcBiv = "CDC cut-offs for biologically implausible values";
constexpr const char* kFourthReport = "NHBPEP Fourth Report (2004)";
constexpr const char* kAap2017 = "AAP clinical practice guideline's blood-pressure tables (2017)";
constexpr const char* kRates = "closed-form heart-rate and respiratory-rate references";

// The CDC 2000 charts: infants from birth to 36 months, children from 24 to 240 months (the worksheet
// functions score later ages at 240).
constexpr AgeRange kInfantCharts{0.0, 36.0, true};
constexpr AgeRange kChildCharts{24.0, 240.0, true};
constexpr AgeRange kWeightCharts{0.0, 240.0, true};
// Weight for recumbent length is read under 24 months and weight for stature from 24 months, as the CDC
// height rule measures them; the charts' own ranges of length and stature reject the rest.
constexpr AgeRange kWeightForLength{0.0, 24.0, false};
constexpr AgeRange kWeightForStature{24.0, 240.0, true};
// The Fourth Report's tables: 1 to 17 years, that is up to but not including 18 years.
constexpr AgeRange kBloodPressure{12.0, 216.0, false};
// The rate references hold their values from 16 years. The heart-rate reference is in whole years, so
// it covers age 16 to its end, up to but not including 204 months; the respiratory one is in fractional
// years and ends at 192 months.
constexpr AgeRange kHeartRate{48.0, 204.0, false};
constexpr AgeRange kRespiratoryRate{0.0, 192.0, true};
constexpr AgeRange kAnyAge{-1e300, 1e300, true};

double Age(const ScoreRow& row) noexcept { return row.Value(Quantity::Age); }

constexpr const char* kChildAges = "2 to 20 years (24 to 240 months)";
constexpr const char* kInfantAges = "birth to 36 months";
constexpr const char* kWeightAges = "birth to 20 years (0 to 240 months)";
constexpr const char* kWeightForLengthAges = "under 2 years (0 to under 24 months), length 45 to 103.5 cm";
constexpr const char* kWeightForStatureAges = "2 to 20 years (24 to 240 months), stature 77 to 121.5 cm";
constexpr const char* kBloodPressureAges = "1 to 17 years (12 to under 216 months)";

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
    {"BmiZ", Function("BmiZ"), kSex | kAge | kBmi, 0, kCdc, kChildCharts, kChildAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.BmiZ(r.isMale, Age(r), r.Value(Quantity::Bmi));
     }},
    {"BmiPercentile", Function("BmiPercentile"), kSex | kAge | kBmi, 0, kCdc, kChildCharts, kChildAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.BmiPercentile(r.isMale, Age(r), r.Value(Quantity::Bmi));
     },
     "BmiZ"},
    {"BmiExtZ", Function("BmiExtZ"), kSex | kAge | kBmi, 0, kCdcExtended, kChildCharts, kChildAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.BmiExtZ(r.isMale, Age(r), r.Value(Quantity::Bmi));
     }},
    {"BmiExtPercentile", Function("BmiExtPercentile"), kSex | kAge | kBmi, 0, kCdcExtended, kChildCharts, kChildAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.BmiExtPercentile(r.isMale, Age(r), r.Value(Quantity::Bmi));
     }},
    {"BmiPct95", Function("BmiPct95"), kSex | kAge | kBmi, 0, kCdcExtended, kChildCharts, kChildAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.BmiPct95(r.isMale, Age(r), r.Value(Quantity::Bmi));
     }},
    {"BmiModZ", Function("BmiModZ"), kSex | kAge | kBmi, 0, kCdcModified, kChildCharts, kChildAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.BmiModZ(r.isMale, Age(r), r.Value(Quantity::Bmi));
     }},
    {"BmiBiv", Function("BmiModZ"), kSex | kAge | kBmi, 0, kCdcBiv, kChildCharts, kChildAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return BivFlagCell(BivMeasure::Bmi, c.BmiModZ(r.isMale, Age(r), r.Value(Quantity::Bmi)));
     },
     nullptr, "BmiModZ", BivMeasure::Bmi},
    {"HtZ", Function("HtZ"), kSex | kAge | kStature, 0, kCdc, kChildCharts, kChildAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.HtZ(r.isMale, Age(r), r.Value(Quantity::Stature));
     }},
    {"HtPercentile", Function("HtPercentile"), kSex | kAge | kStature, 0, kCdc, kChildCharts, kChildAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.HtPercentile(r.isMale, Age(r), r.Value(Quantity::Stature));
     },
     "HtZ"},
    {"HtModZ", Function("HtModZ"), kSex | kAge | kStature, 0, kCdcModified, kChildCharts, kChildAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.HtModZ(r.isMale, Age(r), r.Value(Quantity::Stature));
     }},
    {"HtBiv", Function("HtModZ"), kSex | kAge | kStature, 0, kCdcBiv, kChildCharts, kChildAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return BivFlagCell(BivMeasure::Height, c.HtModZ(r.isMale, Age(r), r.Value(Quantity::Stature)));
     },
     nullptr, "HtModZ", BivMeasure::Height},
    {"LenZ", Function("LenZ"), kSex | kAge | kLength, 0, kCdc, kInfantCharts, kInfantAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.LenZ(r.isMale, Age(r), r.Value(Quantity::Length));
     }},
    {"LenPercentile", Function("LenPercentile"), kSex | kAge | kLength, 0, kCdc, kInfantCharts, kInfantAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.LenPercentile(r.isMale, Age(r), r.Value(Quantity::Length));
     },
     "LenZ"},
    {"LenModZ", Function("LenModZ"), kSex | kAge | kLength, 0, kCdcModified, kInfantCharts, kInfantAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.LenModZ(r.isMale, Age(r), r.Value(Quantity::Length));
     }},
    {"LenBiv", Function("LenModZ"), kSex | kAge | kLength, 0, kCdcBiv, kInfantCharts, kInfantAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return BivFlagCell(BivMeasure::Length, c.LenModZ(r.isMale, Age(r), r.Value(Quantity::Length)));
     },
     nullptr, "LenModZ", BivMeasure::Length},
    {"WtZ", Function("WtZ"), kSex | kAge | kWeight, 0, kCdc, kWeightCharts, kWeightAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WtZ(r.isMale, Age(r), r.Value(Quantity::Weight));
     }},
    {"WtPercentile", Function("WtPercentile"), kSex | kAge | kWeight, 0, kCdc, kWeightCharts, kWeightAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WtPercentile(r.isMale, Age(r), r.Value(Quantity::Weight));
     },
     "WtZ"},
    {"WtModZ", Function("WtModZ"), kSex | kAge | kWeight, 0, kCdcModified, kWeightCharts, kWeightAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WtModZ(r.isMale, Age(r), r.Value(Quantity::Weight));
     }},
    {"WtBiv", Function("WtModZ"), kSex | kAge | kWeight, 0, kCdcBiv, kWeightCharts, kWeightAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return BivFlagCell(BivMeasure::Weight, c.WtModZ(r.isMale, Age(r), r.Value(Quantity::Weight)));
     },
     nullptr, "WtModZ", BivMeasure::Weight},
    {"WtLenZ", Function("WtLenZ"), kSex | kAge | kLength | kWeight, 0, kCdc, kWeightForLength, kWeightForLengthAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WtLenZ(r.isMale, r.Value(Quantity::Length), r.Value(Quantity::Weight));
     }},
    {"WtLenPercentile", Function("WtLenPercentile"), kSex | kAge | kLength | kWeight, 0, kCdc, kWeightForLength, kWeightForLengthAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WtLenPercentile(r.isMale, r.Value(Quantity::Length), r.Value(Quantity::Weight));
     },
     "WtLenZ"},
    {"WtLenModZ", Function("WtLenModZ"), kSex | kAge | kLength | kWeight, 0, kCdcModified, kWeightForLength, kWeightForLengthAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WtLenModZ(r.isMale, r.Value(Quantity::Length), r.Value(Quantity::Weight));
     }},
    {"WtLenBiv", Function("WtLenModZ"), kSex | kAge | kLength | kWeight, 0, kCdcBiv, kWeightForLength, kWeightForLengthAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return BivFlagCell(BivMeasure::WeightForLength, c.WtLenModZ(r.isMale, r.Value(Quantity::Length), r.Value(Quantity::Weight)));
     },
     nullptr, "WtLenModZ", BivMeasure::WeightForLength},
    {"WtHtZ", Function("WtHtZ"), kSex | kAge | kStature | kWeight, 0, kCdc, kWeightForStature, kWeightForStatureAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WtHtZ(r.isMale, r.Value(Quantity::Stature), r.Value(Quantity::Weight));
     }},
    {"WtHtPercentile", Function("WtHtPercentile"), kSex | kAge | kStature | kWeight, 0, kCdc, kWeightForStature, kWeightForStatureAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WtHtPercentile(r.isMale, r.Value(Quantity::Stature), r.Value(Quantity::Weight));
     },
     "WtHtZ"},
    {"WtHtModZ", Function("WtHtModZ"), kSex | kAge | kStature | kWeight, 0, kCdcModified, kWeightForStature, kWeightForStatureAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.WtHtModZ(r.isMale, r.Value(Quantity::Stature), r.Value(Quantity::Weight));
     }},
    {"WtHtBiv", Function("WtHtModZ"), kSex | kAge | kStature | kWeight, 0, kCdcBiv, kWeightForStature, kWeightForStatureAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return BivFlagCell(BivMeasure::WeightForStature, c.WtHtModZ(r.isMale, r.Value(Quantity::Stature), r.Value(Quantity::Weight)));
     },
     nullptr, "WtHtModZ", BivMeasure::WeightForStature},
    {"OFCZ", Function("OFCZ"), kSex | kAge | kHead, 0, kCdc, kInfantCharts, kInfantAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.OFCZ(r.isMale, Age(r), r.Value(Quantity::Head));
     }},
    {"OFCPercentile", Function("OFCPercentile"), kSex | kAge | kHead, 0, kCdc, kInfantCharts, kInfantAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.OFCPercentile(r.isMale, Age(r), r.Value(Quantity::Head));
     },
     "OFCZ"},
    {"OFCModZ", Function("OFCModZ"), kSex | kAge | kHead, 0, kCdcModified, kInfantCharts, kInfantAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.OFCModZ(r.isMale, Age(r), r.Value(Quantity::Head));
     }},
    {"OFCBiv", Function("OFCModZ"), kSex | kAge | kHead, 0, kCdcBiv, kInfantCharts, kInfantAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return BivFlagCell(BivMeasure::OFC, c.OFCModZ(r.isMale, Age(r), r.Value(Quantity::Head)));
     },
     nullptr, "OFCModZ", BivMeasure::OFC},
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
    // The 2017 tables reject every age outside 1 to 17 years, so --extrapolate adds nothing.
    {"BP2017Z_systolic", Function("BP2017Z"), kSex | kAge | kHeight | kSbp, 0, kAap2017, kBloodPressure,
     kBloodPressureAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.BP2017Z(r.isMale, Age(r), r.Value(Quantity::Height), kSystolic, r.Value(Quantity::Sbp));
     },
     nullptr, nullptr, BivMeasure::Weight, nullptr, true},
    {"BP2017Z_diastolic", Function("BP2017Z"), kSex | kAge | kHeight | kDbp, 0, kAap2017, kBloodPressure,
     kBloodPressureAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.BP2017Z(r.isMale, Age(r), r.Value(Quantity::Height), kDiastolic, r.Value(Quantity::Dbp));
     },
     nullptr, nullptr, BivMeasure::Weight, nullptr, true},
    {"BP2017Percentile_systolic", Function("BP2017Percentile"), kSex | kAge | kHeight | kSbp, 0, kAap2017,
     kBloodPressure, kBloodPressureAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.BP2017Percentile(r.isMale, Age(r), r.Value(Quantity::Height), kSystolic, r.Value(Quantity::Sbp));
     },
     nullptr, nullptr, BivMeasure::Weight, nullptr, true},
    {"BP2017Percentile_diastolic", Function("BP2017Percentile"), kSex | kAge | kHeight | kDbp, 0, kAap2017,
     kBloodPressure, kBloodPressureAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.BP2017Percentile(r.isMale, Age(r), r.Value(Quantity::Height), kDiastolic, r.Value(Quantity::Dbp));
     },
     nullptr, nullptr, BivMeasure::Weight, nullptr, true},
    {"BP2017Stage", Function("BP2017Stage"), kSex | kAge | kHeight | kSbp | kDbp, 0, kAap2017, kBloodPressure,
     kBloodPressureAges,
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept {
         return c.BP2017Stage(r.isMale, Age(r), r.Value(Quantity::Height), r.Value(Quantity::Sbp),
                              r.Value(Quantity::Dbp));
     },
     nullptr, nullptr, BivMeasure::Weight, nullptr, true},
    {"HRZ", Function("HRZ"), kAge | kHr, 0, kRates, kHeartRate, "4 to 16 years (48 to under 204 months)",
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept { return c.HRZ(Age(r), r.Value(Quantity::Hr)); }},
    {"RRZ", Function("RRZ"), kAge | kRr, 0, kRates, kRespiratoryRate, "birth to 16 years (0 to 192 months)",
     [](const GrowthCalculator& c, const ScoreRow& r) noexcept { return c.RRZ(Age(r), r.Value(Quantity::Rr)); }},
};

static_assert(std::size(kColumns) <= kMaxScoreColumns);

}  // namespace

std::span<const ScoreColumn> ScoreColumns() noexcept { return kColumns; }

bool IsCdcGrowthColumn(const ScoreColumn& column) noexcept {
    return column.reference == kCdc || column.reference == kCdcExtended || column.reference == kCdcModified ||
           column.reference == kCdcBiv;
}

}  // namespace somatrix
