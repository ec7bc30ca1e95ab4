// real_export_test.cpp - `somatrix score` on small files shaped like real exports (NHANES, EHR, R and
// Stata, a European spreadsheet): nothing silently wrong, nothing silently lost.
#include "growth_calculator.h"
#include "score_command_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace somatrix {
namespace {

const GrowthCalculator kCalculator;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A cell as a file with a decimal comma has it.
std::string WithComma(std::string text) {
    for (char& ch : text) {
        if (ch == '.') ch = ',';
    }
    return text;
}

// Cells as the helpers write them (a comma before each, a decimal point) in a file of another delimiter,
// with a decimal comma where decimalComma says.
std::string Delimited(std::string cells, char delimiter, bool decimalComma) {
    for (char& ch : cells) {
        if (ch == ',') {
            ch = delimiter;
        } else if (ch == '.' && decimalComma) {
            ch = ',';
        }
    }
    return cells;
}

// Column names, comma-separated, in a file of another delimiter.
std::string Names(std::string names, char delimiter) { return Delimited(std::move(names), delimiter, false); }

// An age column named "age" holding years was read as months, scoring every row wrongly with status 0.
TEST_F(ScoreCommand, AnAgeWithoutItsUnitStopsBeforeWritingAnything) {
    const CommandRun run = Run("id,sex,age,height,weight\n1,M,7,122,23\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(run.outputWritten);
    EXPECT_TRUE(Contains(run.errors, "the age column #3 'age' does not say its unit: give it with --age-unit"))
        << run.errors;

    // NHANES, EHR and spreadsheet names that say their unit are read in it.
    const double htz = kCalculator.HtZ(1, 84, 122);
    for (const char* header : {"age_years", "ageyears", "RIDAGEYR", "Age (years)", "age_y"}) {
        const CommandRun years = Run(std::string("sex,") + header + ",height\nM,7,122\n");
        EXPECT_EQ(years.status, 0) << header << years.errors;
        EXPECT_TRUE(Contains(years.output, "\nM,7,122," + Text(htz) + ",")) << header << years.output;
    }
    for (const char* header : {"AgeInDays", "age_days", "agedays"}) {
        const CommandRun days = Run(std::string("sex,") + header + ",height\nM,2557,122\n");
        EXPECT_TRUE(Contains(days.output, "\nM,2557,122," + Text(kCalculator.HtZ(1, 2557 / 30.4375, 122)) + ","))
            << header << days.output;
    }
    const CommandRun months = Run("sex,RIDAGEMN,height\nM,84,122\n");
    EXPECT_TRUE(Contains(months.output, "\nM,84,122," + Text(htz) + ",")) << months.output;
}

TEST_F(ScoreCommand, YearsReadAsMonthsAreWarnedOf) {
    const std::string csv = "sex,age_months,height,weight\nM,7,122,23\nF,9,133,28\nM,12,150,40\nF,96,130,27\n";
    const CommandRun run = Run(csv);
    EXPECT_EQ(run.status, 0);
    // The CDC's implausible-value flags catch them too.
    EXPECT_EQ(run.errors, "somatrix score: 5 lines read: the header and 4 records\n"
                          "somatrix score: LenBiv: 3 rows flagged as biologically implausible, 0 with LenModZ below "
                          "-5, 3 above 4: their scores are kept\n"
                          "somatrix score: WtBiv: 3 rows flagged as biologically implausible, 0 with WtModZ below -5, "
                          "3 above 8: their scores are kept\n"
                          "somatrix score: warning: 3 of 4 rows are under 24 months by the age column #2 "
                          "'age_months', read in months, yet over 100 cm or 25 kg: is the age in years? "
                          "(--age-unit years)\n");
    const CommandRun years = Run(csv, {"--age-unit", "years"});
    EXPECT_FALSE(Contains(years.errors, "warning")) << years.errors;
}

// An R export whose head column is all NA lost every score of every row.
TEST_F(ScoreCommand, AnAllNaHeadColumnLosesNoOtherScore) {
    const CommandRun run = Run("sex,agemos,height,weight,head\nF,30,90,13,NA\nM,60,110,19,NA\nM,18,80,11,NA\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const GrowthCalculator& c = kCalculator;
    auto row = [&](const char* inputs, HostBool male, double age, double height, double weight) {
        const double bmi = c.BmiCompute(height, weight);
        std::string line = std::string(inputs) + "," + Text(bmi);
        // From 24 months the height is a stature, weighed for stature; under it a length, weighed for length.
        if (age >= 24) {
            line += BmiCells(c, male, age, bmi) + HtCells(c, male, age, height) + Empty(kChartCells) +
                    WtCells(c, male, age, weight) + Empty(kChartCells) + WtHtCells(c, male, height, weight);
        } else {
            line += Empty(kBmiCells + kChartCells) + LenCells(c, male, age, height) + WtCells(c, male, age, weight) +
                    WtLenCells(c, male, height, weight) + Empty(kChartCells);
        }
        return line + Empty(kChartCells) + "\n";
    };
    EXPECT_EQ(run.output, "sex,agemos,height,weight,head,BmiCompute," + std::string(kBmiColumns) + "," + kHtColumns +
                              "," + kLenColumns + "," + kWtColumns + "," + kWtLenColumns + "," + kWtHtColumns + "," +
                              kOfcColumns + "\n" +
                              row("F,30,90,13,NA", 0, 30, 90, 13) + row("M,60,110,19,NA", 1, 60, 110, 19) +
                              row("M,18,80,11,NA", 1, 18, 80, 11));
}

// One stray quote took 990 records into one field; the only words were a field count and "1 of 999010
// rows". The same shape: a comment that opens a quote in record 5 (line 6), closed 990 records later by
// a quote inside a comment that then has a comma, so that the merged record has six fields.
TEST_F(ScoreCommand, AStrayQuoteIsReportedWithItsLinesAndTheCountsAreTrue) {
    std::string csv = "id,sex,agemos,weight,comment\n";
    for (int id = 1; id <= 1000; ++id) {
        std::string comment = "fine";
        if (id == 5) comment = "\"stray";
        if (id == 995) comment = "said \"no\", twice";
        csv += std::to_string(id) + ",F,30,13," + comment + "\n";
    }
    const CommandRun run = Run(csv);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "somatrix score: line 6: a quoted field runs from line 6 to line 996 (991 lines): is a "
                          "quote left open? Those lines are one record here\n"
                          "somatrix score: line 6: 6 fields where the header has 5: no scores for this row\n"
                          "somatrix score: 1001 lines read: the header and 10 records\n"
                          "somatrix score: 1 record has another number of fields than the header: its scores are "
                          "all empty\n"
                          "somatrix score: 1 record holds a quoted field over more than 5 line breaks, the first "
                          "from line 6 to line 996: is a quote left open?\n");
    // Every line is kept; the merged record's cell, empty, comes after its last line.
    const std::string cell = WtCells(kCalculator, 0, 30, 13);
    std::string expected = "id,sex,agemos,weight,comment," + std::string(kWtColumns) + "\n";
    std::size_t start = csv.find('\n') + 1;
    for (int id = 1; id <= 1000; ++id) {
        const std::size_t end = csv.find('\n', start);
        const std::string line = csv.substr(start, end - start);
        if (id < 5 || id > 995) {
            expected += line + cell + "\n";
        } else {
            expected += line + (id == 995 ? Empty(kChartCells) + "\n" : "\n");
        }
        start = end + 1;
    }
    EXPECT_EQ(run.output, expected);
}

// Under 24 months the CDC reads a height as a recumbent length; from 24 months as stature.
TEST_F(ScoreCommand, HeightUnderTwoYearsIsScoredAsALength) {
    const std::string csv = "sex,agemos,height\nM,12,75\nM,24,86\nM,30,92\n";
    const GrowthCalculator& c = kCalculator;
    const std::string stature24 = HtCells(c, 1, 24, 86);
    const std::string stature30 = HtCells(c, 1, 30, 92);
    const std::string header = "sex,agemos,height,";
    CommandRun run = Run(csv);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, header + kHtColumns + "," + kLenColumns + "\n" +
                          "M,12,75" + Empty(kChartCells) + LenCells(c, 1, 12, 75) + "\n" +
                          "M,24,86" + stature24 + Empty(kChartCells) + "\n" +
                          "M,30,92" + stature30 + Empty(kChartCells) + "\n");
    run = Run(csv, {"--height-is-length"});
    EXPECT_EQ(run.output, header + kLenColumns + "\n" +
                          "M,12,75" + LenCells(c, 1, 12, 75) + "\n" +
                          "M,24,86" + LenCells(c, 1, 24, 86) + "\n" +
                          "M,30,92" + LenCells(c, 1, 30, 92) + "\n");
    run = Run(csv, {"--height-is-stature"});
    EXPECT_EQ(run.output, header + kHtColumns + "\nM,12,75" + Empty(kChartCells) + "\nM,24,86" + stature24 +
                              "\nM,30,92" + stature30 + "\n");
    // A length column keeps the height a stature.
    run = Run("sex,agemos,height,length\nM,12,75,76\n");
    EXPECT_EQ(run.output, "sex,agemos,height,length," + std::string(kHtColumns) + "," + kLenColumns + "\nM,12,75,76" +
                              Empty(kChartCells) + LenCells(c, 1, 12, 76) + "\n");
}

// What a European spreadsheet saves: semicolons and decimal commas, and the scores in its own mark.
TEST_F(ScoreCommand, SemicolonsAndDecimalCommas) {
    const GrowthCalculator& c = kCalculator;
    const CommandRun run = Run("sex;agemos;weight;bmi\r\nF;30;13,5;16,2\r\nM;60,5;19;15.9\r\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "sex;agemos;weight;bmi;" + Names(std::string(kBmiColumns) + "," + kWtColumns, ';') + "\r\n" +
                          "F;30;13,5;16,2" + Delimited(BmiCells(c, 0, 30, 16.2) + WtCells(c, 0, 30, 13.5), ';', true) +
                              "\r\n" +
                          "M;60,5;19;15.9" + Delimited(BmiCells(c, 1, 60.5, 15.9) + WtCells(c, 1, 60.5, 19), ';', true) +
                              "\r\n");
    // --exact is eval's text, with its point.
    const CommandRun exact = Run("sex;agemos;weight\nF;30;13,5\n", {"--exact"});
    const double modifiedZ = c.WtModZ(0, 30, 13.5);
    EXPECT_EQ(exact.output, "sex;agemos;weight;" + Names(kWtColumns, ';') + "\nF;30;13,5;" + Text(c.WtZ(0, 30, 13.5)) +
                                ";" + Text(c.WtPercentile(0, 30, 13.5)) + ";" + Text(modifiedZ) + ";" +
                                Text(BivFlag(BivMeasure::Weight, modifiedZ)) + "\n");
}

// A tab-separated export from a spreadsheet of points writes 13,500 g with a thousands separator: never
// 13.5 g. Nor is 13.500 a decimal in a file of commas.
TEST_F(ScoreCommand, AThousandsSeparatorIsNeverTakenForADecimal) {
    const GrowthCalculator& c = kCalculator;
    const std::string weight = Delimited(WtCells(c, 0, 30, 13.5), '\t', false);
    const std::string header = "sex\tagemos\tweight_g\t" + Names(kWtColumns, '\t') + "\n";
    const std::string tabs = "sex\tagemos\tweight_g\nF\t30\t13,500\nF\t30\t13500\n";
    CommandRun run = Run(tabs);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, header + "F\t30\t13,500" + std::string(kChartCells, '\t') + "\nF\t30\t13500" + weight + "\n");
    EXPECT_TRUE(Contains(run.errors, "line 2: column #3 'weight_g': a thousands separator or a decimal comma? Give "
                                     "--decimal-mark , if it is a decimal comma; thousands separators are not "
                                     "read: '13,500'"))
        << run.errors;
    // Told that the comma is the decimal mark, it is read as one, and the cells have it too.
    run = Run(tabs, {"--decimal-mark", ","});
    EXPECT_EQ(run.output, header + "F\t30\t13,500" + Delimited(WtCells(c, 0, 30, 0.0135), '\t', true) +
                              "\nF\t30\t13500" + WithComma(weight) + "\n");

    run = Run("sex;agemos;weight_g;bmi\nF;30;13.500;16,2\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "sex;agemos;weight_g;bmi;" + Names(std::string(kBmiColumns) + "," + kWtColumns, ';') +
                              "\nF;30;13.500;16,2" + Delimited(BmiCells(c, 0, 30, 16.2), ';', true) +
                              std::string(kChartCells, ';') + "\n");
}

TEST_F(ScoreCommand, TabsCrOnlyLinesAndUtf16) {
    const GrowthCalculator& c = kCalculator;
    const std::string weight = WtCells(c, 0, 30, 13.5);
    const std::string tabbed = Delimited(weight, '\t', false);
    const std::string names = Names(kWtColumns, '\t');
    CommandRun run = Run("sex\tagemos\tweight\nF\t30\t13.5\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "sex\tagemos\tweight\t" + names + "\nF\t30\t13.5" + tabbed + "\n");
    // A header with as many commas as tabs is taken as comma-separated, unless told.
    run = Run("note, more\tsex\tagemos\tweight\nx\tF\t30\t13.5\n", {"--delimiter", "tab"});
    EXPECT_EQ(run.output, "note, more\tsex\tagemos\tweight\t" + names + "\nx\tF\t30\t13.5" + tabbed + "\n");

    run = Run("sex,agemos,weight\rF,30,13.5\rF,30,13.5\r");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "sex,agemos,weight," + std::string(kWtColumns) + "\rF,30,13.5" + weight + "\rF,30,13.5" +
                              weight + "\r");

    const std::string utf16("\xFF\xFEs\0e\0x\0,\0a\0g\0e\0m\0o\0s\0\r\0\n\0", 26);
    run = Run(utf16);
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(run.outputWritten);
    EXPECT_TRUE(Contains(run.errors, "is UTF-16 text: save it as UTF-8")) << run.errors;
}

TEST_F(ScoreCommand, TwoColumnsOfOneNameAreToldApartByPosition) {
    const std::string csv = "sex,agemos,height,height\nM,60,110,111\n";
    CommandRun run = Run(csv);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Contains(run.errors, "columns #3 'height' and #4 'height' could both be the height column: choose "
                                     "one with --height '#3'"))
        << run.errors;
    run = Run(csv, {"--height", "#4"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "sex,agemos,height,height," + std::string(kHtColumns) + "," + kLenColumns +
                              "\nM,60,110,111" + HtCells(kCalculator, 1, 60, 111) + Empty(kChartCells) + "\n");
}

// BPZ was scored at 30 years (12.56 for a normal pressure): each reference scores only its own ages,
// unless --extrapolate asks for the worksheet functions' values. The 2017 tables have no value outside
// 1 to 17 years, so their cells stay empty either way.
TEST_F(ScoreCommand, ScoresOnlyInsideEachReferencesAges) {
    const std::string csv = "sex,agemos,height,sbp\nM,360,176,120\nM,60,110,100\nM,250,176,120\nM,215.9,176,120\n";
    const GrowthCalculator& c = kCalculator;
    auto bp2017 = [&](double age, double height, double sbp) {
        return "," + Text(c.BP2017Z(1, age, height, 1, sbp)) + "," + Text(c.BP2017Percentile(1, age, height, 1, sbp));
    };
    const std::string inside60 = HtCells(c, 1, 60, 110) + "," + Text(c.BPZ(1, 60, 110, 1, 100)) + "," +
                                 Text(c.BPI(1, 60, 110, 100)) + bp2017(60, 110, 100);
    const std::string height215 = HtCells(c, 1, 215.9, 176);
    const std::string bp215 =
        Text(c.BPZ(1, 215.9, 176, 1, 120)) + "," + Text(c.BPI(1, 215.9, 176, 120)) + bp2017(215.9, 176, 120);
    const std::string header =
        "sex,agemos,height,sbp," + std::string(kHtColumns) + ",BPZ_systolic,BPI,BP2017Z_systolic,BP2017Percentile_systolic\n";
    const std::string bp2017Outside =
        "somatrix score: BP2017Z_systolic: 2 rows are outside the ages of its reference, 1 to 17 years (12 to under "
        "216 months): left empty\n"
        "somatrix score: BP2017Percentile_systolic: 2 rows are outside the ages of its reference, 1 to 17 years (12 "
        "to under 216 months): left empty\n";
    CommandRun run = Run(csv, {"--height-is-stature"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, header +
                          "M,360,176,120" + Empty(kChartCells + 4) + "\n" +
                          "M,60,110,100" + inside60 + "\n" +
                          "M,250,176,120" + Empty(kChartCells + 4) + "\n" +
                          "M,215.9,176,120" + height215 + "," + bp215 + "\n");
    EXPECT_EQ(run.errors,
              "somatrix score: 5 lines read: the header and 4 records\n"
              "somatrix score: HtZ: 2 rows are outside the ages of its reference, 2 to 20 years (24 to 240 months): "
              "left empty (--extrapolate scores them)\n"
              "somatrix score: HtPercentile: 2 rows are outside the ages of its reference, 2 to 20 years (24 to 240 "
              "months): left empty (--extrapolate scores them)\n"
              "somatrix score: HtModZ: 2 rows are outside the ages of its reference, 2 to 20 years (24 to 240 "
              "months): left empty (--extrapolate scores them)\n"
              "somatrix score: HtBiv: 2 rows are outside the ages of its reference, 2 to 20 years (24 to 240 "
              "months): left empty (--extrapolate scores them)\n"
              "somatrix score: BPZ_systolic: 2 rows are outside the ages of its reference, 1 to 17 years (12 to "
              "under 216 months): left empty (--extrapolate scores them)\n"
              "somatrix score: BPI: 2 rows are outside the ages of its reference, 1 to 17 years (12 to under 216 "
              "months): left empty (--extrapolate scores them)\n" +
                  bp2017Outside);
    run = Run(csv, {"--height-is-stature", "--extrapolate"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "somatrix score: 5 lines read: the header and 4 records\n" + bp2017Outside);
    auto all = [&](double age) {
        return HtCells(c, 1, age, 176) + "," + Text(c.BPZ(1, age, 176, 1, 120)) + "," + Text(c.BPI(1, age, 176, 120));
    };
    EXPECT_EQ(run.output, header +
                          "M,360,176,120" + all(360) + ",,\n" +
                          "M,60,110,100" + inside60 + "\n" +
                          "M,250,176,120" + all(250) + ",,\n" +
                          "M,215.9,176,120" + all(215.9) + bp2017(215.9, 176, 120) + "\n");
    // The child charts are held at 240 months.
    EXPECT_EQ(c.HtZ(1, 360, 176), c.HtZ(1, 240, 176));

    // The rate references are held from 16 years: heart rate in whole years, so through age 16;
    // respiratory rate in fractional years, so to 192 months.
    run = Run("agemos,hr,rr\n192,70,15\n192.5,70,15\n203.9,70,15\n204,70,15\n");
    EXPECT_EQ(run.output, "agemos,hr,rr,HRZ,RRZ\n"
                          "192,70,15," + Text(c.HRZ(192, 70)) + "," + Text(c.RRZ(192, 15)) + "\n"
                          "192.5,70,15," + Text(c.HRZ(192.5, 70)) + ",\n"
                          "203.9,70,15," + Text(c.HRZ(203.9, 70)) + ",\n"
                          "204,70,15,,\n");
}

// A height of 0 gave HtZ -18.6, and 999 (a missing-value code) HtZ 286.
TEST_F(ScoreCommand, ZeroAndImplausibleMeasurementsAreMissingAndCounted) {
    const GrowthCalculator& c = kCalculator;
    const CommandRun run = Run("sex,agemos,height,weight\nM,60,0,19\nM,60,999,999\nM,60,110,19\n");
    EXPECT_EQ(run.status, 0);
    const double bmi = c.BmiCompute(110, 19);
    EXPECT_EQ(run.output, "sex,agemos,height,weight,BmiCompute," + std::string(kBmiColumns) + "," + kHtColumns + "," +
                              kLenColumns + "," + kWtColumns + "," + kWtLenColumns + "," + kWtHtColumns + "\n" +
                          "M,60,0,19" + Empty(1 + kBmiCells + 2 * kChartCells) + WtCells(c, 1, 60, 19) +
                              Empty(2 * kChartCells) + "\n" +
                          "M,60,999,999" + Empty(1 + kBmiCells + 5 * kChartCells) + "\n" +
                          "M,60,110,19," + Text(bmi) + BmiCells(c, 1, 60, bmi) + HtCells(c, 1, 60, 110) +
                              Empty(kChartCells) + WtCells(c, 1, 60, 19) + Empty(kChartCells) +
                              WtHtCells(c, 1, 110, 19) + "\n");
    EXPECT_EQ(run.errors, "somatrix score: 4 lines read: the header and 3 records\n"
                          "somatrix score: 2 rows hold a value no person has (0 or below; height or length over "
                          "250 cm, weight over 300 kg, and the like; an age below 0 or over 130 years), first on "
                          "line 2: those values were taken as missing\n");
}

// Scoring a scored file added a second BmiZ without a word.
TEST_F(ScoreCommand, RescoringNeedsReplaceWhichWritesInPlace) {
    const CommandRun first = Run("id,sex,agemos,bmi,note\n1,F,60,16.2,\"a, b\"\n2,M,60,15\n");
    ASSERT_EQ(first.status, 1);  // the short second row
    const std::string scored = first.output;
    CommandRun again = Run(scored);
    EXPECT_EQ(again.status, 2);
    EXPECT_FALSE(again.outputWritten);
    EXPECT_TRUE(Contains(again.errors, "the file has score columns already (#6 'BmiZ', #7 'BmiPercentile', #8 "
                                       "'BmiExtZ', #9 'BmiExtPercentile', #10 'BmiPct95', #11 'BmiModZ', #12 "
                                       "'BmiBiv'): is it scored? --replace writes the new scores into those columns"))
        << again.errors;
    again = Run(scored, {"--replace"});
    EXPECT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(again.output, scored.substr(0, scored.find("\n2,")) + "\n2,M,60,15," + BmiCells(kCalculator, 1, 60, 15) +
                                "\n");
    // The values are replaced where they stand, the other columns kept byte for byte.
    const CommandRun changed = Run("id,BmiZ,sex,agemos,bmi\r\n1,old,F,60,16.2\r\n2,\"x\",M,60,\r\n", {"--replace"});
    EXPECT_EQ(changed.status, 0) << changed.errors;
    const std::string cells = BmiCells(kCalculator, 0, 60, 16.2);
    const std::size_t afterZ = cells.find(',', 1);
    const std::string others = std::string(kBmiColumns).substr(std::string(kBmiColumns).find(','));
    EXPECT_EQ(changed.output, "id,BmiZ,sex,agemos,bmi" + others + "\r\n1" + cells.substr(0, afterZ) + ",F,60,16.2" +
                                  cells.substr(afterZ) + "\r\n2,,M,60," + Empty(kBmiCells - 1) + "\r\n");
}

// 1 in = 2.54 cm and 1 lb = 0.45359237 kg exactly (not KgFromLb's 2.2); metric units move the decimal.
TEST_F(ScoreCommand, UnitsFromTheHeaderOrTheOptions) {
    const GrowthCalculator& c = kCalculator;
    const std::string scores = "BmiCompute," + std::string(kBmiColumns) + "," + kHtColumns + "," + kWtColumns + "," +
                               kWtHtColumns + "\n";
    auto cells = [&](double height, double weight) {
        const double bmi = c.BmiCompute(height, weight);
        return Text(bmi) + BmiCells(c, 1, 60, bmi) + HtCells(c, 1, 60, height) + WtCells(c, 1, 60, weight) +
               WtHtCells(c, 1, height, weight);
    };
    const std::string imperial = cells(43.3 * 2.54, 42 * 0.45359237);
    CommandRun run = Run("sex,agemos,height_in,weight_lb\nM,60,43.3,42\n", {"--height-is-stature"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "sex,agemos,height_in,weight_lb," + scores + "M,60,43.3,42," + imperial + "\n");
    run = Run("sex,agemos,height,weight\nM,60,43.3,42\n",
              {"--height-is-stature", "--height-unit", "in", "--weight-unit=lb"});
    EXPECT_EQ(run.output, "sex,agemos,height,weight," + scores + "M,60,43.3,42," + imperial + "\n");
    EXPECT_NE(42 * 0.45359237, c.KgFromLb(42));

    // 1.1 m and 1100 mm are the double of 110 cm; 19000 g that of 19 kg.
    const std::string metric = cells(110, 19);
    run = Run("sex,agemos,Height (m),weight_g\nM,60,1.1,19000\n", {"--height-is-stature"});
    EXPECT_EQ(run.output, "sex,agemos,Height (m),weight_g," + scores + "M,60,1.1,19000," + metric + "\n");
    run = Run("sex,agemos,ht_mm,weight\nM,60,1100,19\n", {"--height-is-stature"});
    EXPECT_EQ(run.output, "sex,agemos,ht_mm,weight," + scores + "M,60,1100,19," + metric + "\n");
}

// A percentile carries one decimal: 3.5, not 3.5000000000000004, unless --exact asks for eval's text.
TEST_F(ScoreCommand, PercentilesWithTheirOneDecimal) {
    const double percentile = kCalculator.HtPercentile(0, 61.9, 100.4);
    ASSERT_EQ(Text(percentile), "3.5000000000000004");
    const std::string csv = "sex,agemos,height\nF,61.9,100.4\nF,60,110\n";
    CommandRun run = Run(csv, {"--height-is-stature"});
    const double modifiedZ = kCalculator.HtModZ(0, 61.9, 100.4);
    const std::string after = "," + Text(modifiedZ) + "," + Text(BivFlag(BivMeasure::Height, modifiedZ));
    EXPECT_EQ(run.output, "sex,agemos,height," + std::string(kHtColumns) + "\nF,61.9,100.4," +
                              Text(kCalculator.HtZ(0, 61.9, 100.4)) + ",3.5" + after + "\nF,60,110" +
                              HtCells(kCalculator, 0, 60, 110) + "\n");
    run = Run(csv, {"--height-is-stature", "--exact"});
    EXPECT_TRUE(Contains(run.output, ",3.5000000000000004" + after + "\n")) << run.output;
}

// A data set with an implausible weight and height: each measure's flag is -1 or 1 where its modified
// Z-score passes the CDC's cut-off, the row keeps its scores, and the summary counts the flagged rows of
// each measure.
TEST_F(ScoreCommand, ImplausibleValuesAreFlaggedAndCountedAndKeepTheirScores) {
    const GrowthCalculator& c = kCalculator;
    const CommandRun run = Run("sex,agemos,height,weight\nM,60,110,19\nM,60,110,60\nM,60,60,19\nM,60,110,5\n",
                               {"--height-is-stature"});
    EXPECT_EQ(run.status, 0) << run.errors;
    auto row = [&](const char* inputs, double height, double weight) {
        const double bmi = c.BmiCompute(height, weight);
        // A stature of 60 cm lies below the weight-for-stature chart.
        const std::string wtHt = height >= 77 ? WtHtCells(c, 1, height, weight) : Empty(kChartCells);
        return std::string(inputs) + "," + Text(bmi) + BmiCells(c, 1, 60, bmi) + HtCells(c, 1, 60, height) +
               WtCells(c, 1, 60, weight) + wtHt + "\n";
    };
    EXPECT_EQ(run.output, "sex,agemos,height,weight,BmiCompute," + std::string(kBmiColumns) + "," + kHtColumns +
                              "," + kWtColumns + "," + kWtHtColumns + "\n" + row("M,60,110,19", 110, 19) +
                              row("M,60,110,60", 110, 60) + row("M,60,60,19", 60, 19) + row("M,60,110,5", 110, 5));
    // The flags as the cut-offs give them: 60 kg at 110 cm is implausibly heavy for age, for stature and in
    // BMI; 60 cm at 5 years implausibly short (and the BMI high); 5 kg implausibly light.
    EXPECT_GT(c.WtModZ(1, 60, 60), 8);
    EXPECT_LT(c.HtModZ(1, 60, 60), -5);
    EXPECT_LT(c.WtModZ(1, 60, 5), -5);
    EXPECT_LT(c.WtHtModZ(1, 110, 5), -4);
    EXPECT_EQ(run.errors, "somatrix score: 5 lines read: the header and 4 records\n"
                          "somatrix score: BmiBiv: 3 rows flagged as biologically implausible, 1 with BmiModZ below "
                          "-4, 2 above 8: their scores are kept\n"
                          "somatrix score: HtBiv: 1 row flagged as biologically implausible, 1 with HtModZ below -5, "
                          "0 above 4: its scores are kept\n"
                          "somatrix score: WtBiv: 2 rows flagged as biologically implausible, 1 with WtModZ below -5, "
                          "1 above 8: their scores are kept\n"
                          "somatrix score: WtHtBiv: 2 rows flagged as biologically implausible, 1 with WtHtModZ below "
                          "-4, 1 above 8: their scores are kept\n");
}

}  // namespace
}  // namespace somatrix
