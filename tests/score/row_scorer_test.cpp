// row_scorer_test.cpp - each cell of a row is its worksheet function's own result, also where a percentile
// is taken from the Z-score of the same chart.
#include "formula.h"
#include "growth_calculator.h"
#include "row_scorer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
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

// The same cells from each column's function called on its own, each flag from its own call of the modified
// Z-score: CallColumn, which reads nothing of the other columns.
std::string DirectCells(const RowScorer& scorer, const ScoreRow& row) {
    const GrowthCalculator c;
    std::string cells;
    for (const RowScorer::Column& column : scorer.Columns()) {
        cells += ',';
        cells += Text(CallColumn(*column.entry, c, row));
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
    EXPECT_EQ(ScoredCells(scorer, row), DirectCells(scorer, row))
        << "male " << isMale << " age " << age << " height " << height << " bmi " << bmi;
}

// The mapping gives the charts whose percentile is read from their Z-score and whose flag from their
// modified Z-score.
TEST(RowScorer, TheGrowthMappingHasPercentilesAndFlagsReadFromOtherColumns) {
    const RowScorer scorer(GrowthMapping(), EveryResult());
    int percentiles = 0;
    int flags = 0;
    for (const RowScorer::Column& column : scorer.Columns()) {
        percentiles += column.percentileOfZ >= 0;
        flags += column.flagOf >= 0;
    }
    EXPECT_GT(percentiles, 0);
    EXPECT_GT(flags, 0);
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

namespace somatrix {
namespace {

// Every input mapped: sex, age, height, length, weight, head, sbp, dbp, hr, rr, the position and oedema; bmi
// from height and weight unless withBmi.
ColumnMapping EveryInput(bool withBmi, HeightConvention convention) {
    ColumnMapping mapping;
    const Input inputs[] = {Input::Sex,     Input::Age,    Input::Height,      Input::Length, Input::Weight,
                            Input::Head,    Input::Sbp,    Input::Dbp,         Input::Hr,     Input::Rr,
                            Input::Arm,     Input::Triceps, Input::Subscapular, Input::Father, Input::Mother,
                            Input::Position, Input::Oedema, Input::Bmi};
    int column = 0;
    for (Input input : inputs) {
        if (input == Input::Bmi && !withBmi) continue;
        mapping.column[static_cast<int>(input)] = column++;
    }
    mapping.heightConvention = convention;
    return mapping;
}

// A row as the reader may give it: each quantity present or not, values in and out of every range, at the
// charts' edges, NaN and infinities; Stature and Length the height where the row has one, as read; the WHO's
// age mostly the age, or its whole day as the reader gives it for ages in days; a position and oedema now and
// then.
ScoreRow RandomRow(std::mt19937& random) {
    const double ages[] = {0, 12, 23.999, 24, 24.5, 35.99, 36, 36.5, 48, 60, 120, 203.9, 204, 215.99, 216,
                           239.5, 240, 240.5, 300, -1, kNaN, kInf, 8.98, 9.0, 23.984, 23.9999, 60.98, 60.99,
                           61.0};
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    ScoreRow row;
    row.isMale = static_cast<HostBool>(random() % 3 == 0 ? 256 : random() % 2);
    auto maybe = [&](Quantity quantity, double low, double high) {
        if (random() % 8 == 0) return;
        double value = low + (high - low) * unit(random);
        if (random() % 40 == 0) value = random() % 2 ? kNaN : -kInf;
        row.Set(quantity, value);
    };
    if (random() % 10 != 0) row.present |= Bit(Quantity::Sex);
    if (random() % 10 != 0) {
        // Half the random ages within the WHO's tables, to 5 years.
        const double range = random() % 2 ? 62.0 : 250.0;
        row.Set(Quantity::Age, random() % 3 == 0 ? ages[random() % std::size(ages)] : range * unit(random));
        const double age = row.Value(Quantity::Age);
        if (random() % 4 == 0) {
            row.Set(Quantity::WhoAge, std::floor(age * 30.4375 + 0.5) / 30.4375);
        } else if (random() % 8 != 0) {
            row.Set(Quantity::WhoAge, age);
        }
    }
    if (random() % 4 == 0) row.Set(Quantity::Position, static_cast<double>(random() % 2));
    if (random() % 8 == 0) row.Set(Quantity::Oedema, static_cast<double>(random() % 2));
    maybe(Quantity::Height, 40, 200);
    if (row.Has(Quantity::Height) && random() % 4 != 0) {
        row.Set(random() % 2 ? Quantity::Stature : Quantity::Length, row.Value(Quantity::Height));
    }
    maybe(Quantity::Weight, 2, 30);
    if (row.Has(Quantity::Weight) && random() % 2 == 0) row.Set(Quantity::Weight, 4.0 * row.Value(Quantity::Weight));
    maybe(Quantity::Head, 30, 60);
    maybe(Quantity::Bmi, 10, 40);
    maybe(Quantity::Sbp, 60, 160);
    maybe(Quantity::Dbp, 30, 110);
    maybe(Quantity::Hr, 40, 200);
    maybe(Quantity::Rr, 8, 70);
    maybe(Quantity::Arm, 8, 30);
    maybe(Quantity::Triceps, 2, 30);
    maybe(Quantity::Subscapular, 2, 30);
    maybe(Quantity::Father, 140, 200);
    maybe(Quantity::Mother, 140, 190);
    return row;
}

// Scores batches of random rows both ways and compares every result, bit for bit, and every count.
void ExpectBatchesScoredAsOneRowAtATime(const RowScorer& scorer, std::mt19937& random) {
    for (std::size_t n : {std::size_t{1}, std::size_t{7}, kBatchRows}) {
        for (int trial = 0; trial < 200; ++trial) {
            std::vector<ScoreRow> rows(n);
            for (ScoreRow& row : rows) row = RandomRow(random);
            std::vector<ScoreRow> batchRows = rows;
            std::vector<RowResults> one(n), batch(n);
            ScoreCounts oneCounts, batchCounts;
            for (std::size_t r = 0; r < n; ++r) scorer.Score(rows[r], one[r], oneCounts);
            scorer.ScoreBatch(batchRows, batch, batchCounts);
            for (std::size_t r = 0; r < n; ++r) {
                ASSERT_EQ(batch[r].filled, one[r].filled) << "row " << r;
                ASSERT_EQ(batch[r].who, one[r].who) << "row " << r;
                for (std::size_t i = 0; i < scorer.Columns().size(); ++i) {
                    if ((one[r].filled >> i & 1u) == 0) continue;
                    // Bit for bit: NaN results, where kept, are NaN in both.
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(batch[r].value[i]),
                              std::bit_cast<std::uint64_t>(one[r].value[i]))
                        << scorer.Columns()[i].entry->name << " of row " << r;
                }
            }
            for (std::size_t i = 0; i < kMaxScoreColumns; ++i) {
                ASSERT_EQ(batchCounts.outsideAges[i], oneCounts.outsideAges[i]);
                ASSERT_EQ(batchCounts.flaggedLow[i], oneCounts.flaggedLow[i]);
                ASSERT_EQ(batchCounts.flaggedHigh[i], oneCounts.flaggedHigh[i]);
            }
        }
    }
}

// The scorer keeps a row's results and counts in arrays of kMaxScoreColumns, and marks them in 64-bit masks:
// every reference's columns for a file of every input must fit.
TEST(RowScorer, EveryReferencesColumnsFitTheScorersArrays) {
    static_assert(kMaxScoreColumns <= 64);
    for (GrowthReference reference :
         {GrowthReference::Cdc, GrowthReference::Who, GrowthReference::CdcWho, GrowthReference::Who2007}) {
        CellStyle style;
        style.reference = reference;
        for (bool withBmi : {false, true}) {
            const RowScorer scorer(EveryInput(withBmi, HeightConvention::ByAge), style);
            EXPECT_LE(scorer.Columns().size(), kMaxScoreColumns) << static_cast<int>(reference);
        }
    }
}

TEST(RowScorer, ABatchGivesTheResultsAndCountsOfOneRowAtATime) {
    std::mt19937 random(16);
    for (GrowthReference reference :
         {GrowthReference::Cdc, GrowthReference::Who, GrowthReference::CdcWho, GrowthReference::Who2007}) {
        for (bool withBmi : {false, true}) {
            for (HeightConvention convention : {HeightConvention::ByAge, HeightConvention::Stature}) {
                for (bool sentinels : {false, true}) {
                    CellStyle style;
                    style.keepSentinels = sentinels;
                    style.extrapolate = !sentinels;
                    style.reference = reference;
                    SCOPED_TRACE(testing::Message() << "reference " << static_cast<int>(reference) << ", bmi column "
                                                    << withBmi << ", sentinels " << sentinels);
                    ExpectBatchesScoredAsOneRowAtATime(RowScorer(EveryInput(withBmi, convention), style), random);
                }
            }
        }
    }
}

}  // namespace
}  // namespace somatrix
