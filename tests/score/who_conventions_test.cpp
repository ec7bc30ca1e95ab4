// who_conventions_test.cpp - the WHO's measurement conventions in `somatrix score`: the position and its
// 0.7 cm at day 730 and 731, a standing height under 9 months, the weight-for-length or -height table by
// day, position or 87 cm, oedema, flag limits, and an age in days taken as its day.
#include "growth_calculator.h"
#include "score_command_run.h"
#include "who_standards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace somatrix {
namespace {

const GrowthCalculator kCalculator;
constexpr HostBool kBoy = 1;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using Table = ScoredTable;

double Months(int day) { return day / kWhoDaysPerMonth; }

struct PositionCase {
    const char* name;
    int day;
    const char* position;
    double measuredCm;
    int moved;  // +1: scored 0.7 cm longer, -1: shorter, 0: as measured
    bool flagged;  // a position was read: WhoPositionFlag 0
};

class PositionRule : public ScoreCommand, public testing::WithParamInterface<PositionCase> {};

// Each length/height-based score reads the moved value: length/height-for-age, weight-for-length or
// -height, the BMI.
TEST_P(PositionRule, MovesTheMeasurementForEveryScore) {
    const PositionCase& c = GetParam();
    const double weight = 12.0;
    const double cm = c.measuredCm + c.moved * kWhoLengthOverHeightCm;
    const CommandRun run = Run("sex,agedays,measure,height,weight\nM," + std::to_string(c.day) + "," + c.position +
                                   "," + Text(c.measuredCm) + ",12\n",
                               {"--reference", "who"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    EXPECT_EQ(table.Cell(0, "WhoLenHtZ"), Text(kCalculator.WhoLenHtZ(kBoy, Months(c.day), cm)));
    EXPECT_EQ(table.Cell(0, "WhoBmiZ"),
              Text(kCalculator.WhoBmiZ(kBoy, Months(c.day), kCalculator.BmiCompute(cm, weight))));
    EXPECT_EQ(table.Cell(0, "BmiCompute"), Text(kCalculator.BmiCompute(cm, weight)));
    const bool lengthDay = c.day < 731;
    EXPECT_EQ(table.Cell(0, "WhoWtLenZ"), lengthDay ? Text(kCalculator.WhoWtLenZ(kBoy, cm, weight)) : "");
    EXPECT_EQ(table.Cell(0, "WhoWtHtZ"), lengthDay ? "" : Text(kCalculator.WhoWtHtZ(kBoy, cm, weight)));
    EXPECT_EQ(table.Cell(0, "WhoPositionFlag"), c.flagged ? "0" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Day730And731, PositionRule,
    testing::Values(PositionCase{"StandingOnDay730", 730, "h", 87.1018, 1, true},
                    PositionCase{"LyingOnDay730", 730, "l", 87.8018, 0, true},
                    PositionCase{"LyingOnDay731", 731, "l", 87.8303, -1, true},
                    PositionCase{"StandingOnDay731", 731, "h", 87.1303, 0, true},
                    PositionCase{"WordsInAnyCase", 731, "Recumbent", 87.8303, -1, true},
                    PositionCase{"StandingWord", 730, "STANDING", 87.1018, 1, true},
                    PositionCase{"HeightWord", 730, "Height", 87.1018, 1, true},
                    PositionCase{"LengthWord", 731, "length", 87.8303, -1, true},
                    // No position: the height column's rule by age, unmoved.
                    PositionCase{"UnknownOnDay730", 730, "", 87.1018, 0, false},
                    PositionCase{"MissingCodeOnDay731", 731, "NA", 87.8303, 0, false}),
    [](const testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

// The medians score 0: the position puts each measurement on its day's chart.
TEST_F(ScoreCommand, PositionPutsTheMediansOnTheirDaysChart) {
    const CommandRun run = Run("sex,agedays,measure,height\nM,730,h,87.1018\nM,731,l,87.8303\nM,730,,87.1018\n",
                               {"--reference", "who"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    // The WHO's medians (boys): length 87.8018 cm on day 730, height 87.1303 cm on day 731.
    EXPECT_NEAR(std::stod(table.Cell(0, "WhoLenHtZ")), 0.0, 1e-12);
    EXPECT_NEAR(std::stod(table.Cell(1, "WhoLenHtZ")), 0.0, 1e-12);
    EXPECT_LT(std::stod(table.Cell(2, "WhoLenHtZ")), -0.2);  // without the position, 0.7 cm short
    EXPECT_TRUE(Contains(run.errors, "1 standing height before day 731 scored 0.7 cm longer as recumbent length, "
                                     "and 1 lying length from day 731 0.7 cm shorter"))
        << run.errors;
}

// Under 9 months (before day 274) a standing height is taken as of unknown position: the height column's
// rule (a recumbent length under 24 months), unmoved, and WhoPositionFlag 1.
TEST_F(ScoreCommand, StandingUnderNineMonthsIsOfUnknownPosition) {
    const CommandRun run = Run("sex,agedays,measure,height\nM,273,h,70\nM,274,h,70\nM,273,l,70\nM,273,,70\n",
                               {"--reference", "who"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    EXPECT_EQ(table.Cell(0, "WhoLenHtZ"), Text(kCalculator.WhoLenHtZ(kBoy, Months(273), 70)));
    EXPECT_EQ(table.Cell(0, "WhoPositionFlag"), "1");
    EXPECT_EQ(table.Cell(1, "WhoLenHtZ"), Text(kCalculator.WhoLenHtZ(kBoy, Months(274), 70 + kWhoLengthOverHeightCm)));
    EXPECT_EQ(table.Cell(1, "WhoPositionFlag"), "0");
    EXPECT_EQ(table.Cell(2, "WhoPositionFlag"), "0");
    EXPECT_EQ(table.Cell(3, "WhoPositionFlag"), "");
    EXPECT_TRUE(Contains(run.errors, "1 standing height under 9 months (before day 274) taken as of unknown position"))
        << run.errors;
}

// DHS codes its position 1 (lying) and 2 (standing); other codes are named as unreadable.
TEST_F(ScoreCommand, PositionCodesAreGivenOrRefused) {
    const std::string csv = "sex,agedays,hc15,height\nM,731,1,87.8303\nM,730,2,87.1018\n";
    const CommandRun dhs = Run(csv, {"--reference", "who", "--position", "hc15", "--position-codes", "1,2"});
    ASSERT_EQ(dhs.status, 0) << dhs.errors;
    const Table table(dhs.output);
    EXPECT_NEAR(std::stod(table.Cell(0, "WhoLenHtZ")), 0.0, 1e-12);
    EXPECT_NEAR(std::stod(table.Cell(1, "WhoLenHtZ")), 0.0, 1e-12);

    const CommandRun unknown = Run(csv, {"--reference", "who", "--position", "hc15"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(Contains(unknown.errors, "unknown position code")) << unknown.errors;
    EXPECT_TRUE(Contains(unknown.errors, "--position-codes LYING,STANDING")) << unknown.errors;

    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--position", "hc15"},  // the CDC's charts: no position rule
          {"--reference", "who", "--position", "hc15", "--position-codes", "1"},
          {"--reference", "who", "--position", "hc15", "--position-codes", "h,l"},
          {"--reference", "who", "--position", "hc15", "--height-is-stature"}}) {
        EXPECT_EQ(Run(csv, options).status, 2) << options.back();
    }
    // With both a height and a length column the position could be either's.
    EXPECT_EQ(Run("sex,agedays,measure,height,length\nM,731,l,87,88\n", {"--reference", "who"}).status, 2);
    // Found by its other names, in any case.
    const Table lorh(Run("sex,agedays,LORH,height\nM,731,l,87.8303\n", {"--reference", "who"}).output);
    EXPECT_NEAR(std::stod(lorh.Cell(0, "WhoLenHtZ")), 0.0, 1e-12);
    const Table position(Run("sex,agedays,Position,height\nM,731,l,87.8303\n", {"--reference", "cdc-who"}).output);
    EXPECT_EQ(position.Cell(0, "WhoPositionFlag"), "0");
    // Found by name, with the CDC's charts, a measure column is nobody's business.
    EXPECT_EQ(Run("sex,agemos,measure,height\nM,30,whatever,90\n").status, 0);
}

// Without an age the position chooses the table; with neither, the measurement: under 87 cm the length
// table. Outside the chosen table's range there is no score: the other table is not tried.
TEST_F(ScoreCommand, WeightForLengthOrHeightWithoutAnAge) {
    const CommandRun run = Run("sex,measure,height,weight\nM,,86.9,11\nM,,87,11\nM,l,95,14\nM,h,80,10\n"
                               "M,l,115,20\nM,h,60,6\n",
                               {"--reference", "who"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    struct Expected {
        std::string length;
        std::string height;
    };
    const Expected expected[] = {
        {Text(kCalculator.WhoWtLenZ(kBoy, 86.9, 11)), ""},
        {"", Text(kCalculator.WhoWtHtZ(kBoy, 87, 11))},
        {Text(kCalculator.WhoWtLenZ(kBoy, 95, 14)), ""},
        {"", Text(kCalculator.WhoWtHtZ(kBoy, 80, 10))},
        {"", ""},  // 115 cm is past the length table's 110
        {"", ""},  // 60 cm is before the height table's 65
    };
    for (std::size_t r = 0; r < std::size(expected); ++r) {
        EXPECT_EQ(table.Cell(r, "WhoWtLenZ"), expected[r].length) << r;
        EXPECT_EQ(table.Cell(r, "WhoWtHtZ"), expected[r].height) << r;
    }
    // A length column is a length: the length table at any size.
    const Table length(Run("sex,length,weight\nM,95,14\n", {"--reference", "who"}).output);
    EXPECT_EQ(length.Cell(0, "WhoWtLenZ"), Text(kCalculator.WhoWtLenZ(kBoy, 95, 14)));
    // With an age the day chooses: 112 cm on day 700 is past the length table, and not read on the other.
    const Table byDay(Run("sex,agedays,height,weight\nM,700,112,19\n", {"--reference", "who"}).output);
    EXPECT_EQ(byDay.Cell(0, "WhoWtLenZ"), "");
    EXPECT_EQ(byDay.Cell(0, "WhoWtHtZ"), "");
}

struct OedemaCase {
    const char* code;
    bool oedema;
};

class OedemaCodes : public ScoreCommand, public testing::WithParamInterface<OedemaCase> {};

// For oedema, the weight-based scores are left empty, with the CDC's charts and the WHO's; the length and
// the head are scored.
TEST_P(OedemaCodes, LeaveTheWeightBasedScoresEmpty) {
    const OedemaCase& c = GetParam();
    const std::string csv = std::string("sex,agemos,length,weight,head,oedema\nM,12,75,9,46,") + c.code + "\n";
    const Table who(Run(csv, {"--reference", "who"}).output);
    for (const char* column : {"WhoWtZ", "WhoWtPercentile", "WhoWtBiv", "WhoBmiZ", "WhoBmiBiv", "WhoWtLenZ",
                               "WhoWtLenPercentile", "WhoWtLenBiv"}) {
        EXPECT_EQ(who.Cell(0, column).empty(), c.oedema) << column;
    }
    EXPECT_NE(who.Cell(0, "WhoLenHtZ"), "");
    EXPECT_NE(who.Cell(0, "WhoOFCZ"), "");
    const Table cdc(Run(csv).output);
    for (const char* column : {"WtZ", "WtPercentile", "WtModZ", "WtBiv", "WtLenZ", "WtLenBiv"}) {
        EXPECT_EQ(cdc.Cell(0, column).empty(), c.oedema) << column;
    }
    EXPECT_NE(cdc.Cell(0, "LenZ"), "");
    EXPECT_NE(cdc.Cell(0, "BmiCompute"), "");  // no score: the BMI itself is still written
}

INSTANTIATE_TEST_SUITE_P(WhoCodes, OedemaCodes,
                         testing::Values(OedemaCase{"y", true}, OedemaCase{"Yes", true}, OedemaCase{"1", true},
                                         OedemaCase{"TRUE", true}, OedemaCase{"n", false}, OedemaCase{"no", false},
                                         OedemaCase{"2", false}, OedemaCase{"false", false}, OedemaCase{"", false}),
                         [](const testing::TestParamInfo<OedemaCase>& info) {
                             return std::string(*info.param.code == '\0' ? "empty" : info.param.code);
                         });

// The BMI-for-age of the CDC, from 2 years, is left empty too, and the summary counts the rows; an unknown
// code is a field that cannot be read.
TEST_F(ScoreCommand, OedemaIsCountedAndItsCodesChecked) {
    const CommandRun run = Run("sex,agemos,height,weight,edema\nM,60,110,18,y\nM,60,110,18,n\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    EXPECT_EQ(table.Cell(0, "BmiZ"), "");
    EXPECT_EQ(table.Cell(0, "BmiExtZ"), "");
    EXPECT_NE(table.Cell(0, "HtZ"), "");
    EXPECT_NE(table.Cell(1, "BmiZ"), "");
    EXPECT_TRUE(Contains(run.errors, "1 row has oedema")) << run.errors;
    const CommandRun bad = Run("sex,agemos,weight,oedema\nM,10,9,maybe\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(Contains(bad.errors, "unknown oedema code")) << bad.errors;
}

// --flag-limits sets a measure's limits (SMART's -3 and 3 on weight-for-height, say); the others keep the
// WHO's, and the summary names the limits of every flag column.
TEST_F(ScoreCommand, FlagLimitsAreSetForOneMeasure) {
    // A weight of 11 kg at 100 cm (boys, height table) is a Z-score of about -3.6.
    const double z = kCalculator.WhoWtHtZ(kBoy, 100, 11);
    ASSERT_LT(z, -3.0);
    ASSERT_GT(z, -5.0);
    const std::string csv = "sex,agedays,height,weight\nM,1200,100,11\n";
    EXPECT_EQ(Table(Run(csv, {"--reference", "who"}).output).Cell(0, "WhoWtHtBiv"), "0");
    const CommandRun run = Run(csv, {"--reference", "who", "--flag-limits", "WhoWtHt=-3,3"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Table(run.output).Cell(0, "WhoWtHtBiv"), "-1");
    EXPECT_TRUE(Contains(run.errors, "WhoWtHtBiv: 1 row flagged as biologically implausible, 1 with WhoWtHtZ below -3, "
                                     "0 above 3"))
        << run.errors;
    EXPECT_TRUE(Contains(run.errors, "WhoLenHtBiv -6 and 6 (the WHO's)")) << run.errors;
    EXPECT_TRUE(Contains(run.errors, "WhoWtHtBiv -3 and 3 (--flag-limits)")) << run.errors;

    // Under 24 months with the CDC's recommendation the WHO's flag in the CDC's column follows the WHO's
    // measure's limits: 7 kg at 12 months is a WHO weight-for-age Z of about -2.3.
    const CommandRun recommended =
        Run("sex,agemos,weight\nM,12,7\n", {"--reference", "cdc-who", "--flag-limits", "whowtbiv=-2,2"});
    EXPECT_EQ(Table(recommended.output).Cell(0, "WtBiv"), "-1") << recommended.errors;

    for (const char* bad : {"WhoWtHt=3,-3", "WhoWtHt=-3", "Weight=-3,3", "WhoWtHt-3,3", "WhoWtHt=a,3", "WhoWtHt=-inf,3"}) {
        EXPECT_EQ(Run(csv, {"--reference", "who", "--flag-limits", bad}).status, 2) << bad;
    }
}

// An age in days is its day itself: 62.5 days is day 63 (through months, 62.5 / 30.4375 × 30.4375 is
// 62.49999999999999, which would be day 62).
TEST_F(ScoreCommand, AnAgeInDaysIsItsWholeDay) {
    ASSERT_NE(kCalculator.WhoWtZ(kBoy, Months(63), 5), kCalculator.WhoWtZ(kBoy, 62.5 / kWhoDaysPerMonth, 5));
    const Table table(Run("sex,agedays,weight\nM,62.5,5\nM,62,5\n", {"--reference", "who"}).output);
    EXPECT_EQ(table.Cell(0, "WhoWtZ"), Text(kCalculator.WhoWtZ(kBoy, Months(63), 5)));
    EXPECT_EQ(table.Cell(1, "WhoWtZ"), Text(kCalculator.WhoWtZ(kBoy, Months(62), 5)));
    // The whole day comes back from months as itself on every day of the tables.
    for (int day = 0; day <= kWhoLastDay; ++day) {
        int back = -1;
        ASSERT_TRUE(WhoAgeDay(Months(day), back));
        ASSERT_EQ(back, day);
    }
}

// With the CDC's recommendation the CDC's scores from 24 months read the moved height too, and the
// position flag is written.
TEST_F(ScoreCommand, CdcWhoScoresTheMovedHeightFrom24Months) {
    const CommandRun run = Run("sex,agedays,measure,height,sbp\nM,800,l,90,100\n", {"--reference", "cdc-who"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    const double months = 800 / 30.4375;
    EXPECT_EQ(table.Cell(0, "HtZ"), Text(kCalculator.HtZ(kBoy, months, 90 - kWhoLengthOverHeightCm)));
    // Blood pressure is scored at the height percentile of the moved height, with either reference.
    const std::string bpz = Text(kCalculator.BPZ(kBoy, months, 90 - kWhoLengthOverHeightCm, 1, 100));
    EXPECT_EQ(table.Cell(0, "BPZ_systolic"), bpz);
    const Table who(Run("sex,agedays,measure,height,sbp\nM,800,l,90,100\n", {"--reference", "who"}).output);
    EXPECT_EQ(who.Cell(0, "BPZ_systolic"), bpz);
    EXPECT_EQ(table.Cell(0, "WhoPositionFlag"), "0");
    // A length column measured lying from day 731 is a stature 0.7 cm shorter, on the CDC's stature chart.
    const Table length(Run("sex,agedays,measure,length\nM,800,l,90\n", {"--reference", "cdc-who"}).output);
    EXPECT_EQ(length.Cell(0, "HtZ"), Text(kCalculator.HtZ(kBoy, 800 / 30.4375, 90 - kWhoLengthOverHeightCm)));
    EXPECT_EQ(length.Cell(0, "LenZ"), "");
}

// A DHS recode's names and codes: age in months (hc1), sex 1/2 (hc27), height in millimetres (hc3), the
// position 1 lying and 2 standing (hc15), oedema 1 yes and 2 no.
TEST_F(ScoreCommand, DhsCodesGiveTheWhosConventions) {
    const CommandRun run = Run("caseid,hc1,hc27,hc3,hc15,oedema,weight\n"
                               "1,30,1,905,1,2,13\n"    // lying from day 731: 0.7 cm shorter
                               "2,14,2,760,2,2,9.5\n"   // standing before day 731: 0.7 cm longer
                               "3,14,2,760,2,1,9.5\n",  // the same child with oedema
                               {"--reference", "who", "--age", "hc1", "--age-unit", "months", "--sex", "hc27",
                                "--height", "hc3", "--height-unit", "mm", "--position", "hc15", "--position-codes",
                                "1,2"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Table table(run.output);
    const double boyCm = 90.5 - kWhoLengthOverHeightCm;
    const double girlCm = 76 + kWhoLengthOverHeightCm;
    EXPECT_EQ(table.Cell(0, "WhoLenHtZ"), Text(kCalculator.WhoLenHtZ(kBoy, 30, boyCm)));
    EXPECT_EQ(table.Cell(0, "WhoWtHtZ"), Text(kCalculator.WhoWtHtZ(kBoy, boyCm, 13)));
    EXPECT_EQ(table.Cell(1, "WhoLenHtZ"), Text(kCalculator.WhoLenHtZ(0, 14, girlCm)));
    EXPECT_EQ(table.Cell(1, "WhoWtLenZ"), Text(kCalculator.WhoWtLenZ(0, girlCm, 9.5)));
    EXPECT_EQ(table.Cell(2, "WhoLenHtZ"), table.Cell(1, "WhoLenHtZ"));
    for (const char* column : {"WhoWtZ", "WhoWtLenZ", "WhoBmiZ"}) EXPECT_EQ(table.Cell(2, column), "") << column;
    EXPECT_TRUE(Contains(run.errors, "1 row has oedema")) << run.errors;
}

TEST_F(ScoreCommand, HelpDescribesTheWhosConventions) {
    const CommandRun run = RunArguments({"score", "--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* text : {"--position COLUMN", "measure, position, lorh", "--oedema COLUMN", "oedema, edema",
                             "--position-codes", "--flag-limits", "WhoPositionFlag", "under 87 cm", "day 274",
                             "y/n, yes/no, 1/2"}) {
        EXPECT_NE(run.output.find(text), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace somatrix
