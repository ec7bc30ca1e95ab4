// command_line_test.cpp - `somatrix FORMULA...`, `functions`, `--help`, `--version` and mistyped commands.
#include "run_somatrix.h"

#include "worksheet_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace somatrix::test {
namespace {

// Runs the somatrix binary with whole command lines and checks its exit status, standard output
// and standard error. The first test goes through a table of these cases; the later ones look at
// conversion of numbers to booleans, the help text, the function list and output that cannot be
// written. Each run is a fresh process started by RunSomatrix, so the tests share no state and can
// run in any order.
struct CommandCase {
    std::vector<std::string> args;
    std::string out;         // all of standard output
    // In these tests 0 is success, 1 means that at least one formula was rejected, and 2 is a
    // usage error or output that could not be written.
    int status;
    std::string errorPart;   // a part of standard error; empty: standard error must be empty
};

TEST(CommandLine, EvaluatesEachArgumentOnALineOfItsOwn) {
    // A rejected argument still takes its output line, and the ones after it are still evaluated:
    // PctFromZ(1), Foo(1), PctFromZ(0) print 84.1, #VALUE!, 50. Empty arguments and comments give
    // an empty line. Usage errors print nothing on standard output.
    const CommandCase cases[] = {
        {{"BmiPercentile(TRUE, 60, 16.2)"}, "72.8\n", 0, ""},
        {{"BmiPercentile(TRUE, 60, 16.2)", "=bmipercentile(false,60,16.2)", "PctFromZ(0.125)"},
         "72.8\n76.2\n55.00000000000001\n", 0, ""},
        // A number for a boolean is TRUE when nonzero, as the host converts it before the call.
        {{"BmiPercentile(256, 60, 16.2)", "BmiPercentile(2, 60, 16.2)", "BmiPercentile(0.5, 60, 16.2)",
          "BmiPercentile(-1, 60, 16.2)", "BmiPercentile(1, 60, 16.2)", "BmiPercentile(0, 60, 16.2)"},
         "72.8\n72.8\n72.8\n72.8\n72.8\n76.2\n", 0, ""},
        {{"BmiPercentile(nan, 60, 16.2)"}, "#VALUE!\n", 1, "'nan' is not TRUE, FALSE or a number"},
        {{"PctFromZ(1)", "Foo(1)", "PctFromZ(0)"}, "84.1\n#VALUE!\n50\n", 1,
         "somatrix: argument 2: unknown function 'Foo' (somatrix functions lists them)\n"},
        {{"PctFromZ"}, "#VALUE!\n", 1, "somatrix: argument 1: expected '(' after PctFromZ"},
        {{"72.8"}, "#VALUE!\n", 1, "somatrix: argument 1: expected a formula"},
        {{"PctFromZ(1,5)"}, "#VALUE!\n", 1, "PctFromZ takes 1 argument (z), got 2"},
        // A newline inside an argument does not make a second result line.
        {{"PctFromZ(1)\nPctFromZ(2)"}, "#VALUE!\n", 1, "unexpected text after ')': '\\x0APctFromZ(2)'"},
        {{""}, "\n", 0, ""},
        {{"# a comment", "PctFromZ(-1)"}, "\n15.9\n", 0, ""},
        // Usage errors.
        {{}, "", 2, "usage: somatrix FORMULA..."},
        {{"--bogus"}, "", 2, "somatrix: unknown option '--bogus'; try 'somatrix --help'\n"},
        {{"-x", "PctFromZ(1)"}, "", 2, "unknown option '-x'"},
        {{"evl", "sheet.txt"}, "", 2, "somatrix: unknown command or function 'evl'; try 'somatrix --help'\n"},
        {{"functions", "extra"}, "", 2, "functions takes no arguments"},
        {{"--version"}, "somatrix " SOMATRIX_VERSION "\n", 0, ""},
    };
    for (const CommandCase& c : cases) {
        std::string shown = c.args.empty() ? "(no arguments)" : c.args[0];
        RunResult run = RunSomatrix(c.args);
        EXPECT_EQ(run.status, c.status) << shown << "\n" << run.err;
        // Searching for an empty string always succeeds, so without this branch a case that
        // expects silence would accept any message.
        if (c.errorPart.empty()) {
            EXPECT_EQ(run.err, "") << shown;
        } else {
            EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << shown << "\n" << run.err;
        }
        EXPECT_EQ(run.out, c.out) << shown;
    }
}

// 256 in a cell is TRUE: the host hands the add-in 1, not the number's low byte.
TEST(CommandLine, ConvertsANumberForABooleanAsTheHostDoes) {
    // 256 is 0x100 and its low byte is 0, so a conversion that kept only that byte would give the
    // result for FALSE.
    RunResult number = RunSomatrix({"BPZ(TRUE, 120, 138.61884085, 256, 61.01217)"});
    RunResult word = RunSomatrix({"BPZ(TRUE, 120, 138.61884085, TRUE, 61.01217)"});
    // Shows that the flag changes the result for these inputs; otherwise the first two runs would
    // agree even if the argument were ignored.
    RunResult other = RunSomatrix({"BPZ(TRUE, 120, 138.61884085, FALSE, 61.01217)"});
    EXPECT_EQ(number.status, 0);
    EXPECT_EQ(number.out, word.out);
    EXPECT_NE(number.out, other.out);
}

TEST(CommandLine, HelpShowsEveryCommandAndTheGrammar) {
    RunResult run = RunSomatrix({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Only these phrases are required, so the wording around them may change without touching the
    // test.
    for (const char* part : {"somatrix FORMULA...", "somatrix eval [FILE]", "somatrix functions", "--version",
                             "TRUE or FALSE", "256 is TRUE", "#VALUE!", "Exit status"}) {
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
    }
    // The other two ways of asking must print the identical text, which is why the phrases are
    // checked only once.
    EXPECT_EQ(RunSomatrix({"-h"}).out, run.out);
    EXPECT_EQ(RunSomatrix({"eval", "--help"}).out, run.out);
}

// Every function of the add-in's export table, with its arguments in order.
TEST(CommandLine, FunctionsListsAllSeventeenWithTheirArguments) {
    using somatrix::WorksheetFunctionTable;
    const char* signatures[] = {
        "PctFromZ(z)",
        "CmFromIn(inches)",
        "KgFromLb(pounds)",
        "BmiCompute(heightCm, weightKg)",
        "BmiPercentile(isMale, ageMonths, bmi)",
        "HtPercentile(isMale, ageMonths, heightCm)",
        "LenPercentile(isMale, ageMonths, lengthCm)",
        "WtPercentile(isMale, ageMonths, weightKg)",
        "OFCPercentile(isMale, ageMonths, ofcCm)",
        "BmiZ(isMale, ageMonths, bmi)",
        "HtZ(isMale, ageMonths, heightCm)",
        "HRZ(ageMonths, heartRate)",
        "RRZ(ageMonths, respRate)",
        "BPZ(isMale, ageMonths, heightCm, isSystolic, bpMmHg)",
        "ZFromVLMS(value, L, M, S)",
        "VFromZLMS(Z, L, M, S)",
        "BPI(isMale, ageMonths, heightCm, bpMmHg)",
    };
    RunResult run = RunSomatrix({"functions"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines = SplitLines(run.out);
    // A signature must match a whole line, so an argument that is renamed, missing or out of order
    // fails, while the order of the functions does not matter.
    for (const char* signature : signatures) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), signature), lines.end()) << signature;
    }
    std::size_t returns = 0;
    std::size_t rejected = 0;
    for (const std::string& line : lines) {
        // The four leading spaces and the trailing one tie the count to the detail lines of an
        // entry; the same word elsewhere in the text is not counted.
        if (line.starts_with("    returns ")) ++returns;
        if (line.starts_with("    rejected ")) ++rejected;
    }
    // One entry for each row of the function table: the seventeen above and any added after them.
    EXPECT_EQ(returns, WorksheetFunctionTable.size());
    EXPECT_EQ(rejected, WorksheetFunctionTable.size());
    EXPECT_NE(run.out.find("    ageMonths   months\n"), std::string::npos);
    // The searched text contains the line break, so this also fixes where the explanation wraps.
    EXPECT_NE(run.out.find("nonzero is TRUE, zero FALSE (256, 2, 0.5\nand -1 are TRUE)"), std::string::npos);
}

TEST(CommandLine, ReportsOutputThatCannotBeWritten) {
    // Each way of producing output is tried, since each must notice the failure. The input line
    // given below matters only to eval.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"PctFromZ(1)"}, {"functions"}, {"--help"}, {"eval"}}) {
        // On Linux every write to /dev/full fails with "No space left on device". Output this
        // short can sit in a buffer until the end, so the error shows only if the final flush is
        // checked too.
        RunResult run = RunSomatrix(args, "PctFromZ(1)\n", {.outputPath = "/dev/full"});
        // The formula itself is valid, so status 2 comes from the failed output alone.
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << args[0] << ": " << run.err;
    }
}

}  // namespace
}  // namespace somatrix::test
