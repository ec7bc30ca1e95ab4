// row_scorer_test.cpp - each cell of a row is its worksheet function's own result, also where a percentile
// is taken from the Z-score of the same chart.
#include "formula.h"
#include "growth_calculator.h"
#include "row_scorer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace somatrix {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Text(double value) {
    char text[kMaxNumberText];
    return std::string(text, FormatNumber(value, text));
}

// Sex, age, height (as stature) and bmi mapped: the BMI and stature columns.
ColumnMapping GrowthMapping() {
    ColumnMapping mapping;
    mapping.column[static_cast<int>(Input::Sex)] = 0;
    mapping.column[static_cast<int>(Input::Age)] = 1;
    mapping.column[static_cast<int>(Input::Height)] = 2;
    mapping.column[static_cast<int>(Input::Bmi)] = 3;
    mapping.heightConvention = HeightConvention::Stature;
    return mapping;
}

// Every result as the function gives it: sentinels kept, at every age, in eval's text.
CellStyle EveryResult() {
    CellStyle style;
    style.keepSentinels = true;
    style.extrapolate = true;
    style.exact = true;
    return style;
}

// The cells RowScorer writes for one row.
std::string ScoredCells(const RowScorer& scorer, ScoreRow row) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    OutputBuffer output;
    output.Attach(file);
    RowResults results;
    ScoreCounts counts;
    scorer.Score(row, results, counts);
    scorer.WriteCells(results, output);
    EXPECT_TRUE(output.Flush());
    std::rewind(file);
    std::string cells;
    for (int ch = std::fgetc(file); ch != EOF; ch = std::fgetc(file)) cells.push_back(static_cast<char>(ch));
    std::fclose(file);
    return cells;
}

// The same cells from the functions called one by one, each flag from its own call of the modified Z-score.
std::string DirectCells(HostBool isMale, double age, double height, double bmi) {
    const GrowthCalculator c;
    std::string cells;
    for (double result : {c.BmiZ(isMale, age, bmi), c.BmiPercentile(isMale, age, bmi), c.BmiExtZ(isMale, age, bmi),
                          c.BmiExtPercentile(isMale, age, bmi), c.BmiPct95(isMale, age, bmi),
                          c.BmiModZ(isMale, age, bmi), BivFlagCell(BivMeasure::Bmi, c.BmiModZ(isMale, age, bmi)),
                          c.HtZ(isMale, age, height), c.HtPercentile(isMale, age, height), c.HtModZ(isMale, age, height),
                          BivFlagCell(BivMeasure::Height, c.HtModZ(isMale, age, height))}) {
        cells += ',';
        cells += Text(result);
    }
    return cells;
}

void ExpectDirectResults(const RowScorer& scorer, HostBool isMale, double age, double height, double bmi) {
    ScoreRow row;
    row.isMale = isMale;
    row.present = Bit(Quantity::Sex);
    row.Set(Quantity::Age, age);
    row.Set(Quantity::Height, height);
    row.Set(Quantity::Stature, height);
    row.Set(Quantity::Bmi, bmi);
    EXPECT_EQ(ScoredCells(scorer, row), DirectCells(isMale, age, height, bmi))
        << "male " << isMale << " age " << age << " height " << height << " bmi " << bmi;
}

TEST(RowScorer, PercentilesFromTheZScoreAreTheFunctionsOwnAtTheEdges) {
    const RowScorer scorer(GrowthMapping(), EveryResult());
    // Ages around the chart bounds, measurements that are rejected, zero, infinitesimal, overflowing,
    // infinite and NaN: the Z-score functions' sentinels and infinities must not reach the percentiles.
    const double ages[] = {kNaN, -kInf, -1.0, 0.0, 23.5, 23.999999999999996, 24.0, 24.5, 36.0, 100.25,
                           239.5, 240.0, 240.5, 1e300, kInf};
    const double values[] = {kNaN, -kInf, -1.0, -0.0, 0.0, 5e-324, 1e-300, 1.9999999999999998, 2.0, 15.5,
                             110.0, 200.0, 200.00000000000003, 1e6, 1e300, kInf};
    for (HostBool isMale : {HostBool{0}, HostBool{1}, HostBool{256}}) {
        for (double age : ages) {
            for (double value : values) ExpectDirectResults(scorer, isMale, age, value, value);
        }
    }
}

TEST(RowScorer, PercentilesFromTheZScoreAreTheFunctionsOwnOverTheCharts) {
    const RowScorer scorer(GrowthMapping(), EveryResult());
    std::mt19937_64 random(20240607);
    std::uniform_real_distribution<double> age(20.0, 250.0);
    std::uniform_real_distribution<double> height(40.0, 220.0);
    std::uniform_real_distribution<double> bmi(1.0, 60.0);
    for (int i = 0; i < 20000; ++i) {
        ExpectDirectResults(scorer, static_cast<HostBool>(i & 1), age(random), height(random), bmi(random));
    }
}

}  // namespace
}  // namespace somatrix
