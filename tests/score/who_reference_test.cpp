// who_reference_test.cpp - `somatrix score --reference`: the WHO standards' columns in place of the CDC's
// growth charts, the CDC's recommendation (the WHO's under 24 months, its own from 24) in the CDC's
// columns, and the length or height the WHO's charts expect at day 730 and day 731.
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
    EXPECT_TRUE(Contains(run.errors, "--reference is cdc, who or cdc-who, not 'WHO2006'")) << run.errors;
    const CommandRun help = RunArguments({"score", "--help"});
    EXPECT_TRUE(Contains(help.output, "--reference REF")) << help.output;
    EXPECT_TRUE(Contains(help.output, "WHO Child Growth Standards (2006)")) << help.output;
}

}  // namespace
}  // namespace somatrix
