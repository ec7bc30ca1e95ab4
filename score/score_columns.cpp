// score_columns.cpp - the score columns: what each one calls and reads, the ages its reference covers,
// and how the scorer computes it for many rows at once. A new chart is one ScoreChart and its four rows in
// kColumns; any other column is one row. The scorer, the header, --columns, the help and the score tests
// follow from them; `cmake --build --preset release --target rewrite_goldens` records the golden outputs anew.
#include "score_columns.h"

#include "operation_inputs.h"
#include "who_score_columns.h"

#include <string_view>

namespace somatrix {
namespace {

// Builds the table of score columns as compile-time data and hands it out through ScoreColumns.
// Each CDC chart is one ScoreChart, from which ChartColumn derives four rows of kColumns; small
// consteval helpers or written-out rows supply the others. Static assertions check the finished
// table, then WithCalls gives each row without a call of its own a function compiled for that row.
// CallColumn runs that call for a row of data, and ReferenceText words the reference for the help.
constexpr CallArgument kSystolic = CallArgument::Fixed(1);
// CallDescribed hands a fixed value over both as a number and as a flag, value != 0.0, so
// kSystolic arrives as true and kDiastolic as false. CallsMatchTheirFunctions does not check the
// kind of a fixed argument, so a wrong one would still compile.
constexpr CallArgument kDiastolic = CallArgument::Fixed(0);

// The CDC 2000 charts: infants from birth to 36 months, children from 24 to 240 months (the worksheet
// functions score later ages at 240).
constexpr AgeRange kInfantCharts{0.0, kInfantChartEndAgeMonths, true};
// Both ends are included: 240 months is inside and 240.5 is not. The start lies below the infant
// charts' end, so a child of 30 months is within both the length and the stature chart's ages.
constexpr AgeRange kChildCharts{kChildChartStartAgeMonths, kChildChartEndAgeMonths, true};
// Weight for age is a single chart over infancy and childhood, hence one range from birth where
// length and stature have one each.
constexpr AgeRange kWeightCharts{0.0, kChildChartEndAgeMonths, true};
// Weight for recumbent length is read under 24 months and weight for stature from 24 months, as the CDC
// height rule measures them; the charts' own ranges of length and stature reject the rest.
constexpr AgeRange kWeightForLengthAges{0.0, kChildChartStartAgeMonths, false};
// The start is included here and the same age is excluded from kWeightForLengthAges, so no age
// falls in both: 23.9 months goes by length, exactly 24 by stature.
constexpr AgeRange kWeightForStatureAges{kChildChartStartAgeMonths, kChildChartEndAgeMonths, true};
// The Fourth Report's tables: 1 to 17 years, that is up to but not including 18 years.
constexpr AgeRange kBloodPressure{12.0, 216.0, false};
// The rate references hold their values from 16 years. The heart-rate reference is in whole years, so
// it covers age 16 to its end, up to but not including 204 months; the respiratory one is in fractional
// years and ends at 192 months.
constexpr AgeRange kHeartRate{48.0, 204.0, false};
// Its end is included, unlike the heart rate's: 192 months is scored and 192.5 is not, while for
// the heart rate 203.9 is inside and 204 outside.
constexpr AgeRange kRespiratoryRate{0.0, 192.0, true};

// These texts are only shown, and the assertions below do not compare them with the ranges, so a
// changed AgeRange needs its text changed by hand.
constexpr const char* kChildAges = "2 to 20 years (24 to 240 months)";
constexpr const char* kInfantAges = "birth to 36 months";
constexpr const char* kWeightAges = "birth to 20 years (0 to 240 months)";
constexpr const char* kBloodPressureAges = "1 to 17 years (12 to under 216 months)";

// INTERGROWTH-21st, read from a gestational age: the newborn's size at birth (age 0), and before
// term-equivalent age the postnatal preterm standard at the postmenstrual age.
constexpr CallArguments AtBirth(Quantity measurement) {
    // The order is that of the function's parameters. The completed weeks and the days stay two
    // arguments, so 38+4 is passed as 38 and 4.
    return {Quantity::Sex, Quantity::GaWeeks, Quantity::GaDays, measurement};
}
// The postmenstrual age stands where BySexAndAge has the age, so these columns read no
// Quantity::Age.
constexpr CallArguments BeforeTerm(Quantity measurement) { return {Quantity::Sex, Quantity::Pma, measurement}; }

consteval ScoreColumn IntergrowthColumn(const char* name, CallArguments reads, Quantity measurement) {
    // The name serves as the header and as the key of the function looked up, so a misspelt one
    // does not compile. The population is left at kAnyAge, which keeps Needs() from asking for an
    // age column; populationText is a description and limits nothing.
    return {.name = name, .function = Function(name), .reads = reads, .beside = measurement,
            .family = ReferenceFamily::Intergrowth, .populationText = "at birth (age 0), 24+0 to 42+6 weeks"};
}
// Takes no reads, unlike IntergrowthColumn, because BeforeTerm builds them from the same
// measurement that the column is shown beside, and the two cannot differ.
consteval ScoreColumn PretermColumn(const char* name, Quantity measurement) {
    return {.name = name, .function = Function(name), .reads = BeforeTerm(measurement), .beside = measurement,
            .family = ReferenceFamily::IntergrowthPreterm,
            .populationText = "before term-equivalent age, postmenstrual age 27 to 64 weeks"};
}

// The call of CorrectedAgeMonths, which holds no worksheet function's value. The calculator is
// there only to fit the signature of ScoreColumn::call, and the row must already hold the
// corrected age.
double CorrectedAgeCell(const GrowthCalculator&, const ScoreRow& row) noexcept {
    return row.Value(Quantity::CorrectedAge);
}

// The arguments of a chart by age: the sex, the age and the measurement.
constexpr CallArguments BySexAndAge(Quantity measurement) { return {Quantity::Sex, Quantity::Age, measurement}; }

}  // namespace

// The charts stand outside the unnamed namespaces because the header declares them extern, and
// that declaration is what gives these constexpr objects external linkage. Columns also keep the
// address of their chart, so it must have static storage.
constexpr ScoreChart kCdcBmiForAge{
    .z = Function("BmiZ"),
    .percentile = Function("BmiPercentile"),
    .modifiedZ = Function("BmiModZ"),
    .flag = "BmiBiv",
    .flagMeasure = BivMeasure::Bmi,
    .reads = BySexAndAge(Quantity::Bmi),
    .beside = Quantity::Bmi,
    .family = ReferenceFamily::CdcGrowth,
    .population = kChildCharts,
    .populationText = kChildAges,
    .percentileOfZ = true,
    .zBatch = {.ageSpan = spans::BmiZ},
    .modifiedZBatch = {.ageSpan = spans::BmiModZ},
};

// The Z-score names a shared score instead of a span: the Fourth Report's columns come from the
// same computation of the height, so one evaluation per row serves them all.
constexpr ScoreChart kCdcStatureForAge{
    .z = Function("HtZ"),
    .percentile = Function("HtPercentile"),
    .modifiedZ = Function("HtModZ"),
    .flag = "HtBiv",
    .flagMeasure = BivMeasure::Height,
    .reads = BySexAndAge(Quantity::Stature),
    .beside = Quantity::Stature,
    .family = ReferenceFamily::CdcGrowth,
    .population = kChildCharts,
    .populationText = kChildAges,
    .percentileOfZ = true,
    .zBatch = {.shared = SharedScore::HtZ},
    .modifiedZBatch = {.ageSpan = spans::HtModZ},
};

// The percentile has a span form of its own here, besides percentileOfZ; the BMI and stature
// charts give none.
constexpr ScoreChart kCdcLengthForAge{
    .z = Function("LenZ"),
    .percentile = Function("LenPercentile"),
    .modifiedZ = Function("LenModZ"),
    .flag = "LenBiv",
    .flagMeasure = BivMeasure::Length,
    .reads = BySexAndAge(Quantity::Length),
    .beside = Quantity::Length,
    .family = ReferenceFamily::CdcGrowth,
    .population = kInfantCharts,
    .populationText = kInfantAges,
    .percentileOfZ = true,
    .zBatch = {.ageSpan = spans::LenZ},
    .percentileBatch = {.ageSpan = spans::LenPercentile},
    .modifiedZBatch = {.ageSpan = spans::LenModZ},
};

// At 30 months a child is within this chart's ages and also within those of length and stature, so
// one row may fill the columns of all three.
constexpr ScoreChart kCdcWeightForAge{
    .z = Function("WtZ"),
    .percentile = Function("WtPercentile"),
    .modifiedZ = Function("WtModZ"),
    .flag = "WtBiv",
    .flagMeasure = BivMeasure::Weight,
    .reads = BySexAndAge(Quantity::Weight),
    .beside = Quantity::Weight,
    .family = ReferenceFamily::CdcGrowth,
    .population = kWeightCharts,
    .populationText = kWeightAges,
    .percentileOfZ = true,
    .zBatch = {.ageSpan = spans::WtZ},
    .percentileBatch = {.ageSpan = spans::WtPercentile},
    .modifiedZBatch = {.ageSpan = spans::WtModZ},
};

// The function takes no age, yet the population is a real range and ageOptional stays false, so
// Needs() adds the age to sex, length and weight. The batch form must be a lengthSpan, which
// CallsMatchTheirFunctions accepts only with sex first and weight third.
constexpr ScoreChart kCdcWeightForLength{
    .z = Function("WtLenZ"),
    .percentile = Function("WtLenPercentile"),
    .modifiedZ = Function("WtLenModZ"),
    .flag = "WtLenBiv",
    .flagMeasure = BivMeasure::WeightForLength,
    .reads = {Quantity::Sex, Quantity::Length, Quantity::Weight},
    .beside = Quantity::Weight,
    .family = ReferenceFamily::CdcGrowth,
    .population = kWeightForLengthAges,
    .populationText = "under 2 years (0 to under 24 months), length 45 to 103.5 cm",
    .percentileOfZ = true,
    .zBatch = {.lengthSpan = spans::WtLenZ},
    .modifiedZBatch = {.lengthSpan = spans::WtLenModZ},
};

// Age and stature limit this chart separately: at 60 months a stature of 110 cm is inside both,
// while 130 cm is within the ages but beyond the 121.5 cm the chart reaches.
constexpr ScoreChart kCdcWeightForStature{
    .z = Function("WtHtZ"),
    .percentile = Function("WtHtPercentile"),
    .modifiedZ = Function("WtHtModZ"),
    .flag = "WtHtBiv",
    .flagMeasure = BivMeasure::WeightForStature,
    .reads = {Quantity::Sex, Quantity::Stature, Quantity::Weight},
    .beside = Quantity::Weight,
    .family = ReferenceFamily::CdcGrowth,
    .population = kWeightForStatureAges,
    .populationText = "2 to 20 years (24 to 240 months), stature 77 to 121.5 cm",
    .percentileOfZ = true,
    .zBatch = {.lengthSpan = spans::WtHtZ},
    .modifiedZBatch = {.lengthSpan = spans::WtHtModZ},
};

// Shares the infant range with length for age, so past 36 months no head score is given unless
// --extrapolate asks for one.
constexpr ScoreChart kCdcHeadForAge{
    .z = Function("OFCZ"),
    .percentile = Function("OFCPercentile"),
    .modifiedZ = Function("OFCModZ"),
    .flag = "OFCBiv",
    .flagMeasure = BivMeasure::OFC,
    .reads = BySexAndAge(Quantity::Head),
    .beside = Quantity::Head,
    .family = ReferenceFamily::CdcGrowth,
    .population = kInfantCharts,
    .populationText = kInfantAges,
    .percentileOfZ = true,
    .zBatch = {.ageSpan = spans::OFCZ},
    .percentileBatch = {.ageSpan = spans::OFCPercentile},
    .modifiedZBatch = {.ageSpan = spans::OFCModZ},
};

namespace {

// The mid-parental height and its Z-score, from the parents' heights; they take no age.
consteval ScoreColumn ParentHeightColumn(const char* name) {
    // Needs() comes to sex, father and mother: the population stays kAnyAge, so no age is
    // required. Without a batch form the call runs a row at a time.
    return {.name = name,
            .function = Function(name),
            .reads = {Quantity::Sex, Quantity::Father, Quantity::Mother},
            .beside = Quantity::Mother,
            .family = ReferenceFamily::ParentHeights};
}

// The extended BMI's three columns: the CDC's BMI-for-age from 2 to 20 years, extended above the 95th
// percentile.
consteval ScoreColumn ExtendedBmiColumn(const char* name, SharedScore shared) {
    // These are not parts of a ScoreChart, so chart stays null and ChartsAreWhole passes over
    // them. Their family still makes IsCdcGrowthColumn true, so a reference that replaces the
    // CDC's charts replaces these too.
    return {.name = name,
            .function = Function(name),
            .reads = BySexAndAge(Quantity::Bmi),
            .beside = Quantity::Bmi,
            .family = ReferenceFamily::CdcExtendedBmi,
            .population = kChildCharts,
            .populationText = kChildAges,
            .batch = {.shared = shared}};
}

// The Fourth Report's columns, of the sex, age, height and one pressure.
consteval ScoreColumn BloodPressureColumn(const char* name, const char* function, CallArguments reads,
                                           Quantity pressure, SharedScore shared) {
    // Name and function are separate because BPZ fills two columns, told apart by the fixed
    // argument in reads. That argument, the pressure and the shared score must agree, and no
    // assertion compares them: kDiastolic beside BpzSystolic would compile.
    return {.name = name,
            .function = Function(function),
            .reads = reads,
            .beside = pressure,
            .family = ReferenceFamily::BloodPressure,
            .population = kBloodPressure,
            .populationText = kBloodPressureAges,
            .batch = {.shared = shared}};
}

// The 2017 AAP tables' columns, of the sex, age, height and the pressures read. The tables hold 1 to 17 years
// and the functions reject every other age, so --extrapolate adds nothing.
consteval ScoreColumn BloodPressure2017Column(const char* name, const char* function, CallArguments reads,
                                               Quantity pressure, SharedScore shared) {
    // Differs from BloodPressureColumn in its family and in agesFixed. The fixed argument,
    // pressure and shared score must agree here as well.
    return {.name = name,
            .function = Function(function),
            .reads = reads,
            .beside = pressure,
            .family = ReferenceFamily::BloodPressure2017,
            .population = kBloodPressure,
            .populationText = kBloodPressureAges,
            .agesFixed = true,
            .batch = {.shared = shared}};
}

// The order is the output order. ChartColumn(kCdcBmiForAge, ChartPart::Flag), for example, yields
// a column named BmiBiv whose function is BmiModZ, since a flag is read from the modified Z-score.
// BmiCompute is left out when the file has its own bmi column, through unlessInput.
constexpr ScoreColumn kColumns[] = {
    {.name = "BmiCompute",
     .function = Function("BmiCompute"),
     .reads = {Quantity::Height, Quantity::Weight},
     .beside = Quantity::Weight,
     .family = ReferenceFamily::Computed,
     .unlessInput = Bit(Quantity::Bmi)},
    ChartColumn(kCdcBmiForAge, ChartPart::Z),
    ChartColumn(kCdcBmiForAge, ChartPart::Percentile),
    ExtendedBmiColumn("BmiExtZ", SharedScore::BmiExtZ),
    ExtendedBmiColumn("BmiExtPercentile", SharedScore::BmiExtPercentile),
    ExtendedBmiColumn("BmiPct95", SharedScore::BmiPct95),
    ExtendedBmiColumn("BmiPctMedian", SharedScore::BmiPctMedian),
    ExtendedBmiColumn("BmiDistMedian", SharedScore::BmiDistMedian),
    ExtendedBmiColumn("BmiCategory", SharedScore::BmiCategory),
    ChartColumn(kCdcBmiForAge, ChartPart::ModifiedZ),
    ChartColumn(kCdcBmiForAge, ChartPart::Flag),
    ChartColumn(kCdcStatureForAge, ChartPart::Z),
    ChartColumn(kCdcStatureForAge, ChartPart::Percentile),
    ChartColumn(kCdcStatureForAge, ChartPart::ModifiedZ),
    ChartColumn(kCdcStatureForAge, ChartPart::Flag),
    ChartColumn(kCdcLengthForAge, ChartPart::Z),
    ChartColumn(kCdcLengthForAge, ChartPart::Percentile),
    ChartColumn(kCdcLengthForAge, ChartPart::ModifiedZ),
    ChartColumn(kCdcLengthForAge, ChartPart::Flag),
    ChartColumn(kCdcWeightForAge, ChartPart::Z),
    ChartColumn(kCdcWeightForAge, ChartPart::Percentile),
    ChartColumn(kCdcWeightForAge, ChartPart::ModifiedZ),
    ChartColumn(kCdcWeightForAge, ChartPart::Flag),
    ChartColumn(kCdcWeightForLength, ChartPart::Z),
    ChartColumn(kCdcWeightForLength, ChartPart::Percentile),
    ChartColumn(kCdcWeightForLength, ChartPart::ModifiedZ),
    ChartColumn(kCdcWeightForLength, ChartPart::Flag),
    ChartColumn(kCdcWeightForStature, ChartPart::Z),
    ChartColumn(kCdcWeightForStature, ChartPart::Percentile),
    ChartColumn(kCdcWeightForStature, ChartPart::ModifiedZ),
    ChartColumn(kCdcWeightForStature, ChartPart::Flag),
    ChartColumn(kCdcHeadForAge, ChartPart::Z),
    ChartColumn(kCdcHeadForAge, ChartPart::Percentile),
    ChartColumn(kCdcHeadForAge, ChartPart::ModifiedZ),
    ChartColumn(kCdcHeadForAge, ChartPart::Flag),
    BloodPressureColumn("BPZ_systolic", "BPZ",
                        {Quantity::Sex, Quantity::Age, Quantity::Height, kSystolic, Quantity::Sbp}, Quantity::Sbp,
                        SharedScore::BpzSystolic),
    BloodPressureColumn("BPZ_diastolic", "BPZ",
                        {Quantity::Sex, Quantity::Age, Quantity::Height, kDiastolic, Quantity::Dbp}, Quantity::Dbp,
                        SharedScore::BpzDiastolic),
    BloodPressureColumn("BPI", "BPI", {Quantity::Sex, Quantity::Age, Quantity::Height, Quantity::Sbp},
                        Quantity::Sbp, SharedScore::Bpi),
    BloodPressure2017Column("BP2017Z_systolic", "BP2017Z",
                            {Quantity::Sex, Quantity::Age, Quantity::Height, kSystolic, Quantity::Sbp}, Quantity::Sbp,
                            SharedScore::Bp2017ZSystolic),
    BloodPressure2017Column("BP2017Z_diastolic", "BP2017Z",
                            {Quantity::Sex, Quantity::Age, Quantity::Height, kDiastolic, Quantity::Dbp}, Quantity::Dbp,
                            SharedScore::Bp2017ZDiastolic),
    BloodPressure2017Column("BP2017Percentile_systolic", "BP2017Percentile",
                            {Quantity::Sex, Quantity::Age, Quantity::Height, kSystolic, Quantity::Sbp}, Quantity::Sbp,
                            SharedScore::Bp2017PercentileSystolic),
    BloodPressure2017Column("BP2017Percentile_diastolic", "BP2017Percentile",
                            {Quantity::Sex, Quantity::Age, Quantity::Height, kDiastolic, Quantity::Dbp}, Quantity::Dbp,
                            SharedScore::Bp2017PercentileDiastolic),
    // The stage of both pressures, where the file has both.
    BloodPressure2017Column("BP2017Stage", "BP2017Stage",
                            {Quantity::Sex, Quantity::Age, Quantity::Height, Quantity::Sbp, Quantity::Dbp},
                            Quantity::Dbp, SharedScore::Bp2017Stage),
    {.name = "HRZ",
     .function = Function("HRZ"),
     .reads = {Quantity::Age, Quantity::Hr},
     .beside = Quantity::Hr,
     .family = ReferenceFamily::Rates,
     .population = kHeartRate,
     .populationText = "4 to 16 years (48 to under 204 months)"},
    {.name = "RRZ",
     .function = Function("RRZ"),
     .reads = {Quantity::Age, Quantity::Rr},
     .beside = Quantity::Rr,
     .family = ReferenceFamily::Rates,
     .population = kRespiratoryRate,
     .populationText = "birth to 16 years (0 to 192 months)"},
    {.name = "CorrectedAgeMonths",
     .function = nullptr,
     .reads = {Quantity::CorrectedAge},
     .beside = Quantity::CorrectedAge,
     .family = ReferenceFamily::Correction,
     .populationText = "births before 37+0 weeks, under 24 months (--correct-until)",
     .call = CorrectedAgeCell},
    IntergrowthColumn("IgBirthWtZ", AtBirth(Quantity::Weight), Quantity::Weight),
    IntergrowthColumn("IgBirthWtPercentile", AtBirth(Quantity::Weight), Quantity::Weight),
    IntergrowthColumn("IgSizeForGA", AtBirth(Quantity::Weight), Quantity::Weight),
    IntergrowthColumn("IgBirthLenZ", AtBirth(Quantity::Length), Quantity::Length),
    IntergrowthColumn("IgBirthLenPercentile", AtBirth(Quantity::Length), Quantity::Length),
    IntergrowthColumn("IgBirthHCZ", AtBirth(Quantity::Head), Quantity::Head),
    IntergrowthColumn("IgBirthHCPercentile", AtBirth(Quantity::Head), Quantity::Head),
    PretermColumn("IgPretermWtZ", Quantity::Weight),
    PretermColumn("IgPretermWtPercentile", Quantity::Weight),
    PretermColumn("IgPretermLenZ", Quantity::Length),
    PretermColumn("IgPretermLenPercentile", Quantity::Length),
    PretermColumn("IgPretermHCZ", Quantity::Head),
    PretermColumn("IgPretermHCPercentile", Quantity::Head),
    ParentHeightColumn("MidParentalHeight"),
    ParentHeightColumn("MidParentalHtZ"),
};

// With the reference column --reference cdc-who adds; tests/score checks every reference's columns.
static_assert(std::size(kColumns) + 1 <= kMaxScoreColumns);
// Dropping kSystolic from BPZ_systolic, for example, would leave four arguments for a function of
// five and stop the build. CorrectedAgeMonths passes without a function because it brings its own
// call.
static_assert(CallsMatchTheirFunctions(kColumns));
// For the BMI chart the Z-score is at index 1, its percentile at 2, the modified Z-score at 9 and
// the flag at 10, so each source precedes what is read from it. Moving the flag above the modified
// Z-score would not compile.
static_assert(ChartsAreWhole(kColumns));

// WithCalls takes the table as a template argument by reference, so kColumns has to be a constexpr
// object of static storage. CorrectedAgeCell is kept, as only null calls are filled in.
constexpr auto kScoreColumns = WithCalls<kColumns>();

}  // namespace

// Columns from ScoreColumns() have their call set, so the fallback serves a column made without
// WithCalls, such as a bare ChartColumn. A column with neither call nor function must not come
// here: CallDescribed would go through the null call.
double CallColumn(const ScoreColumn& column, const GrowthCalculator& calculator, const ScoreRow& row) noexcept {
    return column.call != nullptr ? column.call(calculator, row) : CallDescribed(column, calculator, row);
}

// The span views a constant table of static storage, so it and pointers to its columns stay valid
// while the program runs. It is the table with the calls filled in, not kColumns.
std::span<const ScoreColumn> ScoreColumns() noexcept { return kScoreColumns; }

// The family decides the text, and only two cases look further: the CDC charts at the part, the
// parents' heights at the function. The result is a literal that the caller must not free.
const char* ReferenceText(const ScoreColumn& column) noexcept {
    switch (column.family) {
    case ReferenceFamily::Computed:
        return "weight / height squared";
    case ReferenceFamily::CdcGrowth:
        // The modified Z-score and the flag are picked out first; what remains, the Z-score and
        // the percentile, shares the plain text.
        if (column.part == ChartPart::ModifiedZ) return "CDC 2000 growth charts (2000), modified Z-score";
        if (column.part == ChartPart::Flag) return "CDC cut-offs for biologically implausible values";
        return "CDC 2000 growth charts (2000)";
    case ReferenceFamily::CdcExtendedBmi:
        return "CDC extended BMI-for-age (2022)";
    case ReferenceFamily::Who:
        return "WHO Child Growth Standards (2006)";
    case ReferenceFamily::BloodPressure:
        return "NHBPEP Fourth Report (2004)";
    case ReferenceFamily::BloodPressure2017:
        return "AAP clinical practice guideline's blood-pressure tables (2017)";
    case ReferenceFamily::Rates:
        return "closed-form heart-rate and respiratory-rate references";
    case ReferenceFamily::ReferenceChoice:
        return "the CDC's recommendation: WHO under 24 months, CDC 2000 from 24";
    case ReferenceFamily::Intergrowth:
        return "INTERGROWTH-21st newborn size (2014; very preterm 2016)";
    case ReferenceFamily::IntergrowthPreterm:
        return "INTERGROWTH-21st postnatal growth of preterm infants (2015)";
    case ReferenceFamily::Correction:
        return "the age less the weeks short of 40+0";
    case ReferenceFamily::Who2007:
        return "WHO Reference 2007 (5 to 19 years)";
    case ReferenceFamily::WhoArmSkinfolds:
        return "WHO Child Growth Standards (2006)";
    case ReferenceFamily::ParentHeights:
        // Both mid-parental columns have one family, so the function's name tells them apart. The
        // null test must come before the name is read, and string_view compares characters where
        // == on the pointers would compare addresses.
        if (column.function != nullptr && std::string_view(column.function->name) == "MidParentalHtZ") {
            return "CDC 2000 stature-for-age at 20 years";
        }
        // With a father of 180 cm and a mother of 165 cm the formula gives (180 + 165 + 13) / 2 =
        // 179 for a boy and (180 + 165 - 13) / 2 = 166 for a girl.
        return "(father + mother + 13) / 2 for a boy, - 13 for a girl";
    }
    // Every family listed returns above. There is no default case, so a compiler that warns about
    // unhandled enumerators can point out a new family; until it has a case its text is empty, not
    // null.
    return "";
}

}  // namespace somatrix
