// blood_pressure_2017_test.cpp - the 2017 AAP tables: every printed cell read back and classified at its
// boundary, the height interpolation, the fitted percentile against values computed apart from the
// calculator (tests/calc/bp2017_reference.py), another calculator's cases, rejected input, and the five scores of
// a row at once as they are one by one.
#include "bp2017_reference.h"
#include "expect_result.h"
#include "growth_calculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace somatrix {
namespace {

constexpr HostBool kBoy = 1;
constexpr HostBool kGirl = 0;
constexpr HostBool kSystolic = 1;
constexpr HostBool kDiastolic = 0;
// A pressure that is normal whatever the row: the other reading of a stage test.
constexpr double kLowMmHg = 1.0;

std::string DataPath(const char* name) { return std::string(SOMATRIX_AAP2017_DATA_DIR) + "/" + name; }

// The fields of a CSV line, quotes removed; a quoted field may hold commas ("Metric (cm,kg)") but no quotes.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char ch : line) {
        if (ch == '"') {
            quoted = !quoted;
        } else if (ch == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += ch;
        }
    }
    return fields;
}

// The data lines of a CSV, header dropped.
std::vector<std::vector<std::string>> ReadCsv(const char* name) {
    std::ifstream in(DataPath(name));
    EXPECT_TRUE(in) << name;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) rows.push_back(Fields(line));
    return rows;
}

double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// One printed cell group of tables 4 and 5: a sex, year and height column, one measure.
struct TableRow {
    HostBool isMale;
    int years;
    double heightCm;
    HostBool isSystolic;
    double p50, p90, p95, p95Plus12;
};

std::vector<TableRow> ReadTables() {
    std::vector<TableRow> rows;
    for (const auto& f : ReadCsv("aap2017_bp_tables.csv")) {
        rows.push_back({f[0] == "1" ? kBoy : kGirl, std::atoi(f[1].c_str()), Number(f[3]),
                        f[5] == "sbp" ? kSystolic : kDiastolic, Number(f[6]), Number(f[7]), Number(f[8]),
                        Number(f[9])});
    }
    return rows;
}

// Table 3 as thresholds: for each age group and stage, the adult systolic and diastolic values.
struct StageRule {
    int fromYears;
    int stage;
    double adultSystolic;   // 0 where the row has none
    double adultDiastolic;  // 0 where the row has none
};

std::vector<StageRule> ReadStageRules() {
    std::vector<StageRule> rules;
    for (const auto& f : ReadCsv("aap2017_table3_classification.csv")) {
        rules.push_back({std::atoi(f[0].c_str()), std::atoi(f[2].c_str()), Number(f[5]), Number(f[7])});
    }
    return rules;
}

double AdultValue(const std::vector<StageRule>& rules, int fromYears, int stage, bool systolic) {
    for (const StageRule& r : rules) {
        if (r.fromYears == fromYears && r.stage == stage) return systolic ? r.adultSystolic : r.adultDiastolic;
    }
    ADD_FAILURE() << "no rule for stage " << stage << " from " << fromYears;
    return 0;
}

// The first and the last month of each completed year read the same row.
double FirstMonth(int years) { return years * 12.0; }
double LastMonth(int years) { return years * 12.0 + 11.99; }

TEST(Bp2017Tables, EveryPrintedCellComesBackAtItsColumnsHeight) {
    const GrowthCalculator c;
    const std::vector<TableRow> rows = ReadTables();
    ASSERT_EQ(rows.size(), 476u);
    for (const TableRow& r : rows) {
        for (const double age : {FirstMonth(r.years), LastMonth(r.years)}) {
            SCOPED_TRACE(testing::Message() << "sex " << r.isMale << ", " << age << " months, " << r.heightCm
                                            << " cm, systolic " << r.isSystolic);
            EXPECT_EQ(c.BP2017P90(r.isMale, age, r.heightCm, r.isSystolic), r.p90);
            EXPECT_EQ(c.BP2017P95(r.isMale, age, r.heightCm, r.isSystolic), r.p95);
            EXPECT_EQ(c.BP2017P95Plus12(r.isMale, age, r.heightCm, r.isSystolic), r.p95Plus12);
        }
    }
}

// Below 13 years a reading reaches a stage at the table's value or the adult one, whichever is lower; one
// mmHg less it stays below that stage. Where two stages share a boundary (a diastolic 90th above 80 mmHg
// meets stage 1's 80) the reading reaches the higher.
TEST(Bp2017Stage, EveryCellBelow13ClassifiesAtItsBoundary) {
    const GrowthCalculator c;
    const std::vector<StageRule> rules = ReadStageRules();
    int checked = 0;
    for (const TableRow& r : ReadTables()) {
        if (r.years >= 13) continue;
        const bool systolic = r.isSystolic != 0;
        const double boundary[4] = {0, std::min(r.p90, AdultValue(rules, 1, 1, systolic)),
                                    std::min(r.p95, AdultValue(rules, 1, 2, systolic)),
                                    std::min(r.p95Plus12, AdultValue(rules, 1, 3, systolic))};
        for (int stage = 1; stage <= 3; ++stage) {
            int reached = stage;
            while (reached < 3 && boundary[reached + 1] <= boundary[stage]) ++reached;
            for (const double age : {FirstMonth(r.years), LastMonth(r.years)}) {
                SCOPED_TRACE(testing::Message() << "sex " << r.isMale << ", " << age << " months, " << r.heightCm
                                                << " cm, systolic " << systolic << ", stage " << stage);
                const double at = boundary[stage];
                const double below = at - 1;
                const double stageAt = systolic ? c.BP2017Stage(r.isMale, age, r.heightCm, at, kLowMmHg)
                                                : c.BP2017Stage(r.isMale, age, r.heightCm, kLowMmHg, at);
                const double stageBelow = systolic ? c.BP2017Stage(r.isMale, age, r.heightCm, below, kLowMmHg)
                                                   : c.BP2017Stage(r.isMale, age, r.heightCm, kLowMmHg, below);
                EXPECT_EQ(stageAt, reached);
                EXPECT_LT(stageBelow, stage);
                EXPECT_GE(stageBelow, 0);
                // The printed figure itself reaches the stage, whichever of the two values is lower.
                const double cell = stage == 1 ? r.p90 : stage == 2 ? r.p95 : r.p95Plus12;
                EXPECT_GE(systolic ? c.BP2017Stage(r.isMale, age, r.heightCm, cell, kLowMmHg)
                                   : c.BP2017Stage(r.isMale, age, r.heightCm, kLowMmHg, cell),
                          stage);
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 2 * 12 * 7 * 2 * 3 * 2);
}

// From 13 years the adult values alone, whatever the table holds; elevated is systolic only.
TEST(Bp2017Stage, From13TheAdultThresholdsAlone) {
    const GrowthCalculator c;
    const std::vector<StageRule> rules = ReadStageRules();
    for (const TableRow& r : ReadTables()) {
        if (r.years < 13 || !r.isSystolic) continue;
        for (const double age : {FirstMonth(r.years), LastMonth(r.years)}) {
            SCOPED_TRACE(testing::Message() << "sex " << r.isMale << ", " << age << " months, " << r.heightCm << " cm");
            for (int stage = 1; stage <= 3; ++stage) {
                const double sbp = AdultValue(rules, 13, stage, true);
                EXPECT_EQ(c.BP2017Stage(r.isMale, age, r.heightCm, sbp, kLowMmHg), stage);
                EXPECT_EQ(c.BP2017Stage(r.isMale, age, r.heightCm, sbp - 1, kLowMmHg), stage - 1);
                const double dbp = AdultValue(rules, 13, stage, false);
                if (dbp == 0) continue;
                EXPECT_EQ(c.BP2017Stage(r.isMale, age, r.heightCm, kLowMmHg, dbp), stage);
                EXPECT_EQ(c.BP2017Stage(r.isMale, age, r.heightCm, kLowMmHg, dbp - 1), stage == 3 ? 2 : 0);
            }
        }
    }
}

struct StageCase {
    const char* name;
    HostBool isMale;
    double ageMonths;
    double heightCm;
    double sbp;
    double dbp;
    double stage;
};

class Bp2017StageCase : public testing::TestWithParam<StageCase> {};

TEST_P(Bp2017StageCase, IsTheHigherOfTheTwo) {
    const StageCase& s = GetParam();
    EXPECT_EQ(GrowthCalculator{}.BP2017Stage(s.isMale, s.ageMonths, s.heightCm, s.sbp, s.dbp), s.stage);
}

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

// A boy of 10 years at his 50th-percentile column (141.3 cm): systolic 90th 112, 95th 116, 95th + 12 128;
// diastolic 90th 74, 95th 77, 95th + 12 89. A girl of 12 at 154.8 cm: systolic 90th 118, 95th 122.
INSTANTIATE_TEST_SUITE_P(Staged, Bp2017StageCase, testing::Values(
    StageCase{"BothNormal", kBoy, 120, 141.3, 111, 73, 0},
    StageCase{"SystolicElevated", kBoy, 120, 141.3, 112, 73, 1},
    StageCase{"DiastolicStage1OverSystolicElevated", kBoy, 120, 141.3, 112, 77, 2},
    StageCase{"SystolicStage2OverDiastolicNormal", kBoy, 120, 141.3, 128, 50, 3},
    StageCase{"DiastolicAtTheTableBelowTheAdult90", kBoy, 120, 141.3, 100, 89, 3},
    StageCase{"FractionalPressuresJustBelow", kBoy, 120, 141.3, 111.99999999999999, 73.99999999999999, 0},
    // The girl's 90th percentile (118) lies below the adult 120: the table's value counts.
    StageCase{"TableBelowTheAdultValue", kGirl, 144, 154.8, 118, 60, 1},
    // At 12 years 11 months the child thresholds still hold; from 13 years the adult ones.
    StageCase{"LastMonthBefore13", kGirl, 155.99, 154.8, 119, 60, 1},
    StageCase{"At13Years", kGirl, 156, 154.8, 119, 60, 0},
    StageCase{"AdolescentDiastolic80IsStage1", kBoy, 180, 170, 110, 80, 2},
    StageCase{"AdolescentSystolic125Elevated", kBoy, 180, 170, 125, 79, 1},
    // Only the low byte of the sex slot counts: 256 is a girl.
    StageCase{"Flag256IsAGirl", 256, 144, 154.8, 118, 60, 1}),
    CaseName<StageCase>);

// Between two columns the values are linear in height; outside them the end column's.
TEST(Bp2017Tables, InterpolateLinearlyInHeightAndHoldTheEndColumnsOutside) {
    const GrowthCalculator c;
    // Girls, 10 years: 25th column 136.3 cm systolic 90th 111, 50th column 141 cm systolic 90th 112.
    EXPECT_NEAR(c.BP2017P90(kGirl, 120, (136.3 + 141) / 2, kSystolic), 111.5, 1e-12);
    EXPECT_NEAR(c.BP2017P90(kGirl, 120, 136.3 + 0.25 * (141 - 136.3), kSystolic), 111.25, 1e-12);
    // Boys, 1 year: 5th column 77.2 cm, 95th column 87.9 cm.
    EXPECT_EQ(c.BP2017P95(kBoy, 12, 50, kSystolic), 102);
    EXPECT_EQ(c.BP2017P95(kBoy, 12, 77.19999999999999, kSystolic), 102);
    EXPECT_EQ(c.BP2017P95(kBoy, 12, 120, kDiastolic), 57);
    EXPECT_EQ(c.BP2017P95Plus12(kBoy, 12, 1e300, kSystolic), 117);
}

TEST(Bp2017Tables, ReadTheCompletedYearOfAge) {
    const GrowthCalculator c;
    // Boys, 5th-percentile column of 1 year 77.2 cm, 2 years 86.1 cm: systolic 90th 98 and 100.
    EXPECT_EQ(c.BP2017P90(kBoy, 23.999999999999996, 77.2, kSystolic), 98);
    EXPECT_EQ(c.BP2017P90(kBoy, 24, 86.1, kSystolic), 100);
    EXPECT_EQ(c.BP2017P90(kBoy, 215.99999999999997, 163.8, kSystolic), 128);  // 17 years, 5th column
}

// Reference values from bp2017_reference.h, written by tests/calc/bp2017_reference.py.
using bp2017_reference::FitCase;

class Bp2017Fit : public testing::TestWithParam<FitCase> {};

TEST_P(Bp2017Fit, MatchesTheIndependentFit) {
    const FitCase& f = GetParam();
    const GrowthCalculator c;
    // Interpolated in doubles, a pressure between two columns may lie an ulp from the exact value's.
    EXPECT_NEAR(c.BP2017P90(f.isMale, f.ageMonths, f.heightCm, f.isSystolic), f.p90, 1e-12);
    EXPECT_NEAR(c.BP2017P95(f.isMale, f.ageMonths, f.heightCm, f.isSystolic), f.p95, 1e-12);
    EXPECT_NEAR(c.BP2017P95Plus12(f.isMale, f.ageMonths, f.heightCm, f.isSystolic), f.p95Plus12, 1e-12);
    EXPECT_NEAR(c.BP2017Z(f.isMale, f.ageMonths, f.heightCm, f.isSystolic, f.bpMmHg), f.z, 1e-13);
    EXPECT_NEAR(c.BP2017Percentile(f.isMale, f.ageMonths, f.heightCm, f.isSystolic, f.bpMmHg), f.percentile, 1e-11);
}

INSTANTIATE_TEST_SUITE_P(Cases, Bp2017Fit, testing::ValuesIn(bp2017_reference::kFitCases), CaseName<FitCase>);

// The fit is one normal a row: the percentile rises with the pressure, and the fitted Z-scores of the 50th,
// 90th and 95th straddle theirs (least squares leaves residuals of both signs).
TEST(Bp2017Fit, RisesWithThePressureAndLiesNearTheTabulatedPercentiles) {
    const GrowthCalculator c;
    for (const TableRow& r : ReadTables()) {
        const double age = FirstMonth(r.years);
        const double p50 = c.BP2017Percentile(r.isMale, age, r.heightCm, r.isSystolic, r.p50);
        const double p90 = c.BP2017Percentile(r.isMale, age, r.heightCm, r.isSystolic, r.p90);
        const double p95 = c.BP2017Percentile(r.isMale, age, r.heightCm, r.isSystolic, r.p95);
        EXPECT_LT(p50, p90);
        EXPECT_LT(p90, p95);
        EXPECT_NEAR(p50, 50, 2);
        EXPECT_NEAR(p90, 90, 2.5);
        EXPECT_NEAR(p95, 95, 1);
    }
}

// The cases of calc/tables/data/aap2017/baylor_comparison_cases.csv, scored by the Baylor College of
// Medicine's web calculator, which rounds to whole percentiles and follows a method of its own: within 10
// percentile points, as its file advises. Two diastolic cases are further off, where that calculator also
// differs from pedbp, the package that wrote the cases, by 10 and 7 points: bcm-05 (Baylor 40, pedbp 50, here
// 54.0) and bcm-29 (Baylor 43, pedbp 50, here 55.7, the case whose height Baylor scores at the 68th
// percentile for a median height).
TEST(Bp2017Fit, AgreesWithAnotherCalculatorWithinItsTolerance) {
    const GrowthCalculator c;
    const auto cases = ReadCsv("baylor_comparison_cases.csv");
    const auto results = ReadCsv("baylor_comparison_cases_results.csv");
    ASSERT_EQ(cases.size(), 30u);
    ASSERT_EQ(results.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& f = cases[i];
        const auto& b = results[i];
        const std::string& id = f[0];
        const HostBool isMale = f[7] == "1" ? kBoy : kGirl;
        const double age = Number(f[5]), height = Number(f[11]);
        ASSERT_EQ(Number(b[5]), height) << id;
        const double sbp = c.BP2017Percentile(isMale, age, height, kSystolic, Number(f[12]));
        const double dbp = c.BP2017Percentile(isMale, age, height, kDiastolic, Number(f[13]));
        EXPECT_NEAR(sbp, Number(b[10]), 10) << id;
        EXPECT_NEAR(dbp, Number(b[11]), (id == "bcm-05" || id == "bcm-29") ? 15 : 10) << id;
        // pedbp's own percentiles, 10, 50 and 90 by construction, lie within 10 as well.
        EXPECT_NEAR(sbp, Number(f[15]), 10) << id;
        EXPECT_NEAR(dbp, Number(f[16]), 10) << id;
    }
}

// ScoreBp2017's five against the one-call functions, to the bit; counts the rows that differ.
void ExpectOneCallScores(HostBool isMale, double age, double heightCm, double sbp, double dbp, int& mismatches) {
    const GrowthCalculator c;
    const Bp2017Scores s = c.ScoreBp2017(isMale, age, heightCm, sbp, dbp);
    const double shared[] = {s.zSystolic, s.zDiastolic, s.percentileSystolic, s.percentileDiastolic, s.stage};
    const double oneCall[] = {c.BP2017Z(isMale, age, heightCm, kSystolic, sbp),
                              c.BP2017Z(isMale, age, heightCm, kDiastolic, dbp),
                              c.BP2017Percentile(isMale, age, heightCm, kSystolic, sbp),
                              c.BP2017Percentile(isMale, age, heightCm, kDiastolic, dbp),
                              c.BP2017Stage(isMale, age, heightCm, sbp, dbp)};
    for (int k = 0; k < 5; ++k) {
        if (std::bit_cast<std::uint64_t>(shared[k]) == std::bit_cast<std::uint64_t>(oneCall[k])) continue;
        if (++mismatches > 10) return;
        ADD_FAILURE() << "score " << k << " of (" << isMale << ", " << age << ", " << heightCm << ", " << sbp << ", "
                      << dbp << "): " << shared[k] << ", one call " << oneCall[k];
    }
}

// At every printed cell's height, just below it and between columns, at the first and last month of its year,
// with readings at and beyond its percentiles; and at the edges of the ages, heights and pressures with every
// sex, including the rejected ones.
TEST(ScoreBp2017, GivesTheFiveOneCallScoresBitForBit) {
    int mismatches = 0;
    for (const TableRow& r : ReadTables()) {
        const double pairs[][2] = {{r.p50, r.p90}, {r.p95, r.p95Plus12}, {r.p95Plus12 + 1, kLowMmHg}};
        for (const double age : {FirstMonth(r.years), LastMonth(r.years)}) {
            for (const double height : {r.heightCm, std::nextafter(r.heightCm, 0.0), r.heightCm + 0.5}) {
                for (const auto& pair : pairs) {
                    // The row's reading as both the systolic and the diastolic one.
                    ExpectOneCallScores(r.isMale, age, height, pair[0], pair[1], mismatches);
                    ExpectOneCallScores(r.isMale, age, height, pair[1], pair[0], mismatches);
                }
            }
        }
    }
    const double ages[] = {kNaN, -kInf, -1, 0, 11.99, std::nextafter(12.0, 0.0), 12, 155.99, 156,
                           std::nextafter(216.0, 0.0), 216, kInf};
    const double heights[] = {kNaN, -kInf, -1, 0, 1e-300, 50, 120.3, 300, kInf};
    const double pressures[] = {kNaN, -kInf, -1, 0, 1e-300, 45, 80, 90, 120, 130, 140, 1e308, kInf};
    for (const HostBool isMale : {kGirl, kBoy, HostBool{256}}) {
        for (const double age : ages) {
            for (const double height : heights) {
                for (const double sbp : pressures) {
                    for (const double dbp : pressures) ExpectOneCallScores(isMale, age, height, sbp, dbp, mismatches);
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

struct RejectedCase {
    const char* name;
    double ageMonths;
    double heightCm;
    double mmHg;  // the pressure of BP2017Z and BP2017Percentile, both pressures of BP2017Stage
};

class Bp2017Rejected : public testing::TestWithParam<RejectedCase> {};

TEST_P(Bp2017Rejected, GivesEachFunctionsSentinel) {
    const RejectedCase& r = GetParam();
    const GrowthCalculator c;
    for (const HostBool isMale : {kBoy, kGirl}) {
        for (const HostBool systolic : {kSystolic, kDiastolic}) {
            const bool pressureOnly = r.mmHg != 100;
            if (!pressureOnly) {
                EXPECT_EQ(c.BP2017P90(isMale, r.ageMonths, r.heightCm, systolic), InvalidMeasurement);
                EXPECT_EQ(c.BP2017P95(isMale, r.ageMonths, r.heightCm, systolic), InvalidMeasurement);
                EXPECT_EQ(c.BP2017P95Plus12(isMale, r.ageMonths, r.heightCm, systolic), InvalidMeasurement);
            }
            EXPECT_EQ(c.BP2017Z(isMale, r.ageMonths, r.heightCm, systolic, r.mmHg), InvalidZ);
            EXPECT_EQ(c.BP2017Percentile(isMale, r.ageMonths, r.heightCm, systolic, r.mmHg), InvalidPct);
        }
        EXPECT_EQ(c.BP2017Stage(isMale, r.ageMonths, r.heightCm, r.mmHg, 60), InvalidCategory);
        EXPECT_EQ(c.BP2017Stage(isMale, r.ageMonths, r.heightCm, 100, r.mmHg == 100 ? 60 : r.mmHg), InvalidCategory);
    }
}

INSTANTIATE_TEST_SUITE_P(Rejected, Bp2017Rejected, testing::Values(
    RejectedCase{"AgeJustBelowOneYear", 11.999999999999998, 80, 100},
    RejectedCase{"AgeZero", 0, 80, 100},
    RejectedCase{"Age18Years", 216, 170, 100},
    RejectedCase{"NaNAge", kNaN, 120, 100},
    RejectedCase{"InfiniteAge", kInf, 120, 100},
    RejectedCase{"HeightZero", 120, 0, 100},
    RejectedCase{"NegativeHeight", 120, -140, 100},
    RejectedCase{"NaNHeight", 120, kNaN, 100},
    RejectedCase{"InfiniteHeight", 120, kInf, 100},
    RejectedCase{"PressureZero", 120, 140, 0},
    RejectedCase{"NegativePressure", 120, 140, -100},
    RejectedCase{"NaNPressure", 120, 140, kNaN},
    RejectedCase{"InfinitePressure", 120, 140, kInf}),
    CaseName<RejectedCase>);

}  // namespace
}  // namespace somatrix
