// score_command_test.cpp - `somatrix score` end to end in the process: rows kept, columns chosen, cells
// filled, and every error path.
#include "formula.h"
#include "growth_calculator.h"
#include "score_command.h"
#include "temp_directory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace somatrix {
namespace {

struct CommandRun {
    int status = -1;
    std::string output;  // the output file, or standard output with --help and --columns
    std::string errors;
    bool outputWritten = false;
};

class ScoreCommand : public TempDirectoryTest {
protected:
    // Runs `somatrix score in.csv -o out.csv OPTIONS...` on csv.
    CommandRun Run(const std::string& csv, std::vector<std::string> options = {}) {
        WriteFile(Path("in.csv"), csv);
        std::vector<std::string> arguments = {"score", Path("in.csv"), "-o", Path("out.csv")};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunArguments(arguments);
    }

    CommandRun RunArguments(std::vector<std::string> arguments) {
        std::filesystem::remove(Path("out.csv"));
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        CommandRun run;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        run.status = RunScoreCommand(static_cast<int>(argv.size()), argv.data());
        const std::string printed = testing::internal::GetCapturedStdout();
        run.errors = testing::internal::GetCapturedStderr();
        run.outputWritten = std::filesystem::exists(Path("out.csv"));
        run.output = run.outputWritten ? ReadFile(Path("out.csv")) : printed;
        return run;
    }
};

// The text a worksheet function's result prints as.
std::string Text(double value) {
    char text[kMaxNumberText + 1];
    return std::string(text, FormatNumber(value, text));
}

// Appends one score cell to a line.
void AppendCell(std::string& line, double value) {
    line.push_back(',');
    line += Text(value);
}

const GrowthCalculator kCalculator;

TEST_F(ScoreCommand, KeepsEveryRowByteForByteAndAppendsTheCells) {
    const std::string header = "\xEF\xBB\xBF" "id,Sex,age,BMI,note";
    const std::string quotedNote = "\"says \"\"hi\"\", twice\r\nand more\"";
    const std::string csv = header + "\r\n" +
                            "1,M,60,16.2," + quotedNote + "\r\n" +
                            "2,\"F\",\"60\", 16.2 ,\n" +
                            "3,f,60,16.2,last";
    const CommandRun run = Run(csv);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const std::string male = "," + Text(kCalculator.BmiZ(1, 60, 16.2)) + ",72.8";
    const std::string female = "," + Text(kCalculator.BmiZ(0, 60, 16.2)) + ",76.2";
    EXPECT_EQ(run.output, header + ",BmiZ,BmiPercentile\r\n" +
                              "1,M,60,16.2," + quotedNote + male + "\r\n" +
                              "2,\"F\",\"60\", 16.2 ," + female + "\n" +
                              "3,f,60,16.2,last" + female);
}

TEST_F(ScoreCommand, AddsOnlyTheScoresWhoseInputsAreThere) {
    struct Case {
        const char* header;
        const char* scores;
    };
    const Case cases[] = {
        {"sex,age,height,weight", "BmiCompute,BmiZ,BmiPercentile,HtZ,HtPercentile,WtPercentile"},
        {"sex,age,bmi,height,weight", "BmiZ,BmiPercentile,HtZ,HtPercentile,WtPercentile"},
        {"height,weight", "BmiCompute"},
        {"age,hr,rr", "HRZ,RRZ"},
        {"sex,age,height,sbp,dbp", "HtZ,HtPercentile,BPZ_systolic,BPZ_diastolic,BPI"},
        {"sex,age,height,dbp", "HtZ,HtPercentile,BPZ_diastolic"},
        {"sex,age,length,head", "LenPercentile,OFCPercentile"},
        {"sex,dob,visit,pulse", "HRZ"},
        {"sex,length,head,hr", ""},
        {"sex,age,sbp,dbp,length", "LenPercentile"},
    };
    for (const Case& c : cases) {
        const CommandRun run = Run(std::string(c.header) + "\n");
        if (c.scores[0] == '\0') {
            EXPECT_EQ(run.status, 2) << c.header;
            EXPECT_NE(run.errors.find("no score applies"), std::string::npos) << run.errors;
            EXPECT_FALSE(run.outputWritten);
        } else {
            EXPECT_EQ(run.status, 0) << c.header;
            EXPECT_EQ(run.output, std::string(c.header) + "," + c.scores + "\n");
        }
    }
}

TEST_F(ScoreCommand, EveryCellIsTheFunctionsResult) {
    const CommandRun run = Run("sex,age,height,weight,head,length,sbp,dbp,hr,rr\n"
                               "1,30,92,13.5,48,93,100,60,110,28\n"
                               "2,130,140,33,,,112,70,88,19\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const GrowthCalculator& c = kCalculator;
    const double bmi1 = c.BmiCompute(92, 13.5);
    const double bmi2 = c.BmiCompute(140, 33);
    const std::vector<double> row1 = {bmi1, c.BmiZ(1, 30, bmi1), c.BmiPercentile(1, 30, bmi1), c.HtZ(1, 30, 92),
                                      c.HtPercentile(1, 30, 92), c.LenPercentile(1, 30, 93),
                                      c.WtPercentile(1, 30, 13.5), c.OFCPercentile(1, 30, 48),
                                      c.BPZ(1, 30, 92, 1, 100), c.BPZ(1, 30, 92, 0, 60), c.BPI(1, 30, 92, 100)};
    std::string expected1 = "1,30,92,13.5,48,93,100,60,110,28";
    for (double value : row1) AppendCell(expected1, value);
    expected1 += ",";  // HRZ rejects ages below 48 months
    AppendCell(expected1, c.RRZ(30, 28));
    std::string expected2 = "2,130,140,33,,,112,70,88,19";
    const std::vector<double> row2 = {bmi2, c.BmiZ(0, 130, bmi2), c.BmiPercentile(0, 130, bmi2),
                                      c.HtZ(0, 130, 140), c.HtPercentile(0, 130, 140)};
    for (double value : row2) AppendCell(expected2, value);
    expected2 += ",";  // no length
    AppendCell(expected2, c.WtPercentile(0, 130, 33));
    expected2 += ",";  // no head
    for (double value : {c.BPZ(0, 130, 140, 1, 112), c.BPZ(0, 130, 140, 0, 70), c.BPI(0, 130, 140, 112),
                         c.HRZ(130, 88), c.RRZ(130, 19)}) {
        AppendCell(expected2, value);
    }
    const std::string header = "sex,age,height,weight,head,length,sbp,dbp,hr,rr,BmiCompute,BmiZ,BmiPercentile,"
                               "HtZ,HtPercentile,LenPercentile,WtPercentile,OFCPercentile,BPZ_systolic,"
                               "BPZ_diastolic,BPI,HRZ,RRZ";
    EXPECT_EQ(run.output, header + "\n" + expected1 + "\n" + expected2 + "\n");
}

TEST_F(ScoreCommand, RejectedInputIsEmptyUnlessSentinelsAreAsked) {
    const std::string csv = "sex,age,height,weight,hr\n"
                            "M,24,86.45220101,12,100\n"   // HRZ rejects 24 months
                            "M,23.9,86,12,100\n"          // the child charts start at 24 months
                            "M,60,-1,0,0\n";              // negative height, zero weight and rate
    const GrowthCalculator& c = kCalculator;
    ASSERT_EQ(c.WtPercentile(1, 60, 0), InvalidPct);
    const CommandRun plain = Run(csv);
    ASSERT_EQ(plain.status, 0) << plain.errors;
    const std::string bmi1 = Text(c.BmiCompute(86.45220101, 12));
    const std::string bmi2 = Text(c.BmiCompute(86, 12));
    const std::string z1 = Text(c.BmiZ(1, 24, c.BmiCompute(86.45220101, 12)));
    const std::string p1 = Text(c.BmiPercentile(1, 24, c.BmiCompute(86.45220101, 12)));
    const std::string header = "sex,age,height,weight,hr,BmiCompute,BmiZ,BmiPercentile,HtZ,HtPercentile,"
                               "WtPercentile,HRZ\n";
    EXPECT_EQ(plain.output, header +
                                "M,24,86.45220101,12,100," + bmi1 + "," + z1 + "," + p1 + ",0,50," +
                                Text(c.WtPercentile(1, 24, 12)) + ",\n" +
                                "M,23.9,86,12,100," + bmi2 + ",,,,," + Text(c.WtPercentile(1, 23.9, 12)) + ",\n" +
                                "M,60,-1,0,0,,,,,,,\n");

    const CommandRun kept = Run(csv, {"--sentinels"});
    ASSERT_EQ(kept.status, 0) << kept.errors;
    EXPECT_EQ(kept.output, header +
                               "M,24,86.45220101,12,100," + bmi1 + "," + z1 + "," + p1 + ",0,50," +
                               Text(c.WtPercentile(1, 24, 12)) + ",-10000\n" +
                               "M,23.9,86,12,100," + bmi2 + ",-10000,-1,-10000,-1," +
                               Text(c.WtPercentile(1, 23.9, 12)) + ",-10000\n" +
                               "M,60,-1,0,0,0,-10000,-1,-10000,-1,-1,-10000\n");
}

TEST_F(ScoreCommand, AnEmptyFieldLeavesOnlyTheScoresThatNeedItEmpty) {
    const CommandRun run = Run("sex,age,height,weight,hr\n"
                               "M,60,110,,100\n"
                               ",60,110,20,100\n"
                               "M,,110,20,100\n"
                               " ,60,110,20,\"\"\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const GrowthCalculator& c = kCalculator;
    const std::string bmi = Text(c.BmiCompute(110, 20));
    const std::string hrz = Text(c.HRZ(60, 100));
    EXPECT_EQ(run.output, "sex,age,height,weight,hr,BmiCompute,BmiZ,BmiPercentile,HtZ,HtPercentile,"
                          "WtPercentile,HRZ\n"
                          "M,60,110,,100,,,," + Text(c.HtZ(1, 60, 110)) + "," + Text(c.HtPercentile(1, 60, 110)) +
                              ",," + hrz + "\n" +
                          ",60,110,20,100," + bmi + ",,,,,," + hrz + "\n" +
                          "M,,110,20,100," + bmi + ",,,,,,\n" +
                          " ,60,110,20,\"\"," + bmi + ",,,,,,\n");
}

TEST_F(ScoreCommand, UnreadableFieldsEmptyTheRowNameTheLineAndFail) {
    const CommandRun run = Run("sex,age,height,note\n"
                               "M,60,110,\"two\nlines\"\n"
                               "M,60,abc,x\n"
                               "X,60,110,x\n"
                               "M,\"6,5\",110,x\n"
                               "M,nan,1e999,x\n"
                               "F,60,110,x\n");
    EXPECT_EQ(run.status, 1);
    const GrowthCalculator& c = kCalculator;
    const std::string scored = "," + Text(c.HtZ(0, 60, 110)) + "," + Text(c.HtPercentile(0, 60, 110));
    const std::string first = "," + Text(c.HtZ(1, 60, 110)) + "," + Text(c.HtPercentile(1, 60, 110));
    EXPECT_EQ(run.output, "sex,age,height,note,HtZ,HtPercentile\n"
                          "M,60,110,\"two\nlines\"" + first + "\n"
                          "M,60,abc,x,,\n"
                          "X,60,110,x,,\n"
                          "M,\"6,5\",110,x,,\n"
                          "M,nan,1e999,x,,\n"
                          "F,60,110,x" + scored + "\n");
    EXPECT_EQ(run.errors,
              "somatrix score: line 4: column \"height\": not a number: \"abc\"\n"
              "somatrix score: line 5: column \"sex\": unknown sex code (M/F, male/female, boy/girl, 1/2, "
              "TRUE/FALSE): \"X\"\n"
              "somatrix score: line 6: column \"age\": not a number: \"6,5\"\n"
              "somatrix score: line 7: column \"age\": not a number: \"nan\"\n"
              "somatrix score: line 7: column \"height\": not a number: \"1e999\"\n"
              "somatrix score: 4 of 6 rows could not be read; their scores are empty\n");
}

// A column name from the file or the command line reaches the terminal without its control bytes.
TEST_F(ScoreCommand, MessagesShowNoControlBytesOfAColumnName) {
    const CommandRun run = Run("sex,age,h\x01t\x1b\nM,60,abc\n", {"--height=h\x01t\x1b"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "somatrix score: line 2: column \"h?t?\": not a number: \"abc\"\n"
                          "somatrix score: 1 of 1 rows could not be read; their scores are empty\n");
}

TEST_F(ScoreCommand, AFieldTooLongToBeANumberIsUnreadable) {
    const std::string digits(300, '1');
    const CommandRun run = Run("age,hr\n60," + digits + "\n60,\"" + digits + "\"\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "age,hr,HRZ\n60," + digits + ",\n60,\"" + digits + "\",\n");
    const std::string message = "column \"hr\": field too long: \"" + digits.substr(0, 40) + "...\"\n";
    EXPECT_EQ(run.errors, "somatrix score: line 2: " + message + "somatrix score: line 3: " + message +
                              "somatrix score: 2 of 2 rows could not be read; their scores are empty\n");
}

TEST_F(ScoreCommand, AgeFromDatesAndFromOtherUnits) {
    const GrowthCalculator& c = kCalculator;
    const std::string at48 = "," + Text(c.HRZ(48, 100));
    // 2016-03-01 to 2020-03-01 is 1461 days: exactly 48 months.
    CommandRun run = Run("dob,visit,hr\n2016-03-01,2020-03-01,100\n2016-03-01,2020-02-30,100\n,2020-03-01,100\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "dob,visit,hr,HRZ\n2016-03-01,2020-03-01,100" + at48 +
                              "\n2016-03-01,2020-02-30,100,\n,2020-03-01,100,\n");
    EXPECT_EQ(run.errors, "somatrix score: line 3: column \"visit\": not a date YYYY-MM-DD: \"2020-02-30\"\n"
                          "somatrix score: 1 of 3 rows could not be read; their scores are empty\n");

    run = Run("age_days,hr\n1461,100\n");
    EXPECT_EQ(run.output, "age_days,hr,HRZ\n1461,100" + at48 + "\n");
    run = Run("age,hr\n4,100\n", {"--age-unit", "years"});
    EXPECT_EQ(run.output, "age,hr,HRZ\n4,100" + at48 + "\n");
    run = Run("t,hr\n208.71428571428572,100\n", {"--age=t", "--age-unit=weeks"});
    EXPECT_EQ(run.output, "t,hr,HRZ\n208.71428571428572,100," + Text(c.HRZ(208.71428571428572 * 7 / 30.4375, 100)) +
                              "\n");
    // A visit before the birth is a negative age, which the functions reject.
    run = Run("dob,visit,rr\n2020-03-01,2016-03-01,30\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "dob,visit,rr,RRZ\n2020-03-01,2016-03-01,30,\n");
}

TEST_F(ScoreCommand, RowsOfAnotherWidthAreKeptAndReported) {
    const CommandRun run = Run("age,hr,note\n60,100\n60,100,x,extra\n\n60,100,x\r\n\r\n");
    EXPECT_EQ(run.status, 1);
    const std::string hrz = "," + Text(kCalculator.HRZ(60, 100));
    // A short row is padded so that its cells stay under the header; blank lines are copied.
    EXPECT_EQ(run.output, "age,hr,note,HRZ\n60,100,,\n60,100,x,extra,\n\n60,100,x" + hrz + "\r\n\r\n");
    EXPECT_EQ(run.errors, "somatrix score: line 2: 2 fields where the header has 3\n"
                          "somatrix score: line 3: 4 fields where the header has 3\n"
                          "somatrix score: 2 of 3 rows could not be read; their scores are empty\n");
}

TEST_F(ScoreCommand, AQuoteLeftOpenKeepsTheRestAsItCame) {
    const CommandRun run = Run("age,hr,note\n60,100,\"open\n60,100,x\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "age,hr,note,HRZ\n60,100,\"open\n60,100,x\n");
    EXPECT_EQ(run.errors, "somatrix score: line 2: a quoted field is still open at the end of the input\n"
                          "somatrix score: 1 of 1 rows could not be read; their scores are empty\n");
}

TEST_F(ScoreCommand, NeverWritesOntoItsInput) {
    const std::string csv = "age,hr\n60,100\n";
    WriteFile(Path("in.csv"), csv);
    CommandRun run = RunArguments({"score", Path("in.csv"), "-o", Path("in.csv")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("will not write the output onto the input"), std::string::npos);
    EXPECT_EQ(ReadFile(Path("in.csv")), csv);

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
    const Case cases[] = {
        {"age,hr\n", {"--weird"}, "unknown option --weird"},
        {"age,hr\n", {"--hr"}, "--hr needs a value"},
        {"age,hr\n", {"--hr="}, "--hr needs a column name"},
        {"age,hr\n", {"other.csv"}, "more than one input file"},
        {"age,hr\n", {"--age-unit", "decades"}, "--age-unit is days, weeks, months or years, not decades"},
        {"age,hr\n", {"--hr", "pulse"}, "no column named \"pulse\""},
        {"age,hr\n", {"--sentinels=yes"}, "--sentinels takes no value"},
        {"", {}, "is empty: the first line must name the columns"},
        {"\nage,hr\n60,100\n", {}, "is empty: it must name the columns"},
        {"age,\"hr\n60,100\n", {}, "does not end: is a quote left open?"},
        {"age,Age,hr\n", {}, "could both be the age column"},
    };
    for (const Case& c : cases) {
        const CommandRun run = Run(c.csv, c.options);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_FALSE(run.outputWritten) << c.message;
    }
    const CommandRun missing = RunArguments({"score", Path("missing.csv"), "-o", Path("out.csv")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.errors.find("cannot open " + Path("missing.csv")), std::string::npos);
}

TEST_F(ScoreCommand, HelpDocumentsColumnsCodesUnitsAndEmptyCells) {
    const CommandRun run = RunArguments({"score", "--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* text : {"--sex", "--age", "--birth", "--visit", "--height", "--length", "--weight", "--head",
                             "--bmi", "--sbp", "--dbp", "--hr", "--rr", "--age-unit", "--sentinels", "-o",
                             "boy/girl", "1/2", "TRUE/FALSE", "30.4375", "YYYY-MM-DD", "kg/m2", "mmHg", "cm",
                             "Empty cells", "BPZ_diastolic", "Exit status"}) {
        EXPECT_NE(run.output.find(text), std::string::npos) << text;
    }
}

TEST_F(ScoreCommand, ColumnsShowsTheMappingWithoutScoring) {
    WriteFile(Path("in.csv"), "Gender,age_years,Stature,kg\n1,5,110,20\n");
    const CommandRun run = RunArguments({"score", Path("in.csv"), "--columns", "--weight", "kg"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "sex     Gender\n"
                          "age     age_years (years)\n"
                          "height  Stature\n"
                          "weight  kg\n"
                          "scores  BmiCompute,BmiZ,BmiPercentile,HtZ,HtPercentile,WtPercentile\n");
}

}  // namespace
}  // namespace somatrix
