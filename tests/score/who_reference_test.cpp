// who_reference_test.cpp - `somatrix score --reference`: the WHO standards' columns in place of the CDC's
// growth charts, the CDC's recommendation (the WHO's under 24 months, its own from 24) in the CDC's
// columns, the length or height the WHO's charts expect at day 730 and day 731, the 2007 reference from 61
// months; and the columns of the WHO's arm and skinfolds, the CDC's BMI forms and the parents' heights.
#include "growth_calculator.h"
#include "score_command_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace somatrix {
namespace {

const GrowthCalculator kCalculator;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

// The header's fields and each record's, of a comma-separated output without quotes.
struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> records;

    explicit Table(const std::string& csv) {
        std::istringstream in(csv);
        std::string line;
        std::getline(in, line);
        header = Fields(line);
        while (std::getline(in, line)) records.push_back(Fields(line));
    }
    bool Has(const std::string& name) const {
        for (const std::string& field : header) {
            if (field == name) return true;
        }
        return false;
    }
    // The cell of column name in record r; "(none)" when there is no such column.
    std::string Cell(std::size_t r, const std::string& name) const {
        for (std::size_t c = 0; c < header.size(); ++c) {
            if (header[c] == name) return c < records.at(r).size() ? records.at(r)[c] : "";
        }
        return "(none)";
    }
    double Number(std::size_t r, const std::string& name) const { return std::strtod(Cell(r, name).c_str(), nullptr); }
};

// The medians the WHO publishes: length 87.8018 cm on day 730 and height 87.1303 cm on day 731 (boys),
// weight 3.3464 kg and head circumference 34.4618 cm at birth.
constexpr double kWithinRounding = 1e-12;

TEST_F(ScoreCommand, WhoColumnsTakeThePlaceOfTheCdcGrowthCharts) {
    const CommandRun run = Run("id,sex,agemos,length,weight,head,sbp\n1,M,0,49.8842,3.3464,34.4618,80\n",
                               {"--reference", "who"});
    EXPECT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    for (const char* cdc : {"LenPercentile", "WtPercentile", "OFCPercentile", "BmiZ", "HtZ"}) {
        EXPECT_FALSE(table.Has(cdc)) << cdc;
    }
    for (const char* stem : {"WhoLenHt", "WhoWt", "WhoOFC", "WhoBmi", "WhoWtLen", "WhoWtHt"}) {
        for (const char* suffix : {"Z", "Percentile", "Biv"}) {
            EXPECT_TRUE(table.Has(std::string(stem) + suffix)) << stem << suffix;
        }
    }
    // Not a growth chart: the blood-pressure columns stay (here without a height, so none applies).
    const CommandRun pressure = Run("sex,agemos,height,sbp\nM,30,92,95\n", {"--reference", "who"});
    EXPECT_TRUE(Table(pressure.output).Has("BPZ_systolic")) << pressure.output;

    // The medians score 0 and 50, and no flag.
    for (const char* stem : {"WhoLenHt", "WhoWt", "WhoOFC"}) {
        EXPECT_EQ(table.Cell(0, std::string(stem) + "Z"), "0") << stem;
        EXPECT_EQ(table.Cell(0, std::string(stem) + "Percentile"), "50") << stem;
        EXPECT_EQ(table.Cell(0, std::string(stem) + "Biv"), "0") << stem;
    }
    // Weight-for-length under 24 months; weight-for-height from 24 months only.
    EXPECT_EQ(table.Cell(0, "WhoWtLenZ"), Text(kCalculator.WhoWtLenZ(1, 49.8842, 3.3464)));
    EXPECT_EQ(table.Cell(0, "WhoWtHtZ"), "");
    // The default stays the CDC's.
    EXPECT_TRUE(Table(Run("id,sex,agemos,length,weight\n1,M,0,49.8842,3.3464\n").output).Has("LenPercentile"));
}

struct Measured {
    const char* name;
    const char* csv;  // sex,agemos,... and one row
    std::vector<std::string> options;
};

class WhoLengthOrHeight : public ScoreCommand, public testing::WithParamInterface<Measured> {};

// The WHO's chart holds recumbent length to day 730 and standing height from day 731; a length measured
// from day 731 scores 0.7 cm shorter, a height measured before it 0.7 cm longer. Each row here measures
// 0.7 cm from the median of its day in the other way, or the median itself the chart's way, so scores 0.
TEST_P(WhoLengthOrHeight, IsMovedToTheDaysChart) {
    const Measured& m = GetParam();
    std::vector<std::string> options = {"--reference", "who"};
    options.insert(options.end(), m.options.begin(), m.options.end());
    const CommandRun run = Run(m.csv, options);
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    ASSERT_NE(table.Cell(0, "WhoLenHtZ"), "") << run.output;
    EXPECT_NEAR(table.Number(0, "WhoLenHtZ"), 0.0, kWithinRounding) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Day730And731, WhoLengthOrHeight,
    testing::Values(
        Measured{"LengthOnDay731", "sex,agemos,length\nM,24,87.8303\n", {}},
        Measured{"StatureOnDay730", "sex,agemos,height\nM,23.9999,87.1018\n", {"--height-is-stature"}},
        Measured{"LengthOnDay730", "sex,agemos,length\nM,23.9999,87.8018\n", {}},
        Measured{"HeightOnDay731", "sex,agemos,height\nM,24,87.1303\n", {}},
        // The CDC's rule: a height column under 24 months is a recumbent length, so it stays.
        Measured{"HeightColumnOnDay730", "sex,agemos,height\nM,23.9999,87.8018\n", {}},
        Measured{"HeightColumnAsLengthOnDay731", "sex,agemos,height\nM,24,87.8303\n", {"--height-is-length"}},
        // With both, the one the day's chart holds.
        Measured{"BothOnDay731", "sex,agemos,length,height\nM,24,95,87.1303\n", {}},
        Measured{"BothOnDay730", "sex,agemos,length,height\nM,23.9999,87.8018,50\n", {}}),
    [](const testing::TestParamInfo<Measured>& info) { return info.param.name; });

// The WHO's BMI is of the length or height its chart expects: a length of 87.8303 cm on day 731 is a height
// of 87.1303 cm, and the weight that gives the day's median BMI, 16.0189, over it scores 0.
TEST_F(ScoreCommand, WhoBmiIsOfTheMovedLength) {
    const CommandRun run = Run("sex,agemos,length,weight\nM,24,87.8303,12.161050977490591\n", {"--reference", "who"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NEAR(Table(run.output).Number(0, "WhoBmiZ"), 0.0, 1e-9) << run.output;
    // A bmi column is taken as it stands.
    const CommandRun given = Run("sex,agemos,length,bmi\nM,24,87.8303,16.0189\n", {"--reference", "who"});
    EXPECT_EQ(Table(given.output).Cell(0, "WhoBmiZ"), "0") << given.output;
}

// The WHO's limits of a plausible weight-for-age Z-score are -6 and 5. At birth (boys: SD-3 2.0803,
// SD-2 2.4593, SD2 4.4194, SD3 5.0306 kg) 1 kg is Z -5.85, 0.7 kg -6.64 and 8 kg 7.86.
TEST_F(ScoreCommand, WhoFlagsMarkScoresBeyondTheLimits) {
    const CommandRun run = Run("sex,agemos,weight\nM,0,1\nM,0,0.7\nM,0,8\nM,0,3.3464\n", {"--reference", "who"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    const char* expected[] = {"0", "-1", "1", "0"};
    for (std::size_t r = 0; r < 4; ++r) EXPECT_EQ(table.Cell(r, "WhoWtBiv"), expected[r]) << r;
    // A flagged row keeps its score.
    EXPECT_NEAR(table.Number(1, "WhoWtZ"), -6.64, 0.005);
    EXPECT_NEAR(table.Number(2, "WhoWtZ"), 7.86, 0.005);
}

// Day 1856 is the tables' last: 60.9938 months is scored, 60.9939 months is not, and the summary says so
// (without offering --extrapolate, which cannot score it).
TEST_F(ScoreCommand, WhoScoresEndAtDay1856) {
    const CommandRun run = Run("sex,agemos,weight\nM,60.9938,18.4968\nM,60.9939,18.4968\n", {"--reference", "who"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    EXPECT_EQ(table.Cell(0, "WhoWtPercentile"), "50");
    EXPECT_EQ(table.Cell(1, "WhoWtPercentile"), "");
    // Once for the chart, not once for each of its columns.
    EXPECT_TRUE(Contains(run.errors, "WhoWtZ, WhoWtPercentile and WhoWtBiv: 1 row is outside the ages of the "
                                     "reference, birth to 5 years (days 0 to 1856): left empty\n"))
        << run.errors;
}

// The CDC's recommendation: the WHO's scores under 24 months in the CDC's columns, the CDC's from 24
// months, and a column naming which. Percentiles as each reference gives them: the WHO's unrounded, the
// CDC's to one decimal.
TEST_F(ScoreCommand, CdcWhoScoresUnder24MonthsByTheWho) {
    const CommandRun run = Run("id,sex,agemos,height,weight\n1,M,23.9999,87.8018,12.2\n2,M,24,87.1303,12.2\n"
                               "3,M,,80,11\n",
                               {"--reference", "cdc-who"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    EXPECT_FALSE(table.Has("WhoWtZ"));
    EXPECT_EQ(table.Cell(0, "GrowthReference"), "WHO");
    EXPECT_EQ(table.Cell(1, "GrowthReference"), "CDC");
    EXPECT_EQ(table.Cell(2, "GrowthReference"), "");
    EXPECT_EQ(table.Cell(0, "LenPercentile"), "50");
    EXPECT_EQ(table.Cell(0, "WtPercentile"), Text(kCalculator.WhoWtPercentile(1, 23.9999, 12.2)));
    EXPECT_EQ(table.Cell(0, "HtZ"), "");
    EXPECT_EQ(table.Cell(1, "WtPercentile"), Pct(kCalculator.WtPercentile(1, 24, 12.2)));
    EXPECT_EQ(table.Cell(1, "HtZ"), Text(kCalculator.HtZ(1, 24, 87.1303)));
    EXPECT_EQ(table.Cell(1, "LenPercentile"), "");  // a height column from 24 months is a stature
    // The WHO's BMI under 24 months, where the CDC has none.
    EXPECT_EQ(table.Cell(0, "BmiZ"), Text(kCalculator.WhoBmiZ(1, 23.9999, kCalculator.BmiCompute(87.8018, 12.2))));

    // Re-scored with --replace, the reference column is written in place like the scores.
    const CommandRun again = Run(run.output, {"--reference", "cdc-who", "--replace"});
    EXPECT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(again.output, run.output);
}

// 0.7 kg at birth is a CDC modified Z-score of -4.47, plausible by the CDC's cut-off of -5, and a WHO
// Z-score of -6.64, implausible by the WHO's limit of -6: under 24 months the CDC's flag column holds the
// WHO's flag, and the summary counts it with both limits named.
TEST_F(ScoreCommand, CdcWhoFlagsUnder24MonthsByTheWhosLimits) {
    const std::string csv = "sex,agemos,weight\nM,0,0.7\n";
    EXPECT_EQ(Table(Run(csv).output).Cell(0, "WtBiv"), "0");
    const CommandRun run = Run(csv, {"--reference", "cdc-who"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    EXPECT_EQ(table.Cell(0, "WtBiv"), "-1");
    EXPECT_EQ(table.Cell(0, "WtModZ"), "");  // the CDC's own method, left to the CDC's ages
    EXPECT_TRUE(Contains(run.errors, "WtBiv: 1 row flagged as biologically implausible, 1 low and 0 high (from 24 "
                                     "months WtModZ below -5 or above 8, under 24 months WhoWtZ below -6 or above 5)"))
        << run.errors;
    const CommandRun who = Run(csv, {"--reference", "who"});
    EXPECT_TRUE(Contains(who.errors, "WhoWtBiv: 1 row flagged as biologically implausible, 1 with WhoWtZ below -6"))
        << who.errors;
}

TEST_F(ScoreCommand, ReferenceIsCdcWhoOrCdcWho) {
    const CommandRun run = Run("sex,agemos,weight\nM,6,7\n", {"--reference", "WHO2006"});
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(run.outputWritten);
    EXPECT_TRUE(Contains(run.errors, "--reference is cdc, who, who-2007 or cdc-who, not 'WHO2006'")) << run.errors;
    const CommandRun help = RunArguments({"score", "--help"});
    EXPECT_TRUE(Contains(help.output, "--reference REF")) << help.output;
    EXPECT_TRUE(Contains(help.output, "WHO Child Growth Standards (2006)")) << help.output;
}

// The WHO Reference 2007 (--reference who-2007, from 61 months where the 2006 standard's columns end), the
// WHO's arm circumference and skinfolds (found by their header names, with every reference), the CDC's BMI
// forms and the mid-parental height.
// Rows at 60.99 months (the 2006 standard's last day), 61 (the 2007 reference's first), 150 (no 2007 weight),
// 228 and 228.01 months.
TEST_F(ScoreCommand, Who2007ScoresFrom61MonthsBesideThe2006Standard) {
    const CommandRun run = Run("sex,agemos,height,weight\nM,60.99,110.2,18.5\nM,61,110.2647,18.5\nF,150,150,40\n"
                               "F,228,163,56\nF,228.01,163,56\n",
                               {"--reference", "who-2007"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    EXPECT_EQ(table.Cell(0, "WhoLenHtZ"), Text(kCalculator.WhoLenHtZ(1, 60.99, 110.2)));
    EXPECT_EQ(table.Cell(0, "Who2007HtZ"), "");
    EXPECT_EQ(table.Cell(1, "WhoLenHtZ"), "");
    EXPECT_EQ(table.Cell(1, "Who2007HtZ"), "0");
    EXPECT_EQ(table.Cell(1, "Who2007HtPercentile"), "50");
    EXPECT_EQ(table.Cell(1, "Who2007WtZ"), Text(kCalculator.Who2007WtZ(1, 61, 18.5)));
    EXPECT_EQ(table.Cell(1, "Who2007BmiZ"), Text(kCalculator.Who2007BmiZ(1, 61, kCalculator.BmiCompute(110.2647, 18.5))));
    EXPECT_EQ(table.Cell(2, "Who2007HtZ"), Text(kCalculator.Who2007HtZ(0, 150, 150)));
    EXPECT_EQ(table.Cell(2, "Who2007HtBiv"), "0");
    EXPECT_EQ(table.Cell(2, "Who2007WtZ"), "");  // no weight-for-age past 120 months
    EXPECT_EQ(table.Cell(2, "Who2007BmiPercentile"), Text(kCalculator.Who2007BmiPercentile(0, 150, 40 / 2.25)));
    EXPECT_EQ(table.Cell(3, "Who2007HtZ"), Text(kCalculator.Who2007HtZ(0, 228, 163)));
    EXPECT_EQ(table.Cell(4, "Who2007HtZ"), "");
    EXPECT_NE(run.errors.find("Who2007WtZ, Who2007WtPercentile and Who2007WtBiv: 4 rows are outside the ages of the reference, 61 to 120 months"),
              std::string::npos)
        << run.errors;
    // Only where asked for.
    EXPECT_EQ(Table(Run("sex,agemos,height\nM,61,110\n", {"--reference", "who"}).output).Cell(0, "Who2007HtZ"),
              "(none)");
}

// Arm circumference and skinfolds under any of their names, with the WHO's columns; a Z-score beyond 5
// flagged. Not with the CDC's charts, whose columns leave no room in the scorer for them.
TEST_F(ScoreCommand, ArmAndSkinfoldsAreFoundByTheirNames) {
    const std::vector<std::vector<std::string>> names = {
        {"muac", "triceps", "subscapular"}, {"armc", "tsf", "ssf"}, {"MUAC (cm)", "tri", "sub"}};
    for (const std::vector<std::string>& n : names) {
        for (const char* reference : {"who", "who-2007"}) {
            const CommandRun run = Run("sex,agemos," + n[0] + "," + n[1] + "," + n[2] + "\nF,56.39,22.6,24.8,18.2\n"
                                       "M,8.84,14,9,3.8\nM,30,40,9,6\nM,2.9,14,9,7\n",
                                       {"--reference", reference});
            ASSERT_EQ(run.status, 0) << run.errors;
            const Table table(run.output);
            EXPECT_EQ(table.Cell(0, "WhoArmZ"), Text(kCalculator.WhoArmZ(0, 56.39, 22.6))) << n[0] << reference;
            EXPECT_EQ(table.Cell(0, "WhoTricepsPercentile"), Text(kCalculator.WhoTricepsPercentile(0, 56.39, 24.8)));
            EXPECT_EQ(table.Cell(1, "WhoSubscapularZ"), Text(kCalculator.WhoSubscapularZ(1, 8.84, 3.8)));
            EXPECT_EQ(table.Cell(1, "WhoSubscapularBiv"), "0");
            EXPECT_EQ(table.Cell(2, "WhoArmBiv"), "1");  // 40 cm at 30 months
            EXPECT_EQ(table.Cell(3, "WhoArmZ"), "");     // day 88, before the tables
        }
    }
}

TEST_F(ScoreCommand, BmiFormsOfTheCdcBesideTheExtendedBmi) {
    const CommandRun run = Run("sex,agemos,bmi\nM,24,16.57502768\nM,24,23.3\nF,18,16\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    EXPECT_EQ(table.Cell(0, "BmiPctMedian"), "100");
    EXPECT_EQ(table.Cell(0, "BmiDistMedian"), "0");
    EXPECT_EQ(table.Cell(0, "BmiCategory"), "2");
    EXPECT_EQ(table.Cell(1, "BmiPctMedian"), Text(kCalculator.BmiPctMedian(1, 24, 23.3)));
    EXPECT_EQ(table.Cell(1, "BmiDistMedian"), Text(kCalculator.BmiDistMedian(1, 24, 23.3)));
    EXPECT_EQ(table.Cell(1, "BmiCategory"), "5");
    EXPECT_EQ(table.Cell(2, "BmiCategory"), "");  // under 2 years
}

TEST_F(ScoreCommand, MidParentalHeightFromTheParentsColumns) {
    const CommandRun run = Run("sex,father_height,mother\nM,70,165\nF,70.87,65\nF,,160\n", {"--father-unit", "in"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    EXPECT_EQ(table.Cell(0, "MidParentalHeight"), Text(kCalculator.MidParentalHeight(1, 70 * 2.54, 165)));
    EXPECT_EQ(table.Cell(0, "MidParentalHtZ"), Text(kCalculator.MidParentalHtZ(1, 70 * 2.54, 165)));
    EXPECT_EQ(table.Cell(1, "MidParentalHeight"), Text(kCalculator.MidParentalHeight(0, 70.87 * 2.54, 65)));
    EXPECT_EQ(table.Cell(2, "MidParentalHeight"), "");
}

// --scores names the 2007 reference's columns as any other's, and its family who holds them and the arm's.
TEST_F(ScoreCommand, ScoresChooseTheNewColumnsByNameAndFamily) {
    const CommandRun named = Run("sex,agemos,height,muac\nM,61,110.2647,15\n",
                                 {"--reference", "who-2007", "--scores", "who2007htz"});
    ASSERT_EQ(named.status, 0) << named.errors;
    EXPECT_EQ(Table(named.output).header.back(), "Who2007HtZ") << named.output;
    EXPECT_EQ(Table(named.output).header.size(), 5u) << named.output;
    const CommandRun family = Run("sex,agemos,height,muac\nM,50,105,15\n", {"--reference", "who", "--scores", "who"});
    ASSERT_EQ(family.status, 0) << family.errors;
    EXPECT_EQ(Table(family.output).Cell(0, "WhoArmZ"), Text(kCalculator.WhoArmZ(1, 50, 15))) << family.output;
    EXPECT_EQ(Table(family.output).Cell(0, "BPZ_systolic"), "(none)");
}

// --flag-limits names the new flag columns as the others: a BMI Z-score of 4.21 (the survey's boy of 188.57
// months) is flagged at a limit of 4, and an arm Z-score of 3.24 at 3.
TEST_F(ScoreCommand, FlagLimitsOfTheNewFlagColumns) {
    const CommandRun run = Run("sex,agemos,bmi,muac\nM,188.57,43.0254517332041,\nF,56.39,,22.6\n",
                               {"--reference", "who-2007", "--flag-limits", "Who2007BmiBiv=-4,4", "--flag-limits",
                                "whoarm=-3,3"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    EXPECT_EQ(table.Cell(0, "Who2007BmiBiv"), "1") << run.output;
    EXPECT_EQ(table.Cell(1, "WhoArmBiv"), "1") << run.output;
    const CommandRun plain = Run("sex,agemos,bmi,muac\nM,188.57,43.0254517332041,\nF,56.39,,22.6\n",
                                 {"--reference", "who-2007"});
    EXPECT_EQ(Table(plain.output).Cell(0, "Who2007BmiBiv"), "0") << plain.output;
    EXPECT_EQ(Table(plain.output).Cell(1, "WhoArmBiv"), "0") << plain.output;
}

}  // namespace
}  // namespace somatrix
