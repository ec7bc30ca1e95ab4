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

// Cells as the helpers give them (a decimal point), as a file with a decimal comma has them.
NamedCells WithComma(NamedCells cells) {
    for (auto& cell : cells) cell.second = WithComma(cell.second);
    return cells;
}

// Every line of the messages, as a test names them; others may be said too.
void ExpectMessages(const std::string& errors, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) EXPECT_TRUE(Contains(errors, line + "\n")) << line << "\nin\n" << errors;
}

// An age column named "age" holding years was read as months, scoring every row wrongly with status 0.
TEST_F(ScoreCommand, AnAgeWithoutItsUnitStopsBeforeWritingAnything) {
    const CommandRun run = Run("id,sex,age,height,weight\n1,M,7,122,23\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(run.outputWritten);
    EXPECT_TRUE(Contains(run.errors, "the age column #3 'age' does not say its unit: give it with --age-unit"))
        << run.errors;

    // NHANES, EHR and spreadsheet names that say their unit are read in it.
    const std::string htz = Text(kCalculator.HtZ(1, 84, 122));
    for (const char* header : {"age_years", "ageyears", "RIDAGEYR", "Age (years)", "age_y"}) {
        const CommandRun years = Run(std::string("sex,") + header + ",height\nM,7,122\n");
        EXPECT_EQ(years.status, 0) << header << years.errors;
        EXPECT_EQ(ScoredTable(years.output).Cell(0, "HtZ"), htz) << header << years.output;
    }
    for (const char* header : {"AgeInDays", "age_days", "agedays"}) {
        const CommandRun days = Run(std::string("sex,") + header + ",height\nM,2557,122\n");
        EXPECT_EQ(ScoredTable(days.output).Cell(0, "HtZ"), Text(kCalculator.HtZ(1, 2557 / 30.4375, 122)))
            << header << days.output;
    }
    // NHANES's months are completed months, scored at their middle unless --age-exact.
    const CommandRun months = Run("sex,RIDAGEMN,height\nM,84,122\n", {"--age-exact"});
    EXPECT_EQ(ScoredTable(months.output).Cell(0, "HtZ"), htz) << months.output;
}

TEST_F(ScoreCommand, YearsReadAsMonthsAreWarnedOf) {
    const std::string csv = "sex,age_months,height,weight\nM,7,122,23\nF,9,133,28\nM,12,150,40\nF,96,130,27\n";
    const CommandRun run = Run(csv);
    EXPECT_EQ(run.status, 0);
    // The CDC's implausible-value flags catch them too.
    ExpectMessages(run.errors, {"somatrix score: 5 lines read: the header and 4 records",
                                "somatrix score: LenBiv: 3 rows flagged as biologically implausible, 0 with LenModZ "
                                "below -5, 3 above 4: their scores are kept",
                                "somatrix score: WtBiv: 3 rows flagged as biologically implausible, 0 with WtModZ "
                                "below -5, 3 above 8: their scores are kept",
                                "somatrix score: warning: 3 of 4 rows are under 24 months by the age column #2 "
                                "'age_months', read in months, yet over 100 cm or 25 kg: is the age in years? "
                                "(--age-unit years)"});
    const CommandRun years = Run(csv, {"--age-unit", "years"});
    EXPECT_FALSE(Contains(years.errors, "is the age in years?")) << years.errors;
}

// An R export whose head column is all NA lost every score of every row.
TEST_F(ScoreCommand, AnAllNaHeadColumnLosesNoOtherScore) {
    const CommandRun run = Run("sex,agemos,height,weight,head\nF,30,90,13,NA\nM,60,110,19,NA\nM,18,80,11,NA\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const GrowthCalculator& c = kCalculator;
    const ScoredTable table(run.output);
    EXPECT_EQ(table.NamesAfter("head"), ColumnsFor(kSexAndAge | kHeightAndWeight | Bit(Quantity::Head)));
    auto cells = [&](HostBool male, double age, double height, double weight) {
        const double bmi = c.BmiCompute(height, weight);
        const NamedCells both = NamedCells{{"BmiCompute", Text(bmi)}} + WtCells(c, male, age, weight) +
                                EmptyCells(kCdcHeadForAge);
        // From 24 months the height is a stature, weighed for stature; under it a length, weighed for length.
        if (age >= 24) {
            return both + BmiCells(c, male, age, bmi) + HtCells(c, male, age, height) + EmptyCells(kCdcLengthForAge) +
                   EmptyCells(kCdcWeightForLength) + WtHtCells(c, male, height, weight);
        }
        return both + EmptyCells(kCdcBmiForAge) + EmptyCells(kCdcStatureForAge) + LenCells(c, male, age, height) +
               WtLenCells(c, male, height, weight) + EmptyCells(kCdcWeightForStature);
    };
    ExpectCells(table, 0, cells(0, 30, 90, 13));
    ExpectCells(table, 1, cells(1, 60, 110, 19));
    ExpectCells(table, 2, cells(1, 18, 80, 11));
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
    // Every line is kept; the merged record's cells, empty, come after its last line.
    const ScoredTable table(run.output);
    EXPECT_EQ(table.NamesAfter("comment"), ColumnsFor(kSexAndAge | kWeight));
    std::size_t start = csv.find('\n') + 1;
    std::size_t record = 0;
    for (int id = 1; id <= 1000; ++id) {
        const std::size_t end = csv.find('\n', start);
        const std::string line = csv.substr(start, end - start);
        start = end + 1;
        if (id > 5 && id <= 995) continue;  // inside the merged record
        ASSERT_TRUE(table.Record(record).starts_with(id == 5 ? line + "\n" : line + ",")) << table.Record(record);
        ExpectCells(table, record, id == 5 ? EmptyCells(kCdcWeightForAge) : WtCells(kCalculator, 0, 30, 13));
        ++record;
    }
    EXPECT_EQ(table.Records(), record);
}

// Under 24 months the CDC reads a height as a recumbent length; from 24 months as stature.
TEST_F(ScoreCommand, HeightUnderTwoYearsIsScoredAsALength) {
    const std::string csv = "sex,agemos,height\nM,12,75\nM,24,86\nM,30,92\n";
    const GrowthCalculator& c = kCalculator;
    const unsigned height = Bit(Quantity::Height);
    CommandRun run = Run(csv);
    EXPECT_EQ(run.status, 0) << run.errors;
    ScoredTable table(run.output);
    EXPECT_EQ(table.NamesAfter("height"), ColumnsFor(kSexAndAge | kHeight));
    ExpectCells(table, 0, EmptyCells(kCdcStatureForAge) + LenCells(c, 1, 12, 75));
    ExpectCells(table, 1, HtCells(c, 1, 24, 86) + EmptyCells(kCdcLengthForAge));
    ExpectCells(table, 2, HtCells(c, 1, 30, 92) + EmptyCells(kCdcLengthForAge));

    table = ScoredTable(Run(csv, {"--height-is-length"}).output);
    EXPECT_EQ(table.NamesAfter("height"), ColumnsFor(kSexAndAge | height | Bit(Quantity::Length)));
    ExpectCells(table, 0, LenCells(c, 1, 12, 75));
    ExpectCells(table, 1, LenCells(c, 1, 24, 86));
    ExpectCells(table, 2, LenCells(c, 1, 30, 92));

    table = ScoredTable(Run(csv, {"--height-is-stature"}).output);
    EXPECT_EQ(table.NamesAfter("height"), ColumnsFor(kSexAndAge | height | Bit(Quantity::Stature)));
    ExpectCells(table, 0, EmptyCells(kCdcStatureForAge));
    ExpectCells(table, 1, HtCells(c, 1, 24, 86));
    ExpectCells(table, 2, HtCells(c, 1, 30, 92));

    // A length column keeps the height a stature.
    table = ScoredTable(Run("sex,agemos,height,length\nM,12,75,76\n").output);
    EXPECT_EQ(table.NamesAfter("length"), ColumnsFor(kSexAndAge | kHeight));
    ExpectCells(table, 0, EmptyCells(kCdcStatureForAge) + LenCells(c, 1, 12, 76));
}

// What a European spreadsheet saves: semicolons and decimal commas, and the scores in its own mark.
TEST_F(ScoreCommand, SemicolonsAndDecimalCommas) {
    const GrowthCalculator& c = kCalculator;
    const CommandRun run = Run("sex;agemos;weight;bmi\r\nF;30;13,5;16,2\r\nM;60,5;19;15.9\r\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    const ScoredTable table(run.output, ';');
    const unsigned quantities = kSexAndAge | kWeight | Bit(Quantity::Bmi);
    EXPECT_EQ(table.NamesAfter("bmi"), ColumnsFor(quantities, true));
    ASSERT_EQ(table.Records(), 2u);
    EXPECT_TRUE(table.Record(0).starts_with("F;30;13,5;16,2;")) << run.output;
    EXPECT_TRUE(table.Record(1).starts_with("M;60,5;19;15.9;")) << run.output;
    EXPECT_EQ(run.output.find('\n'), run.output.find("\r\n") + 1);  // CRLF kept
    ExpectCells(table, 0, WithComma(BmiCells(c, 0, 30, 16.2) + WtCells(c, 0, 30, 13.5)));
    ExpectCells(table, 1, WithComma(BmiCells(c, 1, 60.5, 15.9) + WtCells(c, 1, 60.5, 19)));
    // --exact is eval's text, with its point.
    const CommandRun exact = Run("sex;agemos;weight\nF;30;13,5\n", {"--exact"});
    const double modifiedZ = c.WtModZ(0, 30, 13.5);
    ExpectCells(ScoredTable(exact.output, ';'), 0,
                {{"WtZ", Text(c.WtZ(0, 30, 13.5))},
                 {"WtPercentile", Text(c.WtPercentile(0, 30, 13.5))},
                 {"WtModZ", Text(modifiedZ)},
                 {"WtBiv", Text(BivFlag(BivMeasure::Weight, modifiedZ))}});
}

// A tab-separated export from a spreadsheet of points writes 13,500 g with a thousands separator: never
// 13.5 g. Nor is 13.500 a decimal in a file of commas.
TEST_F(ScoreCommand, AThousandsSeparatorIsNeverTakenForADecimal) {
    const GrowthCalculator& c = kCalculator;
    const std::string tabs = "sex\tagemos\tweight_g\nF\t30\t13,500\nF\t30\t13500\n";
    CommandRun run = Run(tabs);
    EXPECT_EQ(run.status, 1);
    ScoredTable table(run.output, '\t');
    EXPECT_EQ(table.NamesAfter("weight_g"), ColumnsFor(kSexAndAge | kWeight));
    EXPECT_TRUE(table.Record(0).starts_with("F\t30\t13,500\t")) << run.output;
    ExpectCells(table, 0, EmptyCells(kCdcWeightForAge));
    ExpectCells(table, 1, WtCells(c, 0, 30, 13.5));
    EXPECT_TRUE(Contains(run.errors, "line 2: column #3 'weight_g': a thousands separator or a decimal comma? Give "
                                     "--decimal-mark , if it is a decimal comma; thousands separators are not "
                                     "read: '13,500'"))
        << run.errors;
    // Told that the comma is the decimal mark, it is read as one, and the cells have it too.
    run = Run(tabs, {"--decimal-mark", ","});
    table = ScoredTable(run.output, '\t');
    ExpectCells(table, 0, WithComma(WtCells(c, 0, 30, 0.0135)));
    ExpectCells(table, 1, WithComma(WtCells(c, 0, 30, 13.5)));

    run = Run("sex;agemos;weight_g;bmi\nF;30;13.500;16,2\n");
    EXPECT_EQ(run.status, 1);
    table = ScoredTable(run.output, ';');
    EXPECT_EQ(table.NamesAfter("bmi"), ColumnsFor(kSexAndAge | kWeight | Bit(Quantity::Bmi), true));
    EXPECT_TRUE(table.Record(0).starts_with("F;30;13.500;16,2;")) << run.output;
    ExpectCells(table, 0, WithComma(BmiCells(c, 0, 30, 16.2)) + EmptyCells(kCdcWeightForAge));
}

TEST_F(ScoreCommand, TabsCrOnlyLinesAndUtf16) {
    const GrowthCalculator& c = kCalculator;
    const NamedCells weight = WtCells(c, 0, 30, 13.5);
    CommandRun run = Run("sex\tagemos\tweight\nF\t30\t13.5\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    ScoredTable table(run.output, '\t');
    EXPECT_EQ(table.NamesAfter("weight"), ColumnsFor(kSexAndAge | kWeight));
    ExpectCells(table, 0, weight);
    // A header with as many commas as tabs is taken as comma-separated, unless told.
    run = Run("note, more\tsex\tagemos\tweight\nx\tF\t30\t13.5\n", {"--delimiter", "tab"});
    table = ScoredTable(run.output, '\t');
    EXPECT_EQ(table.Header().front(), "note, more");
    ExpectCells(table, 0, weight);

    run = Run("sex,agemos,weight\rF,30,13.5\rF,30,13.5\r");
    EXPECT_EQ(run.status, 0) << run.errors;
    table = ScoredTable(run.output);
    ASSERT_EQ(table.Records(), 2u);
    ExpectCells(table, 0, weight);
    ExpectCells(table, 1, weight);
    EXPECT_EQ(run.output.find('\n'), std::string::npos);  // CR line ends kept
    EXPECT_EQ(run.output.back(), '\r');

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
    const ScoredTable table(run.output);
    EXPECT_TRUE(run.output.starts_with("sex,agemos,height,height," + ColumnsFor(kSexAndAge | kHeight) + "\n"))
        << run.output;
    ExpectCells(table, 0, HtCells(kCalculator, 1, 60, 111) + EmptyCells(kCdcLengthForAge));
}

// BPZ was scored at 30 years (12.56 for a normal pressure): each reference scores only its own ages,
// unless --extrapolate asks for the worksheet functions' values. The 2017 tables have no value outside
// 1 to 17 years, so their cells stay empty there either way.
TEST_F(ScoreCommand, ScoresOnlyInsideEachReferencesAges) {
    const std::string csv = "sex,agemos,height,sbp\nM,360,176,120\nM,60,110,100\nM,250,176,120\nM,215.9,176,120\n";
    const GrowthCalculator& c = kCalculator;
    auto fourthReport = [&](double age, double height, double sbp) {
        return HtCells(c, 1, age, height) + NamedCells{{"BPZ_systolic", Text(c.BPZ(1, age, height, 1, sbp))},
                                                       {"BPI", Text(c.BPI(1, age, height, sbp))}};
    };
    auto scored = [&](double age, double height, double sbp) {
        return fourthReport(age, height, sbp) +
               NamedCells{{"BP2017Z_systolic", Text(c.BP2017Z(1, age, height, 1, sbp))},
                          {"BP2017Percentile_systolic", Text(c.BP2017Percentile(1, age, height, 1, sbp))}};
    };
    const NamedCells no2017 = EmptyCells({"BP2017Z_systolic", "BP2017Percentile_systolic"});
    const NamedCells none = EmptyCells(kCdcStatureForAge) + EmptyCells({"BPZ_systolic", "BPI"}) + no2017;
    const std::string outside2017 =
        "somatrix score: BP2017Z_systolic and BP2017Percentile_systolic: 2 rows are outside the ages of the "
        "reference, 1 to 17 years (12 to under 216 months): left empty";
    CommandRun run = Run(csv, {"--height-is-stature"});
    EXPECT_EQ(run.status, 0) << run.errors;
    ScoredTable table(run.output);
    const unsigned quantities = kSexAndAge | Bit(Quantity::Height) | Bit(Quantity::Stature) | Bit(Quantity::Sbp);
    EXPECT_EQ(table.NamesAfter("sbp"), ColumnsFor(quantities));
    ExpectCells(table, 0, none);
    ExpectCells(table, 1, scored(60, 110, 100));
    ExpectCells(table, 2, none);
    ExpectCells(table, 3, HtCells(c, 1, 215.9, 176) + scored(215.9, 176, 120));
    ExpectMessages(run.errors,
                   {"somatrix score: 5 lines read: the header and 4 records",
                    "somatrix score: HtZ, HtPercentile, HtModZ and HtBiv: 2 rows are outside the ages of the "
                    "reference, 2 to 20 years (24 to 240 months): left empty (--extrapolate scores them)",
                    "somatrix score: BPZ_systolic and BPI: 2 rows are outside the ages of the reference, 1 to 17 "
                    "years (12 to under 216 months): left empty (--extrapolate scores them)",
                    outside2017});
    run = Run(csv, {"--height-is-stature", "--extrapolate"});
    EXPECT_EQ(run.status, 0);
    // Said only where no score could be written.
    EXPECT_EQ(run.errors, "somatrix score: 5 lines read: the header and 4 records\n" + outside2017 + "\n");
    table = ScoredTable(run.output);
    ExpectCells(table, 0, fourthReport(360, 176, 120) + no2017);
    ExpectCells(table, 1, scored(60, 110, 100));
    ExpectCells(table, 2, fourthReport(250, 176, 120) + no2017);
    ExpectCells(table, 3, scored(215.9, 176, 120));
    // The child charts are held at 240 months.
    EXPECT_EQ(c.HtZ(1, 360, 176), c.HtZ(1, 240, 176));

    // The rate references are held from 16 years: heart rate in whole years, so through age 16;
    // respiratory rate in fractional years, so to 192 months.
    run = Run("agemos,hr,rr\n192,70,15\n192.5,70,15\n203.9,70,15\n204,70,15\n");
    table = ScoredTable(run.output);
    ExpectCells(table, 0, {{"HRZ", Text(c.HRZ(192, 70))}, {"RRZ", Text(c.RRZ(192, 15))}});
    ExpectCells(table, 1, {{"HRZ", Text(c.HRZ(192.5, 70))}, {"RRZ", ""}});
    ExpectCells(table, 2, {{"HRZ", Text(c.HRZ(203.9, 70))}, {"RRZ", ""}});
    ExpectCells(table, 3, {{"HRZ", ""}, {"RRZ", ""}});
}

// A height of 0 gave HtZ -18.6, and 999 (a missing-value code) HtZ 286.
TEST_F(ScoreCommand, ZeroAndImplausibleMeasurementsAreMissingAndCounted) {
    const GrowthCalculator& c = kCalculator;
    const CommandRun run = Run("sex,agemos,height,weight\nM,60,0,19\nM,60,999,999\nM,60,110,19\n");
    EXPECT_EQ(run.status, 0);
    const double bmi = c.BmiCompute(110, 19);
    const ScoredTable table(run.output);
    EXPECT_EQ(table.NamesAfter("weight"), ColumnsFor(kSexAndAge | kHeightAndWeight));
    const NamedCells noHeight = NamedCells{{"BmiCompute", ""}} + EmptyCells(kCdcBmiForAge) +
                                EmptyCells(kCdcStatureForAge) + EmptyCells(kCdcLengthForAge) +
                                EmptyCells(kCdcWeightForLength) + EmptyCells(kCdcWeightForStature);
    ExpectCells(table, 0, noHeight + WtCells(c, 1, 60, 19));
    ExpectCells(table, 1, noHeight + EmptyCells(kCdcWeightForAge));
    ExpectCells(table, 2,
                NamedCells{{"BmiCompute", Text(bmi)}} + BmiCells(c, 1, 60, bmi) + HtCells(c, 1, 60, 110) +
                    EmptyCells(kCdcLengthForAge) + WtCells(c, 1, 60, 19) + EmptyCells(kCdcWeightForLength) +
                    WtHtCells(c, 1, 110, 19));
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
    // Every score column of the file named, by position: "#6 'BmiZ', #7 'BmiPercentile', ...".
    const ScoredTable scoredTable(scored);
    const std::vector<std::string>& header = scoredTable.Header();
    std::string listed;
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == "BmiZ" || !listed.empty()) {
            if (!listed.empty()) listed += ", ";
            listed += "#" + std::to_string(i + 1) + " '" + header[i] + "'";
        }
    }
    EXPECT_TRUE(Contains(again.errors, "the file has score columns already (" + listed +
                                           "): is it scored? --replace writes the new scores into those columns"))
        << again.errors;
    again = Run(scored, {"--replace"});
    EXPECT_EQ(again.status, 0) << again.errors;
    // The short row is scored now, in the cells it was given.
    const ScoredTable replaced(again.output);
    EXPECT_EQ(again.output.substr(0, again.output.find("\n2,")), scored.substr(0, scored.find("\n2,")));
    EXPECT_TRUE(replaced.Record(1).starts_with("2,M,60,15,,")) << again.output;
    ExpectCells(replaced, 1, BmiCells(kCalculator, 1, 60, 15));
    // The values are replaced where they stand, the other columns kept byte for byte.
    const CommandRun changed = Run("id,BmiZ,sex,agemos,bmi\r\n1,old,F,60,16.2\r\n2,\"x\",M,60,\r\n", {"--replace"});
    EXPECT_EQ(changed.status, 0) << changed.errors;
    const ScoredTable table(changed.output);
    const std::string bmiZ = Text(kCalculator.BmiZ(0, 60, 16.2));
    // The header gains the score columns it has not got.
    std::string added = ColumnsFor(kSexAndAge | Bit(Quantity::Bmi), true);
    added.erase(added.find("BmiZ,"), std::string_view("BmiZ,").size());
    EXPECT_TRUE(changed.output.starts_with("id,BmiZ,sex,agemos,bmi," + added + "\r\n1," + bmiZ + ",F,60,16.2,"))
        << changed.output;
    EXPECT_TRUE(table.Record(1).starts_with("2,,M,60,,")) << changed.output;
    for (const auto& [name, text] : BmiCells(kCalculator, 0, 60, 16.2)) {
        if (name != "BmiZ") {
            EXPECT_EQ(table.Cell(0, name), text) << name;
        }
        EXPECT_EQ(table.Cell(1, name), "") << name;
    }
}

// 1 in = 2.54 cm and 1 lb = 0.45359237 kg exactly (not KgFromLb's 2.2); metric units move the decimal.
TEST_F(ScoreCommand, UnitsFromTheHeaderOrTheOptions) {
    const GrowthCalculator& c = kCalculator;
    const unsigned stature = kSexAndAge | Bit(Quantity::Height) | Bit(Quantity::Stature) | kWeight | Bit(Quantity::Bmi);
    auto cells = [&](double height, double weight) {
        const double bmi = c.BmiCompute(height, weight);
        return NamedCells{{"BmiCompute", Text(bmi)}} + BmiCells(c, 1, 60, bmi) + HtCells(c, 1, 60, height) +
               WtCells(c, 1, 60, weight) + WtHtCells(c, 1, height, weight);
    };
    // A file of one row; the cells follow its last column, the weight.
    auto expect = [&](const std::string& header, const std::string& row, std::vector<std::string> options,
                      const NamedCells& expected) {
        const CommandRun run = Run(header + "\n" + row + "\n", options);
        EXPECT_EQ(run.status, 0) << run.errors;
        const ScoredTable table(run.output);
        EXPECT_TRUE(table.Record(0).starts_with(row + ",")) << run.output;
        EXPECT_EQ(table.NamesAfter(header.substr(header.rfind(',') + 1)), ColumnsFor(stature))
            << header;
        ExpectCells(table, 0, expected);
    };
    const NamedCells imperial = cells(43.3 * 2.54, 42 * 0.45359237);
    expect("sex,agemos,height_in,weight_lb", "M,60,43.3,42", {"--height-is-stature"}, imperial);
    expect("sex,agemos,height,weight", "M,60,43.3,42", {"--height-is-stature", "--height-unit", "in", "--weight-unit=lb"},
           imperial);
    EXPECT_NE(42 * 0.45359237, c.KgFromLb(42));

    // 1.1 m and 1100 mm are the double of 110 cm; 19000 g that of 19 kg.
    const NamedCells metric = cells(110, 19);
    expect("sex,agemos,Height (m),weight_g", "M,60,1.1,19000", {"--height-is-stature"}, metric);
    expect("sex,agemos,ht_mm,weight", "M,60,1100,19", {"--height-is-stature"}, metric);
}

// A percentile carries one decimal: 3.5, not 3.5000000000000004, unless --exact asks for eval's text.
TEST_F(ScoreCommand, PercentilesWithTheirOneDecimal) {
    const double percentile = kCalculator.HtPercentile(0, 61.9, 100.4);
    ASSERT_EQ(Text(percentile), "3.5000000000000004");
    const std::string csv = "sex,agemos,height\nF,61.9,100.4\nF,60,110\n";
    const double modifiedZ = kCalculator.HtModZ(0, 61.9, 100.4);
    const NamedCells others = {{"HtZ", Text(kCalculator.HtZ(0, 61.9, 100.4))},
                               {"HtModZ", Text(modifiedZ)},
                               {"HtBiv", Text(BivFlag(BivMeasure::Height, modifiedZ))}};
    ScoredTable table(Run(csv, {"--height-is-stature"}).output);
    ExpectCells(table, 0, others + NamedCells{{"HtPercentile", "3.5"}});
    ExpectCells(table, 1, HtCells(kCalculator, 0, 60, 110));
    table = ScoredTable(Run(csv, {"--height-is-stature", "--exact"}).output);
    ExpectCells(table, 0, others + NamedCells{{"HtPercentile", "3.5000000000000004"}});
}

// A data set with an implausible weight and height: each measure's flag is -1 or 1 where its modified
// Z-score passes the CDC's cut-off, the row keeps its scores, and the summary counts the flagged rows of
// each measure.
TEST_F(ScoreCommand, ImplausibleValuesAreFlaggedAndCountedAndKeepTheirScores) {
    const GrowthCalculator& c = kCalculator;
    const CommandRun run = Run("sex,agemos,height,weight\nM,60,110,19\nM,60,110,60\nM,60,60,19\nM,60,110,5\n",
                               {"--height-is-stature"});
    EXPECT_EQ(run.status, 0) << run.errors;
    const ScoredTable table(run.output);
    const unsigned quantities = kSexAndAge | Bit(Quantity::Height) | Bit(Quantity::Stature) | kWeight |
                                Bit(Quantity::Bmi);
    EXPECT_EQ(table.NamesAfter("weight"), ColumnsFor(quantities));
    const double rows[][2] = {{110, 19}, {110, 60}, {60, 19}, {110, 5}};
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const double height = rows[r][0];
        const double weight = rows[r][1];
        const double bmi = c.BmiCompute(height, weight);
        // A stature of 60 cm lies below the weight-for-stature chart.
        const NamedCells wtHt = height >= 77 ? WtHtCells(c, 1, height, weight) : EmptyCells(kCdcWeightForStature);
        ExpectCells(table, r,
                    NamedCells{{"BmiCompute", Text(bmi)}} + BmiCells(c, 1, 60, bmi) + HtCells(c, 1, 60, height) +
                        WtCells(c, 1, 60, weight) + wtHt);
    }
    // The flags as the cut-offs give them: 60 kg at 110 cm is implausibly heavy for age, for stature and in
    // BMI; 60 cm at 5 years implausibly short (and the BMI high); 5 kg implausibly light.
    EXPECT_GT(c.WtModZ(1, 60, 60), 8);
    EXPECT_LT(c.HtModZ(1, 60, 60), -5);
    EXPECT_LT(c.WtModZ(1, 60, 5), -5);
    EXPECT_LT(c.WtHtModZ(1, 110, 5), -4);
    ExpectMessages(run.errors, {"somatrix score: 5 lines read: the header and 4 records",
                                "somatrix score: BmiBiv: 3 rows flagged as biologically implausible, 1 with BmiModZ "
                                "below -4, 2 above 8: their scores are kept",
                                "somatrix score: HtBiv: 1 row flagged as biologically implausible, 1 with HtModZ "
                                "below -5, 0 above 4: its scores are kept",
                                "somatrix score: WtBiv: 2 rows flagged as biologically implausible, 1 with WtModZ "
                                "below -5, 1 above 8: their scores are kept",
                                "somatrix score: WtHtBiv: 2 rows flagged as biologically implausible, 1 with "
                                "WtHtModZ below -4, 1 above 8: their scores are kept"});
}

}  // namespace
}  // namespace somatrix
