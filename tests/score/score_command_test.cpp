// score_command_test.cpp - `somatrix score` end to end in the process: rows kept, columns chosen, cells
// filled, and every error path.
#include "growth_calculator.h"
#include "score_command_run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace somatrix {
namespace {

// Runs the score command inside the test process and checks its exit status, its messages and its
// output, mostly by cell name and in places byte for byte. The expected cells come from this one
// calculator and the expected column lists from ColumnsFor, so the tests check how fields are
// read, routed and printed, not the reference values themselves. Across the tests, status 0 means
// the run went through, 1 that output was written although some field or record could not be read,
// and 2 that the run was refused. Each run starts by removing out.csv, so an output file found
// afterwards belongs to that run.
const GrowthCalculator kCalculator;

TEST_F(ScoreCommand, KeepsEveryRowByteForByteAndAppendsTheCells) {
    // The three leading bytes are the UTF-8 byte order mark. They have to come out again at the
    // front of the header, and the columns must still be recognised behind them, here with names
    // in mixed case.
    const std::string header = "\xEF\xBB\xBF" "id,Sex,age,BMI,note";
    // The note holds doubled quotes, a comma and a CRLF inside its quotes. A reader that ended the
    // record at that CRLF, or split it at that comma, would give another record count or put the
    // cells in the wrong place.
    const std::string quotedNote = "\"says \"\"hi\"\", twice\r\nand more\"";
    // The same kind of values written three ways: bare, in quotes, and with spaces around the
    // number. The second record ends in an empty note, so its trailing comma has to survive before
    // the cells are added.
    const std::string records[] = {"1,M,60,16.2," + quotedNote, "2,\"F\",\"60\", 16.2 ,", "3,f,60,16.2,last"};
    // The line ends are mixed on purpose: CRLF after the header and the first record, LF after the
    // second, none after the last. Each record must keep its own, so the output may not settle on
    // a single style or add a final line end.
    const std::string csv = header + "\r\n" + records[0] + "\r\n" + records[1] + "\n" + records[2];
    const CommandRun run = Run(csv, kMonths);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const ScoredTable table(run.output);
    ASSERT_EQ(table.Records(), std::size(records)) << run.output;
    EXPECT_EQ(table.NamesAfter("note"), ColumnsFor(kSexAndAge | Bit(Quantity::Bmi), true));
    // Each record as it came, its cells after it, and its own line end.
    std::string expected = header + "," + table.NamesAfter("note") + "\r\n";
    const char* lineEnds[] = {"\r\n", "\n", ""};
    // Each record must begin with its input bytes. It is then added to the expected text as it was
    // read back, cells included, so the comparison of the whole output tests the line ends and
    // that nothing stands between records. The cell values are checked separately below.
    for (std::size_t r = 0; r < std::size(records); ++r) {
        ASSERT_EQ(table.Record(r).substr(0, records[r].size()), records[r]);
        expected += table.Record(r) + lineEnds[r];
    }
    EXPECT_EQ(run.output, expected);
    // The calculator takes the sex as a male flag: M is 1, while the quoted "F" and the lower-case
    // f are both 0.
    ExpectCells(table, 0, BmiCells(kCalculator, 1, 60, 16.2));
    ExpectCells(table, 1, BmiCells(kCalculator, 0, 60, 16.2));
    ExpectCells(table, 2, BmiCells(kCalculator, 0, 60, 16.2));
}

// Each case is a file with a header and no records. Its output is then just the header line, which
// makes an exact comparison of the added columns and their order possible.
TEST_F(ScoreCommand, AddsOnlyTheScoresWhoseInputsAreThere) {
    struct Case {
        const char* header;
        unsigned quantities;  // what the header gives the scores
    };
    const unsigned bmi = Bit(Quantity::Bmi);
    const unsigned head = Bit(Quantity::Head);
    const unsigned length = Bit(Quantity::Length);
    const unsigned sbp = Bit(Quantity::Sbp);
    const unsigned dbp = Bit(Quantity::Dbp);
    const unsigned hr = Bit(Quantity::Hr);
    // A height alone already gives both a stature and a length, so adding a length column to it
    // changes no quantity. The second case has the same quantities as the first, but its own bmi
    // column drops BmiCompute from the expected names.
    const Case cases[] = {
        {"sex,age,height,weight", kSexAndAge | kHeightAndWeight},
        {"sex,age,bmi,height,weight", kSexAndAge | kHeightAndWeight},
        {"height,weight", kHeightAndWeight},
        {"age,hr,rr", Bit(Quantity::Age) | hr | Bit(Quantity::Rr)},
        {"sex,age,height,sbp,dbp", kSexAndAge | kHeight | sbp | dbp},
        {"sex,age,height,dbp", kSexAndAge | kHeight | dbp},
        {"sex,age,height,length", kSexAndAge | kHeight},
        {"sex,age,length,head", kSexAndAge | length | head},
        {"sex,age,length,weight", kSexAndAge | length | kWeight},
        {"sex,dob,visit,pulse", Bit(Quantity::Sex) | Bit(Quantity::Age) | hr},
        {"sex,length,head,hr", Bit(Quantity::Sex) | length | head | hr},
        {"sex,age,sbp,dbp,length", kSexAndAge | sbp | dbp | length},
    };
    for (const Case& c : cases) {
        const std::string_view header = c.header;
        // A column called age does not say its unit, so those headers are run with months given.
        // The headers without one take the age from dob and visit, or have no age at all.
        const bool age = header.find("age") != std::string_view::npos;
        const bool bmiColumn = header.find("bmi") != std::string_view::npos;
        const std::string scores = ColumnsFor(c.quantities | (bmiColumn ? bmi : 0u), bmiColumn);
        const CommandRun run = Run(std::string(c.header) + "\n", age ? kMonths : std::vector<std::string>{});
        // Where no score can be computed, the command must refuse the file and not write a copy of
        // it without new columns.
        if (scores.empty()) {
            EXPECT_EQ(run.status, 2) << c.header;
            EXPECT_NE(run.errors.find("no score applies"), std::string::npos) << run.errors;
            EXPECT_FALSE(run.outputWritten);
        } else {
            EXPECT_EQ(run.status, 0) << c.header;
            EXPECT_EQ(run.output, std::string(c.header) + "," + scores + "\n");
        }
    }
    // What the cases stand for: a height is a length and a stature; bmi is computed only without a bmi column.
    EXPECT_EQ(ColumnsFor(kHeightAndWeight), "BmiCompute");
    // Pins one case to an empty list, so that the branch for files without a score is certain to
    // run. Without an age, neither the head nor the heart rate leads to a score here.
    EXPECT_EQ(ColumnsFor(Bit(Quantity::Sex) | length | head | hr), "");
}

// Two full records go through every score. The first has a height of 92 and a length of 93, so a
// mix-up of the two columns shows in the length cells. The second leaves head and length empty,
// and its sex code 2 must come out as female.
TEST_F(ScoreCommand, EveryCellIsTheFunctionsResult) {
    const CommandRun run = Run("sex,age,height,weight,head,length,sbp,dbp,hr,rr\n"
                               "1,30,92,13.5,48,93,100,60,110,28\n"
                               "2,130,140,33,,,112,70,88,19\n",
                               kMonths);
    ASSERT_EQ(run.status, 0) << run.errors;
    const GrowthCalculator& c = kCalculator;
    const ScoredTable table(run.output);
    const unsigned everything = kSexAndAge | kHeightAndWeight | Bit(Quantity::Head) | Bit(Quantity::Sbp) |
                                Bit(Quantity::Dbp) | Bit(Quantity::Hr) | Bit(Quantity::Rr);
    EXPECT_EQ(table.NamesAfter("rr"), ColumnsFor(everything));
    // The file has no bmi column, so the BMI scores have to use the BMI computed from the height
    // and weight of the same record. The expected cells are built from that double.
    const double bmi1 = c.BmiCompute(92, 13.5);
    const double bmi2 = c.BmiCompute(140, 33);
    // The fourth argument of BPZ selects the pressure: 1 goes with the systolic reading and 0 with
    // the diastolic one. BPI takes the systolic reading only.
    ExpectCells(table, 0,
                NamedCells{{"BmiCompute", Text(bmi1)}} + BmiCells(c, 1, 30, bmi1) + HtCells(c, 1, 30, 92) +
                    LenCells(c, 1, 30, 93) + WtCells(c, 1, 30, 13.5) +
                    EmptyCells(kCdcWeightForLength) +  // weight for length is for children under 24 months
                    WtHtCells(c, 1, 92, 13.5) + OfcCells(c, 1, 30, 48) +
                    NamedCells{{"BPZ_systolic", Text(c.BPZ(1, 30, 92, 1, 100))},
                               {"BPZ_diastolic", Text(c.BPZ(1, 30, 92, 0, 60))},
                               {"BPI", Text(c.BPI(1, 30, 92, 100))},
                               {"HRZ", ""},  // HRZ rejects ages below 48 months
                               {"RRZ", Text(c.RRZ(30, 28))}});
    // At 130 months the height of 140 cm counts as a stature only, so it does not fill the length
    // scores in place of the empty length field. The heart-rate score, empty in the first record
    // at 30 months, is filled here.
    ExpectCells(table, 1,
                NamedCells{{"BmiCompute", Text(bmi2)}} + BmiCells(c, 0, 130, bmi2) + HtCells(c, 0, 130, 140) +
                    EmptyCells(kCdcLengthForAge) +  // no length
                    WtCells(c, 0, 130, 33) +
                    EmptyCells(kCdcWeightForLength) +   // no length
                    EmptyCells(kCdcWeightForStature) +  // weight for stature ends at 121.5 cm
                    EmptyCells(kCdcHeadForAge) +        // no head
                    NamedCells{{"BPZ_systolic", Text(c.BPZ(0, 130, 140, 1, 112))},
                               {"BPZ_diastolic", Text(c.BPZ(0, 130, 140, 0, 70))},
                               {"BPI", Text(c.BPI(0, 130, 140, 112))},
                               {"HRZ", Text(c.HRZ(130, 88))},
                               {"RRZ", Text(c.RRZ(130, 19))}});
}

TEST_F(ScoreCommand, RejectedInputIsEmptyUnlessSentinelsAreAsked) {
    // HRZ rejects 24 months; the child charts start at 24 months. A height, bmi and rate of 0 or below
    // are no measurements: missing, with --sentinels too, and counted.
    const std::string csv = "sex,age,height,bmi,hr\n"
                            "M,24,86.45220101,16,100\n"
                            "M,23.9,86,16,100\n"
                            "M,60,-1,0,0\n";
    const GrowthCalculator& c = kCalculator;
    // With --height-is-stature the height is no length at any age, so the quantities expected
    // below leave Length out. That also keeps the 86 cm at 23.9 months from turning into a length
    // score.
    const CommandRun plain = Run(csv, {"--age-unit", "months", "--height-is-stature"});
    ASSERT_EQ(plain.status, 0) << plain.errors;
    const ScoredTable table(plain.output);
    const unsigned quantities = kSexAndAge | Bit(Quantity::Height) | Bit(Quantity::Stature) | Bit(Quantity::Bmi) |
                                Bit(Quantity::Hr);
    EXPECT_EQ(table.NamesAfter("hr"), ColumnsFor(quantities, true));
    // At the median: Z-score 0, percentile 50, modified Z-score 0, no flag.
    const NamedCells atMedian = {{"HtZ", "0"}, {"HtPercentile", "50.0"}, {"HtModZ", "0"}, {"HtBiv", "0"}};
    // The height in the first record is given to eight decimals because it has to land on the
    // median: a rounded one would not print a Z-score of exactly 0.
    ExpectCells(table, 0, BmiCells(c, 1, 24, 16) + atMedian + NamedCells{{"HRZ", ""}});
    // The BMI, stature and heart-rate scores are empty under 24 months, and every score that needs a
    // measurement is empty without one.
    const NamedCells scores = EmptyCells(kCdcBmiForAge) + EmptyCells(kCdcStatureForAge) + EmptyCells({"HRZ"});
    ExpectCells(table, 1, scores);
    const unsigned measurements = Bit(Quantity::Height) | Bit(Quantity::Stature) | Bit(Quantity::Bmi) |
                                  Bit(Quantity::Hr);
    NamedCells measured;
    // The columns are gathered from the score table, not listed by hand, so a new score that needs
    // one of these measurements is covered too. Columns the output does not have are skipped,
    // since looking them up would give "(none)" instead of an empty cell.
    for (const ScoreColumn& column : ScoreColumns()) {
        if ((column.Needs() & measurements) != 0 && table.Has(column.name)) measured.emplace_back(column.name, "");
    }
    ExpectCells(table, 2, measured);
    EXPECT_NE(plain.errors.find("1 row holds a value no person has"), std::string::npos) << plain.errors;
    EXPECT_NE(plain.errors.find("first on line 4"), std::string::npos) << plain.errors;

    const CommandRun kept = Run(csv, {"--sentinels", "--age-unit", "months", "--height-is-stature"});
    ASSERT_EQ(kept.status, 0) << kept.errors;
    const ScoredTable sentinels(kept.output);
    // The same record as in the plain run, where the HRZ cell was empty: 24 months is below the
    // range of that score, and with --sentinels the cell shows the function's own rejection value.
    ExpectCells(sentinels, 0, BmiCells(c, 1, 24, 16) + atMedian + NamedCells{{"HRZ", "-10000"}});
    // Each of those columns' sentinel under 24 months, a flag that of its modified Z-score; the row without
    // measurements stays empty.
    for (const auto& [name, empty] : scores) {
        // The expected sentinel is looked up by column name in the score table, because it belongs
        // to the function behind each column and need not be the same for all of them.
        for (const ScoreColumn& column : ScoreColumns()) {
            if (column.name == name) {
                EXPECT_EQ(sentinels.Cell(1, name), Text(column.function->sentinel)) << name;
            }
        }
    }
    // The list built for the plain run is used again: a sentinel marks a value that a function
    // rejected, while a missing measurement stays empty under either setting.
    ExpectCells(sentinels, 2, measured);
}

TEST_F(ScoreCommand, AnEmptyFieldLeavesOnlyTheScoresThatNeedItEmpty) {
    // Each record lacks something else: the weight, the sex, the age, and last the sex again, as a
    // single space, together with a heart rate of two quotes. All of these are missing values and
    // not errors, so the status stays 0.
    const CommandRun run = Run("sex,age,height,weight,hr\n"
                               "M,60,110,,100\n"
                               ",60,110,20,100\n"
                               "M,,110,20,100\n"
                               " ,60,110,20,\"\"\n",
                               kMonths);
    EXPECT_EQ(run.status, 0) << run.errors;
    // The rows left without the scores that need a sex or an age are counted.
    EXPECT_EQ(run.errors, "somatrix score: 5 lines read: the header and 4 records\n"
                          "somatrix score: 2 rows have no sex that could be read: the scores that need one are empty\n"
                          "somatrix score: 1 row has no age that could be read: the scores that need one are empty\n");
    const GrowthCalculator& c = kCalculator;
    const ScoredTable table(run.output);
    EXPECT_EQ(table.NamesAfter("hr"), ColumnsFor(kSexAndAge | kHeightAndWeight | Bit(Quantity::Hr)));
    // The BMI itself needs neither sex nor age, so this text is expected in the last three records
    // although all their chart scores are empty.
    const std::string bmi = Text(c.BmiCompute(110, 20));
    const NamedCells hrz = {{"HRZ", Text(c.HRZ(60, 100))}};
    // Past 24 months the height is a stature, so the length scores are empty too.
    const NamedCells bySexAndAge = EmptyCells(kCdcBmiForAge) + EmptyCells(kCdcStatureForAge) +
                                   EmptyCells(kCdcLengthForAge) + EmptyCells(kCdcWeightForAge) +
                                   EmptyCells(kCdcWeightForLength) + EmptyCells(kCdcWeightForStature);
    // Without a weight there is no BMI either, so the BMI scores go empty along with the weight
    // scores. The stature and heart-rate scores do not depend on it and stay.
    ExpectCells(table, 0,
                NamedCells{{"BmiCompute", ""}} + EmptyCells(kCdcBmiForAge) + HtCells(c, 1, 60, 110) +
                    EmptyCells(kCdcLengthForAge) + EmptyCells(kCdcWeightForAge) + EmptyCells(kCdcWeightForLength) +
                    EmptyCells(kCdcWeightForStature) + hrz);
    ExpectCells(table, 1, NamedCells{{"BmiCompute", bmi}} + bySexAndAge + hrz);
    // HRZ takes an age but no sex. It therefore stands in the record without a sex, and is empty
    // here, where the age is missing, and in the next record, where the rate is.
    ExpectCells(table, 2, NamedCells{{"BmiCompute", bmi}} + bySexAndAge + NamedCells{{"HRZ", ""}});
    ExpectCells(table, 3, NamedCells{{"BmiCompute", bmi}} + bySexAndAge + NamedCells{{"HRZ", ""}});
    // The blank sex and the quoted empty rate are read as missing but copied as they came, without
    // trimming the space or dropping the quotes.
    EXPECT_TRUE(table.Record(3).starts_with(" ,60,110,20,\"\",")) << table.Record(3);
}

// An unreadable field is named (line, column, value) and fails the run, but empties only the scores
// that need it: an unreadable weight leaves HtZ standing.
TEST_F(ScoreCommand, AnUnreadableFieldEmptiesOnlyTheScoresThatNeedIt) {
    const CommandRun run = Run("sex,age_months,height,weight,note\n"
                               "M,60,110,20,\"two\nlines\"\n"
                               "M,60,abc,20,x\n"
                               "X,60,110,20,x\n"
                               "M,\"6,5\",110,20,x\n"
                               "M,60,110,1e999,x\n"
                               "F,60,110,20kg,x\n",
                               {"--height-is-stature"});
    EXPECT_EQ(run.status, 1);
    const GrowthCalculator& c = kCalculator;
    const ScoredTable table(run.output);
    const unsigned quantities = kSexAndAge | Bit(Quantity::Height) | Bit(Quantity::Stature) | kWeight |
                                Bit(Quantity::Bmi);
    EXPECT_EQ(table.NamesAfter("note"), ColumnsFor(quantities));
    const double bmi = c.BmiCompute(110, 20);
    const NamedCells bmiCell = {{"BmiCompute", Text(bmi)}};
    const NamedCells noBmi = NamedCells{{"BmiCompute", ""}} + EmptyCells(kCdcBmiForAge);
    ExpectCells(table, 0,
                bmiCell + BmiCells(c, 1, 60, bmi) + HtCells(c, 1, 60, 110) + WtCells(c, 1, 60, 20) +
                    WtHtCells(c, 1, 110, 20));
    // Only the height is unreadable here. Everything built on it goes empty, the BMI included, but
    // weight-for-age still has all its inputs.
    ExpectCells(table, 1,
                noBmi + EmptyCells(kCdcStatureForAge) + WtCells(c, 1, 60, 20) + EmptyCells(kCdcWeightForStature));
    const NamedCells bySexAndAge = EmptyCells(kCdcBmiForAge) + EmptyCells(kCdcStatureForAge) +
                                   EmptyCells(kCdcWeightForAge) + EmptyCells(kCdcWeightForStature);
    // The height and weight are good, so the BMI is still computed. The chart scores also need the
    // sex, which this record lacks, or the age, which the next one lacks.
    ExpectCells(table, 2, bmiCell + bySexAndAge);
    ExpectCells(table, 3, bmiCell + bySexAndAge);
    // Records 4 and 5 both lose the weight, but the first is male and the second female, so the
    // stature cells they keep differ.
    for (std::size_t r : {4, 5}) {
        ExpectCells(table, r,
                    noBmi + HtCells(c, r == 4 ? 1 : 0, 60, 110) + EmptyCells(kCdcWeightForAge) +
                        EmptyCells(kCdcWeightForStature));
    }
    EXPECT_TRUE(table.Record(0).starts_with("M,60,110,20,\"two\nlines\",")) << table.Record(0);
    // The summary counts overlap: the rows with the bad sex and the bad age are among the 5
    // unreadable ones and are counted again on their own lines. Eight lines hold the header and
    // six records because one record takes two lines.
    EXPECT_EQ(run.errors,
              "somatrix score: line 4: column #3 'height': not a number: 'abc'\n"
              "somatrix score: line 5: column #1 'sex': unknown sex code (M/F, male/female, boy/girl, 1/2, "
              "TRUE/FALSE): 'X'\n"
              "somatrix score: line 6: column #2 'age_months': not a number: '6,5'\n"
              "somatrix score: line 7: column #4 'weight': not a number: '1e999'\n"
              "somatrix score: line 8: column #4 'weight': not a number: '20kg'\n"
              "somatrix score: 8 lines read: the header and 6 records\n"
              "somatrix score: 5 rows have fields that could not be read: the scores that need them are empty\n"
              "somatrix score: 1 row has no sex that could be read: the scores that need one are empty\n"
              "somatrix score: 1 row has no age that could be read: the scores that need one are empty\n");
}

// The usual missing-value codes are no errors, and leave only their own scores empty: an R export
// whose head column is all NA keeps every other score.
TEST_F(ScoreCommand, MissingValueCodesAreMissingValues) {
    const GrowthCalculator& c = kCalculator;
    std::string csv = "sex,agemos,weight,head\n";
    // The codes appear in both cases, with spaces around them and in quotes, and the last one is a
    // plain empty field, which has to behave in the same way.
    const char* codes[] = {"NA", "N/A", "NaN", ".", "-", "NULL", "na", "null", " NA ", "\"NA\"", ""};
    for (const char* code : codes) csv += std::string("F,30,13,") + code + "\n";
    csv += "NA,30,13,48\nF,NA,13,48\n";
    const CommandRun run = Run(csv);
    EXPECT_EQ(run.status, 0) << run.errors;
    // The rows left without the scores that need a sex or an age are counted.
    EXPECT_EQ(run.errors, "somatrix score: 14 lines read: the header and 13 records\n"
                          "somatrix score: 1 row has no sex that could be read: the scores that need one are empty\n"
                          "somatrix score: 1 row has no age that could be read: the scores that need one are empty\n");
    const ScoredTable table(run.output);
    EXPECT_EQ(table.NamesAfter("head"), ColumnsFor(kSexAndAge | kWeight | Bit(Quantity::Head)));
    ASSERT_EQ(table.Records(), std::size(codes) + 2);
    for (std::size_t r = 0; r < std::size(codes); ++r) {
        // A code is treated as missing for the scores only. In the copied record it stays as
        // written, quotes and spaces included.
        EXPECT_TRUE(table.Record(r).starts_with(std::string("F,30,13,") + codes[r] + ",")) << table.Record(r);
        ExpectCells(table, r, WtCells(c, 0, 30, 13) + EmptyCells(kCdcHeadForAge));
    }
    // The last two records have a good head size but NA for the sex or the age. Both charts need
    // the two of them, so nothing is left to score.
    for (std::size_t r : {std::size(codes), std::size(codes) + 1}) {
        ExpectCells(table, r, EmptyCells(kCdcWeightForAge) + EmptyCells(kCdcHeadForAge));
    }

    // 999 and -9 are codes only when given; without --na, 999 kg is implausible and -9 no weight.
    const std::string coded = "sex,agemos,weight\nF,30,999\nF,30,-9\nF,30,none\n";
    // Repeated --na options add up, and both ways of writing the option are used. The code None
    // also matches the field none, so case does not matter, and the summary prints it in lower
    // case.
    const CommandRun withCodes = Run(coded, {"--na", "999,-9", "--na=None"});
    EXPECT_EQ(withCodes.status, 0) << withCodes.errors;
    // What each code removed is counted.
    EXPECT_EQ(withCodes.errors, "somatrix score: 4 lines read: the header and 3 records\n"
                                "somatrix score: values taken as missing by the codes given: 999 1, -9 1, none 1\n");
    const ScoredTable codedTable(withCodes.output);
    ASSERT_EQ(codedTable.Records(), 3u);
    for (std::size_t r = 0; r < codedTable.Records(); ++r) ExpectCells(codedTable, r, EmptyCells(codedTable.ColumnsAfter("weight")));
    const CommandRun withoutCodes = Run(coded);
    EXPECT_EQ(withoutCodes.status, 1);
    // The 999 and the -9 make up the two rows. Values like these do not fail a run by themselves;
    // the status of 1 comes from none, which is no number unless it is declared a code.
    EXPECT_NE(withoutCodes.errors.find("2 rows hold a value no person has"), std::string::npos) << withoutCodes.errors;
    EXPECT_NE(withoutCodes.errors.find("line 4: column #3 'weight': not a number: 'none'"), std::string::npos);
}

// A column name from the file or the command line reaches the terminal without its control bytes.
TEST_F(ScoreCommand, MessagesShowNoControlBytesOfAColumnName) {
    // The option carries the same raw bytes as the header, so the column is matched by its true
    // name and only the message shows the bytes escaped.
    const CommandRun run = Run("sex,age_mo,h\x01t\x1b\nM,60,abc\n", {"--height=h\x01t\x1b"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "somatrix score: line 2: column #3 'h\\x01t\\x1B': not a number: 'abc'\n"
                          "somatrix score: 2 lines read: the header and 1 record\n"
                          "somatrix score: 1 row has fields that could not be read: the scores that need them are "
                          "empty\n");
}

// Nor does a file name or an option's value: `somatrix score $'/x\e[31m'` prints \x1B, not an escape.
TEST_F(ScoreCommand, MessagesShowNoControlBytesOfAPathOrAValue) {
    CommandRun run = RunArguments({"score", "/x\x1b[31m"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "somatrix score: cannot open '/x\\x1B[31m': No such file or directory\n");
    // The escape byte comes in by different routes: as an option's value, in an unknown option's
    // name, and as a second file name.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"score", "--age-unit", "\x1b[2J"}, {"score", "--\x1b"},
          {"score", "a.csv", "\x1b"}, {"score", "--height-unit", "\x1b"}, {"score", "--delimiter", "\x1b"}}) {
        run = RunArguments(arguments);
        EXPECT_EQ(run.status, 2);
        // Two checks are needed: the raw byte must be absent and its escaped form present. A
        // message that merely left the value out would pass the first one alone.
        EXPECT_EQ(run.errors.find('\x1b'), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("\\x1B"), std::string::npos) << run.errors;
    }
}

TEST_F(ScoreCommand, AFieldTooLongToBeANumberIsUnreadable) {
    // Three hundred ones make a number of about 1.1e299, which still fits a double, so the field
    // is refused for its length and not for overflow.
    const std::string digits(300, '1');
    const CommandRun run = Run("age_months,hr\n60," + digits + "\n60,\"" + digits + "\"\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "age_months,hr,HRZ\n60," + digits + ",\n60,\"" + digits + "\",\n");
    // The message shows the first 40 characters, while the output keeps all 300. The quoted field
    // gives the same message, as its quotes are not part of the value shown.
    const std::string message = "column #2 'hr': field too long: '" + digits.substr(0, 40) + "'...\n";
    EXPECT_EQ(run.errors, "somatrix score: line 2: " + message + "somatrix score: line 3: " + message +
                              "somatrix score: 3 lines read: the header and 2 records\n"
                              "somatrix score: 2 rows have fields that could not be read: the scores that need "
                              "them are empty\n");
}

TEST_F(ScoreCommand, AgeFromDatesAndFromOtherUnits) {
    const GrowthCalculator& c = kCalculator;
    const std::string at48 = "," + Text(c.HRZ(48, 100));
    // 2016-03-01 to 2020-03-01 is 1461 days: exactly 48 months.
    CommandRun run = Run("dob,visit,hr\n2016-03-01,2020-03-01,100\n2016-03-01,2020-02-30,100\n,2020-03-01,100\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "dob,visit,hr,HRZ\n2016-03-01,2020-03-01,100" + at48 +
                              "\n2016-03-01,2020-02-30,100,\n,2020-03-01,100,\n");
    // The two bad rows differ. 30 February is an unreadable field and gets its own message, while
    // the empty birth date is only missing. Both leave the row without an age, hence 1 in one
    // count and 2 in the other.
    EXPECT_EQ(run.errors, "somatrix score: line 3: column #2 'visit': not a date (YYYY-MM-DD, with a time or not, "
                          "YYYYMMDD, or with --date-format): '2020-02-30'\n"
                          "somatrix score: 4 lines read: the header and 3 records\n"
                          "somatrix score: 1 row has fields that could not be read: the scores that need them are "
                          "empty\n"
                          "somatrix score: 2 rows have no age that could be read: the scores that need one are empty\n");

    // The same age reached by other units: 1461 days divided by 30.4375 is 48 months, and so is 4
    // years times 12. The name age_days states its unit, while a plain age needs --age-unit.
    run = Run("age_days,hr\n1461,100\n");
    EXPECT_EQ(run.output, "age_days,hr,HRZ\n1461,100" + at48 + "\n");
    run = Run("age,hr\n4,100\n", {"--age-unit", "years"});
    EXPECT_EQ(run.output, "age,hr,HRZ\n4,100" + at48 + "\n");
    // 208.714... weeks times 7 is about 1461 days, again 48 months. The expected cell repeats the
    // conversion and does not reuse at48, so the check does not rest on the product rounding to
    // exactly 48, the lowest age HRZ accepts.
    run = Run("t,hr\n208.71428571428572,100\n", {"--age=t", "--age-unit=weeks"});
    EXPECT_EQ(run.output, "t,hr,HRZ\n208.71428571428572,100," + Text(c.HRZ(208.71428571428572 * 7 / 30.4375, 100)) +
                              "\n");
    // A visit before the birth is a negative age: no age at all, and counted.
    run = Run("dob,visit,rr\n2020-03-01,2016-03-01,30\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "dob,visit,rr,RRZ\n2020-03-01,2016-03-01,30,\n");
    EXPECT_NE(run.errors.find("1 row holds a value no person has"), std::string::npos) << run.errors;
}

TEST_F(ScoreCommand, RowsOfAnotherWidthAreKeptAndReported) {
    const CommandRun run = Run("age_months,hr,note\n60,100\n60,100,x,extra\n\n60,100,x\r\n\r\n");
    EXPECT_EQ(run.status, 1);
    const std::string hrz = "," + Text(kCalculator.HRZ(60, 100));
    // A short row is padded so that its cells stay under the header; blank lines are copied.
    EXPECT_EQ(run.output, "age_months,hr,note,HRZ\n60,100,,\n60,100,x,extra,\n\n60,100,x" + hrz + "\r\n\r\n");
    // Six lines were read, but the two blank ones are no records and cause no complaint. The short
    // row got one comma for its missing note and one for the empty score; the long row was not cut
    // and got just the empty score.
    EXPECT_EQ(run.errors, "somatrix score: line 2: 2 fields where the header has 3: no scores for this row\n"
                          "somatrix score: line 3: 4 fields where the header has 3: no scores for this row\n"
                          "somatrix score: 6 lines read: the header and 3 records\n"
                          "somatrix score: 2 records have another number of fields than the header: their "
                          "scores are all empty\n");
}

TEST_F(ScoreCommand, AQuoteLeftOpenKeepsTheRestAsItCame) {
    const CommandRun run = Run("age_months,hr,note\n60,100,\"open\n60,100,x\n");
    EXPECT_EQ(run.status, 1);
    // The text after the open quote comes out unchanged, with no comma or empty cell added.
    // Anything appended there would fall inside the quoted field and alter the user's data.
    EXPECT_EQ(run.output, "age_months,hr,note,HRZ\n60,100,\"open\n60,100,x\n");
    EXPECT_EQ(run.errors, "somatrix score: line 2: a quoted field opens on line 2 and is still open at the end of "
                          "the input (line 3): is a quote left open? The record is kept as it is, without scores\n"
                          "somatrix score: 3 lines read: the header and 1 record\n"
                          "somatrix score: the quoted field that opens on line 2 never closes: the lines from there "
                          "to the end are one record, kept without scores\n");
}

TEST_F(ScoreCommand, NeverWritesOntoItsInput) {
    const std::string csv = "age,hr\n60,100\n";
    WriteFile(Path("in.csv"), csv);
    CommandRun run = RunArguments({"score", Path("in.csv"), "-o", Path("in.csv")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("will not write the output onto the input"), std::string::npos);
    // The status alone would not show that the input had been emptied before the refusal, so the
    // file is read back and compared.
    EXPECT_EQ(ReadFile(Path("in.csv")), csv);

    // The link has another path but leads to the same file, so comparing the two path texts would
    // not be enough to protect the input.
    ASSERT_EQ(symlink(Path("in.csv").c_str(), Path("link.csv").c_str()), 0);
    run = RunArguments({"score", Path("in.csv"), "--output=" + Path("link.csv")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(ReadFile(Path("in.csv")), csv);
}

TEST_F(ScoreCommand, UsageAndFileErrorsWriteNothing) {
    struct Case {
        const char* csv;
        std::vector<std::string> options;
        const char* message;
    };
    // Most cases keep a header that is valid by itself, so the option is the only reason to fail;
    // the last four give no option and a faulty file instead. Run already passes in.csv, so
    // other.csv is a second input. The unit in is a valid one, refused only because no height
    // column exists. The two age names in the last case differ only in case and so compete for the
    // same input.
    const Case cases[] = {
        {"agemos,hr\n", {"--weird"}, "unknown option '--weird'"},
        {"agemos,hr\n", {"--hr"}, "--hr needs a value"},
        {"agemos,hr\n", {"--hr="}, "--hr needs a column name"},
        {"agemos,hr\n", {"other.csv"}, "more than one input file"},
        {"agemos,hr\n", {"--age-unit", "decades"}, "--age-unit is days, weeks, months or years, not 'decades'"},
        {"agemos,hr\n", {"--hr", "pulse"}, "no column named 'pulse'"},
        {"agemos,hr\n", {"--sentinels=yes"}, "--sentinels takes no value"},
        {"agemos,hr\n", {"--hr", "#3"}, "--hr '#3': the header has 2 columns, numbered from #1"},
        {"agemos,hr\n", {"--weight-unit", "stone"}, "--weight-unit is kg, g or lb, not 'stone'"},
        {"agemos,hr\n", {"--height-unit", "ft"}, "--height-unit is cm, mm, m or in, not 'ft'"},
        {"agemos,hr\n", {"--height-unit", "in"}, "--height-unit applies to a height column, and there is none"},
        {"agemos,hr\n", {"--delimiter", ":"}, "--delimiter is ',', ';', tab or '|', not ':'"},
        {"agemos,hr\n", {"--decimal-mark", ","}, "a comma-separated file cannot have a decimal comma"},
        {"agemos,hr\n", {"--height-is-length", "--height-is-stature"}, "not both"},
        {"agemos,hr\n", {"--na", "NA,,x"}, "--na takes codes separated by commas, none of them empty"},
        {"", {}, "is empty: the first line must name the columns"},
        {"\n\r\n", {}, "holds only blank lines: the first line must name the columns"},
        {"agemos,\"hr\n60,100\n", {}, "does not end: is a quote left open?"},
        {"age_mo,Age_Mo,hr\n", {}, "could both be the age column"},
    };
    for (const Case& c : cases) {
        const CommandRun run = Run(c.csv, c.options);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_FALSE(run.outputWritten) << c.message;
    }
    // Run would create in.csv and read that, so the missing input needs RunArguments and a name
    // that is never written.
    const CommandRun missing = RunArguments({"score", Path("missing.csv"), "-o", Path("out.csv")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.errors.find("cannot open '" + Path("missing.csv") + "'"), std::string::npos);
}

TEST_F(ScoreCommand, HelpDocumentsColumnsCodesUnitsReferencesAndEmptyCells) {
    const CommandRun run = RunArguments({"score", "--help"});
    EXPECT_EQ(run.status, 0);
    // The texts are looked for one by one, without regard to order or layout, so the help can be
    // rearranged freely. Rewording or dropping one of them means changing this list too.
    for (const char* text :
         {"--sex", "--age", "--birth", "--visit", "--height", "--length", "--weight", "--head", "--bmi", "--sbp",
          "--dbp", "--hr", "--rr", "--age-unit", "--sentinels", "-o", "boy/girl", "1/2", "TRUE/FALSE", "30.4375",
          "YYYY-MM-DD", "kg/m2", "mmHg", "cm", "BPZ_diastolic", "Exit status", "CDC 2000 growth charts (2000)",
          "NHBPEP Fourth Report (2004)", "closed-form heart-rate and respiratory-rate references",
          "2 to 20 years (24 to 240 months)", "birth to 36 months", "1 to 17 years (12 to under 216 months)",
          "--extrapolate", "--exact", "--replace", "--na", "--delimiter", "--height-is-length",
          "--height-is-stature", "--height-unit", "--weight-unit", "--head-unit", "2.54", "0.45359237",
          "KgFromLb", "2.2 lb to the kg is not used", "NA, N/A, NaN, ., -, NULL", "RIDAGEMN", "UTF-16", "'#3'",
          "CDC extended BMI-for-age (2022)", "WtLenBiv", "biologically implausible values", "below -5 or above 8",
          "under 2 years (0 to under 24 months), length 45 to 103.5 cm"}) {
        EXPECT_NE(run.output.find(text), std::string::npos) << text;
    }
}

TEST_F(ScoreCommand, ColumnsShowsTheMappingAndUnitsWithoutScoring) {
    // The header tests three ways to a column: Gender by a name other than sex, the unit of the
    // height from the brackets in its name, and the weight through --weight.
    WriteFile(Path("in.csv"), "Gender,age_years,Stature (in),kg\n1,5,43,20\n");
    CommandRun run = RunArguments({"score", Path("in.csv"), "--columns", "--weight", "kg"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "sex     #1 'Gender'\n"
                          "age     #2 'age_years' (years)\n"
                          "height  #3 'Stature (in)' (in, scored in cm; under 24 months a recumbent length, from "
                          "24 months a stature)\n"
                          "weight  #4 'kg' (kg)\n"
                          "file    comma-separated, decimal point\n"
                          "scores  " + ColumnsFor(kSexAndAge | kHeightAndWeight) + "\n");
    // No option gives the delimiter or the decimal mark here. Both are worked out from the file,
    // where the semicolons separate the fields and 5,5 is a single number.
    WriteFile(Path("in.csv"), "sex;agemos;weight\n1;5,5;20\n");
    run = RunArguments({"score", Path("in.csv"), "--columns", "--weight-unit", "g"});
    EXPECT_EQ(run.output, "sex     #1 'sex'\n"
                          "age     #2 'agemos' (months)\n"
                          "weight  #3 'weight' (g, scored in kg)\n"
                          "file    semicolon-separated, decimal comma\n"
                          "scores  " + ColumnsFor(kSexAndAge | kWeight) + "\n");
    // Inputs of one unit say it; a column that looks like an age but is not read as one is pointed out.
    WriteFile(Path("in.csv"), "age_m,sbp,pulse\n5,100,80\n");
    run = RunArguments({"score", Path("in.csv"), "--columns"});
    EXPECT_EQ(run.output, "sbp     #2 'sbp' (mmHg)\n"
                          "hr      #3 'pulse' (beats per minute)\n"
                          "file    comma-separated, decimal point\n"
                          "scores  " + ColumnsFor(Bit(Quantity::Sbp) | Bit(Quantity::Hr)) + "\n");
    // The warning goes to standard error, so the mapping on standard output stays free of it. The
    // column is passed over because age_m does not settle the unit, and the message names the
    // options that do.
    EXPECT_EQ(run.errors, "somatrix score: warning: no age column: #1 'age_m' is not taken for one, as its name "
                          "gives no unit; name it with --age and --age-unit\n");
    // The name says weight, but its bracketed unit is not one that --weight-unit knows. The column
    // is left out with a warning, since reading the 3 as kilograms would give wrong scores.
    WriteFile(Path("in.csv"), "sex,agemos,Weight (st)\nM,60,3\n");
    run = RunArguments({"score", Path("in.csv"), "--columns"});
    EXPECT_EQ(run.errors, "somatrix score: warning: no weight column: #3 'Weight (st)' is not taken for one; name it "
                          "with --weight if it is one\n");
}

}  // namespace
}  // namespace somatrix
