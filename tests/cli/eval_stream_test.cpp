// eval_stream_test.cpp - `somatrix eval`: one result line for every input line, whatever the input holds.
#include "run_somatrix.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Feeds somatrix eval through files, standard input and live pipes, and checks that results stay
// in step with the input lines. Most tests describe a run as a StreamCase and hand it with the
// RunResult to ExpectRun, which compares status, output and messages. The pipe test starts the
// process itself, because RunSomatrix returns only after the program has ended. Others cover
// overlong lines, the order of merged streams, memory use on long input and the sample sheet.
extern char** environ;

namespace somatrix::test {
namespace {

using namespace std::string_literals;

struct StreamCase {
    // ExpectRun does not read this field, so tests that pass their input to RunSomatrix themselves
    // leave it empty.
    std::string input;
    std::string out;
    int status;
    std::vector<std::string> errorParts;  // each must appear on standard error; none: it must be empty
};

// Messages may name the input, but never echo raw control or non-ASCII bytes to a terminal.
bool IsPrintableText(const std::string& text) {
    for (char ch : text) {
        // A plain char can be signed, which would make 0x80 negative and let it slip under the
        // upper limit; as unsigned it is 128 and fails. Newline is the only control character
        // allowed, so a tab or an escape fails too.
        auto byte = static_cast<unsigned char>(ch);
        if (ch != '\n' && (byte < 0x20 || byte > 0x7E)) return false;
    }
    return true;
}

// Status and output must match exactly, while messages are only searched for the given parts.
// Every run is also checked for unprintable bytes in its messages, including those that expect an
// error.
void ExpectRun(const RunResult& run, const StreamCase& c, const std::string& shown) {
    EXPECT_EQ(run.status, c.status) << shown << "\n" << run.err;
    EXPECT_EQ(run.out, c.out) << shown;
    if (c.errorParts.empty()) {
        EXPECT_EQ(run.err, "") << shown;
    }
    for (const std::string& part : c.errorParts) {
        EXPECT_NE(run.err.find(part), std::string::npos)
            << shown << "\n  expected: " << part << "\n  got: " << run.err;
    }
    EXPECT_TRUE(IsPrintableText(run.err)) << shown;
}

TEST(EvalStream, PrintsOneLineForEveryInputLine) {
    // A last line without a newline still gets its answer, but a final newline opens no further
    // line, so empty input gives empty output. Blank lines and comments answer with an empty line,
    // which keeps line n of the output beside line n of the input. The cases with NUL bytes need
    // the s suffix, as a plain literal would end at the first NUL.
    const StreamCase cases[] = {
        {"", "", 0, {}},
        {"\n", "\n", 0, {}},
        {"\n\n\n", "\n\n\n", 0, {}},
        {"PctFromZ(1)", "84.1\n", 0, {}},  // a last line without '\n'
        {"PctFromZ(1)\nPctFromZ(-1)\n", "84.1\n15.9\n", 0, {}},
        {"PctFromZ(1)\r\nPctFromZ(-1)\r\n\r\n", "84.1\n15.9\n\n", 0, {}},
        {"  =pctfromz( 1 )   \n", "84.1\n", 0, {}},
        {"# heading\n\n   \t\nPctFromZ(0)\n", "\n\n\n50\n", 0, {}},
        {"\xEF\xBB\xBFPctFromZ(0)\r\n", "50\n", 0, {}},
        {"PctFromZ(1)\nBmiPercentile(TRUE, 60, 16.2\nPctFromZ(1,5)\nBmiZ(TRUE, 60)\nPctFromZ(1)\n",
         "84.1\n#VALUE!\n#VALUE!\n#VALUE!\n84.1\n", 1,
         {"somatrix: line 2: missing ')'\n", "somatrix: line 3: PctFromZ takes 1 argument (z), got 2",
          "somatrix: line 4: BmiZ takes 3 arguments (isMale, ageMonths, bmi), got 2\n"}},
        {"PctFromZ(abc)\n", "#VALUE!\n", 1, {"somatrix: line 1: argument 1 (z): 'abc' is not a number\n"}},
        {"Foo(1)\n", "#VALUE!\n", 1, {"line 1: unknown function 'Foo'"}},
        {"72.8\n", "#VALUE!\n", 1, {"line 1: expected a formula"}},
        // Binary bytes and NUL bytes: an error line each, the bytes escaped in the message.
        {"PctFromZ(1)\n\0\x01\xff\n\xff\xfe(\0)\nPctFromZ(\x80)\nPctFromZ(0)\n"s,
         "84.1\n#VALUE!\n#VALUE!\n#VALUE!\n50\n", 1,
         {"line 2: expected a formula such as BmiPercentile(TRUE, 60, 16.2), found '\\x00\\x01\\xFF'",
          "line 3: expected a formula", "line 4: argument 1 (z): '\\x80' is not a number"}},
        {"\0"s, "#VALUE!\n", 1, {"line 1: "}},
        {"\r", "\n", 0, {}},
        {"\x1b]0;title\x07PctFromZ(1)\n", "#VALUE!\n", 1, {"\\x1B]0;title\\x07"}},
    };
    for (const StreamCase& c : cases) ExpectRun(RunSomatrix({"eval"}, c.input), c, c.input.substr(0, 40));
}

TEST(EvalStream, ReadsAFileOrStandardInput) {
    std::string sheet = WriteTempFile("PctFromZ(1)\nFoo()\n");
    ExpectRun(RunSomatrix({"eval", sheet}), {"", "84.1\n#VALUE!\n", 1, {"line 2: unknown function 'Foo'"}},
              sheet);
    // A "--" before the file name is accepted, and "-" in the next run stands for standard input.
    ExpectRun(RunSomatrix({"eval", "--", sheet}), {"", "84.1\n#VALUE!\n", 1, {"line 2: "}}, sheet);
    ExpectRun(RunSomatrix({"eval", "-"}, "PctFromZ(-1)\n"), {"", "15.9\n", 0, {}}, "-");
    std::remove(sheet.c_str());
}

TEST(EvalStream, RefusesWhatItCannotRead) {
    std::string missing = ::testing::TempDir() + "no-such-sheet.txt";
    ExpectRun(RunSomatrix({"eval", missing}),
              {"", "", 2, {"somatrix: cannot open '" + missing + "': No such file or directory\n"}}, missing);
    // Linux lets a directory be opened for reading and fails only at the read, hence "cannot read"
    // here but "cannot open" for the missing file.
    ExpectRun(RunSomatrix({"eval", "/"}), {"", "", 2, {"somatrix: cannot read '/': Is a directory\n"}}, "/");
    ExpectRun(RunSomatrix({"eval", "a.txt", "b.txt"}), {"", "", 2, {"eval takes one FILE at most"}},
              "two files");
    ExpectRun(RunSomatrix({"eval", "--fast"}), {"", "", 2, {"eval: unknown option '--fast'"}}, "--fast");
    ExpectRun(RunSomatrix({"eval", "bad\x01name"}), {"", "", 2, {"cannot open 'bad\\x01name'"}}, "bad name");
}

TEST(EvalStream, RejectsALineOfTenMegabytesAndGoesOn) {
    // 10 << 20 is 10485760 bytes, 160 times the limit of 65536.
    const std::string huge(10 << 20, 'x');
    // Spaces inside the brackets are allowed, so this formula is rejected for its length alone.
    const std::string padded = "PctFromZ(1" + std::string(10 << 20, ' ') + ")";
    const StreamCase cases[] = {
        {"PctFromZ(1)\n" + huge + "\nPctFromZ(0)\n", "84.1\n#VALUE!\n50\n", 1,
         {"somatrix: line 2: the line is longer than 65536 bytes\n"}},
        {"PctFromZ(1)\n" + huge, "84.1\n#VALUE!\n", 1, {"line 2: the line is longer than 65536 bytes"}},
        {padded + "\nPctFromZ(0)\n", "#VALUE!\n50\n", 1, {"line 1: the line is longer than 65536 bytes"}},
        {huge + "\r\n" + huge + "\n\n", "#VALUE!\n#VALUE!\n\n", 1, {"line 1: ", "line 2: "}},
    };
    for (const StreamCase& c : cases) {
        RunResult run = RunSomatrix({"eval"}, c.input);
        ExpectRun(run, c, c.input.substr(0, 20));
        // The message must not echo the long line back.
        EXPECT_LT(run.err.size(), 200u);
    }
}

// With both streams in one file the message follows the #VALUE! line it explains.
TEST(EvalStream, KeepsMessagesNextToTheirLinesWhenMerged) {
    // Both streams share one open file here, so its content shows the order of the writes. Output
    // to a file is normally held in a buffer, so the results so far must be written out before
    // each message or they would land behind it.
    RunResult run =
        RunSomatrix({"eval"}, "PctFromZ(1)\nFoo(1)\nPctFromZ(0)\n", {.mergeErrorIntoOutput = true});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "84.1\n#VALUE!\n"
                       "somatrix: line 2: unknown function 'Foo' (somatrix functions lists them)\n"
                       "50\n");
}

// A program feeding one line at a time through a pipe gets each answer before it sends the next.
TEST(EvalStream, AnswersEachLineWhileTheInputStaysOpen) {
    // In each pair [0] is the read end and [1] the write end: input carries lines to the program,
    // output carries its answers back.
    int input[2];
    int output[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(output), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // If the program kept its own copy of this write end, it would never see the end of its input
    // and waitpid below would wait forever.
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    char* argv[] = {const_cast<char*>(SomatrixPath()), const_cast<char*>("eval"), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, SomatrixPath(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    // While the test held this end open, a read could not report that the program had closed its
    // output.
    close(output[1]);

    // Sends one line and collects the reply up to its newline, for at most 20 seconds. On a
    // timeout or a closed pipe it returns what has arrived, so the comparison fails and shows the
    // partial text.
    auto answer = [&](const std::string& line) {
        EXPECT_EQ(write(input[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
        std::string received;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (received.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd ready{output[0], POLLIN, 0};
            // Waiting 100 ms at a time brings the loop back to the deadline check; a timeout gives
            // 0 and an interrupted wait -1.
            if (poll(&ready, 1, 100) <= 0) continue;
            char buffer[256];
            ssize_t count = read(output[0], buffer, sizeof buffer);
            if (count <= 0) break;
            received.append(buffer, static_cast<std::size_t>(count));
        }
        return received;
    };
    EXPECT_EQ(answer("PctFromZ(1)\n"), "84.1\n");
    EXPECT_EQ(answer("BmiPercentile(TRUE, 60, 16.2)\n"), "72.8\n");
    // Ends the program's input so that it can finish; this has to come before waitpid.
    close(input[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    close(output[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A sheet of typical formulas, written a few lines at a time so that the test itself stays small.
std::string WriteTypicalSheet(std::size_t lines) {
    const char* formulas[] = {"BmiPercentile(TRUE, 60, 16.2)\n", "HtZ(FALSE, 130.5, 128.4)\n",
                              "WtPercentile(TRUE, 18, 11.2)\n", "BPZ(FALSE, 150, 150, TRUE, 120)\n",
                              "HRZ(120, 100)\n"};
    // Called only to create an empty file with a unique name; whoever calls this function removes
    // it.
    std::string path = WriteTempFile("");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // Goes round the five formulas in turn: i = 6 writes the second one, HtZ.
    for (std::size_t i = 0; i < lines; ++i) std::fputs(formulas[i % std::size(formulas)], file);
    std::fclose(file);
    return path;
}

TEST(EvalStream, KeepsMemoryFlatHoweverLongTheInput) {
    std::string small = WriteTypicalSheet(1000);
    std::string large = WriteTypicalSheet(1000000);
    // With inputPath set the program reads the file directly, and no copy of the sheet is held in
    // this process.
    RunResult smallRun = RunSomatrix({"eval"}, {}, {.inputPath = small.c_str(), .outputPath = "/dev/null"});
    RunResult largeRun = RunSomatrix({"eval"}, {}, {.inputPath = large.c_str(), .outputPath = "/dev/null"});
    std::remove(small.c_str());
    std::remove(large.c_str());
    EXPECT_EQ(smallRun.status, 0);
    EXPECT_EQ(largeRun.status, 0);
    // A thousand times the input, about 27 MB of it, for at most 2 MB more memory.
    EXPECT_LT(largeRun.maxResidentKb - smallRun.maxResidentKb, 2048)
        << smallRun.maxResidentKb << " kB, then " << largeRun.maxResidentKb << " kB";
}

TEST(EvalStream, EvaluatesTheSampleSheetWithoutAFault) {
    RunResult run = RunSomatrix({"eval", SOMATRIX_SAMPLE_SHEET});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::FILE* sheet = std::fopen(SOMATRIX_SAMPLE_SHEET, "rb");
    ASSERT_NE(sheet, nullptr);
    std::size_t inputLines = 0;
    // ch must be an int, or the byte 0xFF could not be told from EOF. Only newlines are counted,
    // so the sheet has to end with one: an unfinished last line would give a result but no count.
    for (int ch; (ch = std::fgetc(sheet)) != EOF;) inputLines += ch == '\n';
    std::fclose(sheet);
    std::vector<std::string> lines = SplitLines(run.out);
    EXPECT_EQ(lines.size(), inputLines);
    EXPECT_EQ(run.out.find("#VALUE!"), std::string::npos);
}

}  // namespace
}  // namespace somatrix::test
