// score_columns_test.cpp - the checks a table of score columns passes when it is compiled reject the rows that
// do not fit their function or leave a chart's column out, and every table the scorer reads has its calls.
#include "score_columns.h"
#include "who_score_columns.h"

#include <gtest/gtest.h>

#include <array>

namespace somatrix {
namespace {

constexpr ScoreColumn kHeartRate{.name = "HRZ",
                                 .function = Function("HRZ"),
                                 .reads = {Quantity::Age, Quantity::Hr},
                                 .beside = Quantity::Hr,
                                 .family = ReferenceFamily::Rates};

constexpr ScoreChart kWeight{.z = Function("WtZ"),
                             .percentile = Function("WtPercentile"),
                             .modifiedZ = Function("WtModZ"),
                             .flag = "WtBiv",
                             .flagMeasure = BivMeasure::Weight,
                             .reads = {Quantity::Sex, Quantity::Age, Quantity::Weight},
                             .beside = Quantity::Weight,
                             .family = ReferenceFamily::CdcGrowth,
                             .population = kAnyAge,
                             .populationText = "any age",
                             .zBatch = {.ageSpan = spans::WtZ}};

constexpr ScoreColumn WithReads(ScoreColumn column, CallArguments reads) {
    column.reads = reads;
    return column;
}

constexpr std::array kFits = {kHeartRate};
constexpr std::array kOneArgumentShort = {WithReads(kHeartRate, {Quantity::Age})};
// The sex where HRZ takes a number.
constexpr std::array kBooleanForNumber = {WithReads(kHeartRate, {Quantity::Sex, Quantity::Hr})};
// A number where WtZ takes the sex.
constexpr std::array kNumberForBoolean = {WithReads(ChartColumn(kWeight, ChartPart::Z),
                                                    {Quantity::Age, Quantity::Age, Quantity::Weight})};
// A span form over sex, age and measurement given length and weight.
constexpr std::array kSpanOfOtherArguments = {WithReads(ChartColumn(kWeight, ChartPart::Z),
                                                        {Quantity::Sex, Quantity::Length, Quantity::Weight})};
static_assert(CallsMatchTheirFunctions(kFits));
static_assert(!CallsMatchTheirFunctions(kOneArgumentShort));
static_assert(!CallsMatchTheirFunctions(kBooleanForNumber));
static_assert(!CallsMatchTheirFunctions(kNumberForBoolean));
static_assert(!CallsMatchTheirFunctions(kSpanOfOtherArguments));

constexpr std::array kWhole = {ChartColumn(kWeight, ChartPart::Z), ChartColumn(kWeight, ChartPart::Percentile),
                               ChartColumn(kWeight, ChartPart::ModifiedZ), ChartColumn(kWeight, ChartPart::Flag)};
constexpr std::array kNoModifiedZ = {ChartColumn(kWeight, ChartPart::Z), ChartColumn(kWeight, ChartPart::Percentile),
                                     ChartColumn(kWeight, ChartPart::Flag)};
constexpr std::array kPercentileFirst = {ChartColumn(kWeight, ChartPart::Percentile),
                                         ChartColumn(kWeight, ChartPart::Z), ChartColumn(kWeight, ChartPart::ModifiedZ),
                                         ChartColumn(kWeight, ChartPart::Flag)};
constexpr std::array kNoFlag = {ChartColumn(kWeight, ChartPart::Z), ChartColumn(kWeight, ChartPart::Percentile),
                                ChartColumn(kWeight, ChartPart::ModifiedZ)};
static_assert(ChartsAreWhole(kWhole));
static_assert(!ChartsAreWhole(kNoModifiedZ));
static_assert(!ChartsAreWhole(kPercentileFirst));
static_assert(!ChartsAreWhole(kNoFlag));

// A chart's columns take their names and functions from it; the flag its source's function.
static_assert(std::string_view(ChartColumn(kWeight, ChartPart::Percentile).name) == "WtPercentile");
static_assert(std::string_view(ChartColumn(kWeight, ChartPart::Flag).name) == "WtBiv");
static_assert(ChartColumn(kWeight, ChartPart::Flag).function == Function("WtModZ"));
static_assert(ChartColumn(kWeight, ChartPart::Z).Needs() ==
              (Bit(Quantity::Sex) | Bit(Quantity::Age) | Bit(Quantity::Weight)));
// A population other than every age needs the age, whether the call reads it or not.
constexpr ScoreChart kWeightForLength{.z = Function("WtLenZ"),
                                      .percentile = Function("WtLenPercentile"),
                                      .modifiedZ = Function("WtLenModZ"),
                                      .flag = "WtLenBiv",
                                      .flagMeasure = BivMeasure::WeightForLength,
                                      .reads = {Quantity::Sex, Quantity::Length, Quantity::Weight},
                                      .beside = Quantity::Weight,
                                      .family = ReferenceFamily::CdcGrowth,
                                      .population = {0.0, 24.0, false},
                                      .populationText = "under 2 years"};
static_assert(ChartColumn(kWeightForLength, ChartPart::Z).Needs() ==
              (Bit(Quantity::Sex) | Bit(Quantity::Age) | Bit(Quantity::Length) | Bit(Quantity::Weight)));

// The scorer calls each column's call without a check: every column of its tables has one, made by WithCalls
// or its own, and gives what CallDescribed gives.
TEST(ScoreColumns, EveryColumnTheScorerReadsHasItsCall) {
    const GrowthCalculator calculator;
    ScoreRow row;
    row.isMale = 1;
    row.present = Bit(Quantity::Sex);
    for (Quantity q : {Quantity::Age, Quantity::Height, Quantity::Stature, Quantity::Length, Quantity::Weight,
                       Quantity::Head, Quantity::Bmi, Quantity::Sbp, Quantity::Dbp, Quantity::Hr, Quantity::Rr,
                       Quantity::WhoLengthHeight, Quantity::WhoBmi}) {
        row.Set(q, 30.0);
    }
    row.Set(Quantity::Weight, 12.0);
    row.Set(Quantity::Height, 90.0);
    for (std::span<const ScoreColumn> table : {ScoreColumns(), WhoScoreColumns()}) {
        for (const ScoreColumn& column : table) {
            ASSERT_NE(column.call, nullptr) << column.name;
            EXPECT_EQ(column.call(calculator, row), CallDescribed(column, calculator, row)) << column.name;
        }
    }
    EXPECT_NE(ReferenceNameColumn().call, nullptr);
}

}  // namespace
}  // namespace somatrix
