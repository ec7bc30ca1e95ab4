// parallel_score_test.cpp - `somatrix score --threads N` writes the bytes, messages and status of one thread:
// files with quoted line breaks, every line end, blank lines, bad rows and files smaller than one part, at
// several thread counts and part sizes, from a file and from a pipe; and scored from bytes into a sink, the
// same cells record by record.
#include "csv_scanner.h"
#include "record_splitter.h"
#include "score_command.h"
#include "score_command_run.h"
#include "system.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace somatrix {
namespace {

// Rows of every kind the scorer meets, one line end each from lineEnds; the header ends in LF.
std::string MixedFile(std::mt19937& random, int rows, const std::vector<std::string>& lineEnds) {
    const char* const kRows[] = {
        "1,M,61.9,100.4,25.9,48.0,101,65,67,32",
        "2,F,81.9,131.2,27.4,,117,74,100,25",
        "3,\"F\",30,90,13,49,95,55,110,30",
        "\"4, with a comma\",M,130,140,35,53,110,70,80,20",
        "\"5\nwith a line break\",F,150,150,40,54,120,70,85,18",
        "\"6\r\nwith CRLF\r\nand CR\rinside\",M,60,110,19.6,51,105,65,110,22",
        "7,M,sixty,110,19.6,51,105,65,110,22",   // not a number
        "8,X,60,110,19.6,51,105,65,110,22",      // unknown sex code
        "9,M,60,110",                             // too few fields
        "10,M,60,110,19.6,51,105,65,110,22,extra",  // too many
        "",                                       // blank line
        "11,M,60,-5,19.6,51,105,65,110,22",       // implausible height
        "12,F,7,120,30,50,100,60,90,20",          // under 24 months yet tall
        "13,M,60,110,NA,51,105,65,110,22",        // a missing-value code
        "14,F,\"1\n2\n3\n4\n5\n6\n7\",110,19.6,51,105,65,110,22",  // a quote over more than five line breaks
        "1\"5,M,60,110,19.6,51,105,65,110,22",    // a quote inside an unquoted field is text
        "\"16\"x,M,60,110,19.6,51,105,65,110,22", // text after a closing quote
        "\"\"\"17\"\"\",F,72,115,20.5,51.5,104,65,95,21",
    };
    std::string text = "id,sex,age_months,height,weight,head,sbp,dbp,hr,rr\n";
    for (int r = 0; r < rows; ++r) {
        text += kRows[random() % std::size(kRows)];
        text += lineEnds[random() % lineEnds.size()];
    }
    return text;
}

struct Variant {
    const char* name;
    std::string csv;
    std::vector<std::string> options;
};

std::vector<Variant> Variants() {
    std::mt19937 random(16);
    std::vector<Variant> variants;
    variants.push_back({"LF", MixedFile(random, 400, {"\n"}), {}});
    variants.push_back({"CRLF", MixedFile(random, 400, {"\r\n"}), {}});
    variants.push_back({"every line end", MixedFile(random, 400, {"\n", "\r\n", "\r"}), {}});
    variants.push_back({"over a hundred messages", MixedFile(random, 3000, {"\n"}), {}});
    std::string unterminated = MixedFile(random, 50, {"\n"}) + "99,M,60,110,19.6,51,105,65,110,22";
    variants.push_back({"no line end at the end", unterminated, {}});
    variants.push_back({"a CR at the very end", MixedFile(random, 50, {"\r"}), {}});
    variants.push_back({"a quote left open at the end", MixedFile(random, 60, {"\n"}) + "\"100,M,60\n1,2\n3\n", {}});
    variants.push_back({"smaller than one part", "id,sex,age_months,height\n1,M,60,110\n", {}});
    variants.push_back({"only a header", "id,sex,age_months,height\n", {}});
    variants.push_back({"blank lines only", "id,sex,age_months,height\n\n\r\n\n", {}});
    std::string semicolons = "id;sex;age_months;height;weight\n";
    for (int r = 0; r < 300; ++r) {
        semicolons += std::to_string(r) + ";" + (r % 2 ? "M" : "F") + ";" + std::to_string(24 + r % 200) + ",5;" +
                      std::to_string(90 + r % 60) + ",25;" + (r % 17 == 0 ? "\"2\n0\"" : "20,5") + "\n";
    }
    variants.push_back({"semicolons and decimal commas", semicolons, {}});
    std::string scored = "id,sex,age_months,height,HtZ\n";
    for (int r = 0; r < 300; ++r) {
        scored += std::to_string(r) + ",M," + std::to_string(24 + r % 200) + ",1" + std::to_string(r % 50) + ",old\n";
    }
    variants.push_back({"replacing scores in place", scored, {"--replace"}});
    variants.push_back({"every cell exact", MixedFile(random, 300, {"\n"}), {"--exact", "--sentinels"}});
    // The fields cut out of each record, the scores chosen, the codes of one column counted: the same on
    // every thread.
    variants.push_back({"columns dropped, scores chosen", MixedFile(random, 400, {"\n", "\r\n"}),
                        {"--drop", "id,#6", "--scores", "cdc,bp", "--na", "weight=19.6"}});
    variants.push_back({"columns kept", MixedFile(random, 400, {"\n"}), {"--keep", "sex,age_months,height"}});
    // Rows far shorter than the header: their output, the missing fields' delimiters, bounds a part before
    // its input does, so that parts end where a record no longer fits and the next part begins with it.
    std::string wide = "id,sex,age_months,height";
    for (int c = 0; c < 5000; ++c) wide += ",x" + std::to_string(c);
    wide += "\n";
    for (int r = 0; r < 600; ++r) wide += std::to_string(r) + (r % 2 ? ",M," : ",F,") + "60,110\n";
    variants.push_back({"a header far wider than its rows", wide, {}});
    return variants;
}

class ParallelScore : public ScoreCommand {
protected:
    // Runs the command on csv with the options, on threads threads and parts of at most partBytes.
    CommandRun RunWith(const std::string& csv, std::vector<std::string> options, std::size_t threads,
                       std::size_t partBytes) {
        WriteFile(Path("in.csv"), csv);
        std::vector<std::string> arguments = {"score", Path("in.csv"), "-o", Path("out.csv")};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        ScoreOptions parsed;
        EXPECT_EQ(ParseScoreOptions(static_cast<int>(argv.size()), argv.data(), parsed), "");
        parsed.threads = threads;
        parsed.partInputBytes = partBytes;
        std::filesystem::remove(Path("out.csv"));
        CommandRun run;
        testing::internal::CaptureStderr();
        run.status = RunScore(parsed);
        run.errors = testing::internal::GetCapturedStderr();
        run.output = ReadFile(Path("out.csv"));
        return run;
    }
};

TEST_F(ParallelScore, WritesTheBytesMessagesAndStatusOfOneThread) {
    for (const Variant& variant : Variants()) {
        SCOPED_TRACE(variant.name);
        const CommandRun serial = RunWith(variant.csv, variant.options, 1, 1);
        ASSERT_NE(serial.output, "");
        for (std::size_t threads : {2, 3, 8}) {
            for (std::size_t partBytes : {std::size_t{1}, std::size_t{40}, std::size_t{300}, std::size_t{4096},
                                          std::size_t{256 * 1024}}) {
                SCOPED_TRACE(testing::Message() << threads << " threads, parts of " << partBytes << " bytes");
                const CommandRun parallel = RunWith(variant.csv, variant.options, threads, partBytes);
                EXPECT_EQ(parallel.status, serial.status);
                EXPECT_EQ(parallel.errors, serial.errors);
                ASSERT_EQ(parallel.output, serial.output);
            }
        }
    }
}

// Standard input from a pipe, read by the reader thread: the same bytes as from the file.
TEST_F(ParallelScore, ReadsStandardInputFromAPipe) {
    std::mt19937 random(12);
    const std::string csv = MixedFile(random, 20000, {"\n", "\r\n"});
    const CommandRun fromFile = RunWith(csv, {}, 1, 1);

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::thread writer([&] {
        std::size_t written = 0;
        while (written < csv.size()) {
            const std::size_t piece = std::min<std::size_t>(4096, csv.size() - written);
            const ssize_t count = write(ends[1], csv.data() + written, piece);
            if (count <= 0) break;
            written += static_cast<std::size_t>(count);
        }
        close(ends[1]);
    });
    ASSERT_EQ(dup2(ends[0], STDIN_FILENO), STDIN_FILENO);
    close(ends[0]);
    std::vector<std::string> arguments = {"score", "-o", Path("out.csv"), "--threads", "4"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    ScoreOptions options;
    ASSERT_EQ(ParseScoreOptions(static_cast<int>(argv.size()), argv.data(), options), "");
    options.partInputBytes = 2048;
    testing::internal::CaptureStderr();
    const int status = RunScore(options);
    const std::string errors = testing::internal::GetCapturedStderr();
    writer.join();
    EXPECT_EQ(status, fromFile.status);
    EXPECT_EQ(errors, fromFile.errors);
    EXPECT_EQ(ReadFile(Path("out.csv")), fromFile.output);
}

TEST_F(ParallelScore, ThreadsAreAWholeNumberFromOneTo256) {
    for (const char* bad : {"0", "257", "-1", "two", "", "1.5", "99999999999999999999999"}) {
        const CommandRun run = Run("sex,age_months,height\nM,60,110\n", {"--threads", bad});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.errors.find("--threads is a whole number from 1 to 256"), std::string::npos) << run.errors;
    }
    for (const char* good : {"1", "256"}) {
        EXPECT_EQ(Run("sex,age_months,height\nM,60,110\n", {"--threads", good}).status, 0) << good;
    }
}

// What a sink is handed: each record's cells as their texts and as the doubles CellValue gives.
class RecordingSink : public ScoreSink {
public:
    void Begin(const RowScorer& scorer, const std::vector<int>& inPlaceOf) override {
        scorer_ = &scorer;
        for (const RowScorer::Column& column : scorer.Columns()) {
            names.emplace_back(column.entry->name);
            valueNames.push_back(column.entry->valueNames);
        }
        this->inPlaceOf = inPlaceOf;
    }
    void Take(std::uint64_t record, const RowResults& results) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (record >= texts.size()) {
            texts.resize(record + 1);
            values.resize(record + 1);
            taken.resize(record + 1, 0);
        }
        ++taken[record];
        texts[record].clear();
        values[record].clear();
        for (std::size_t k = 0; k < names.size(); ++k) {
            char cell[kMaxCellText];
            texts[record].emplace_back(cell, scorer_->FormatCell(results, k, cell));
            values[record].push_back(scorer_->CellValue(results, k));
        }
    }

    std::vector<std::string> names;
    std::vector<const char* const*> valueNames;
    std::vector<int> inPlaceOf;
    std::vector<std::vector<std::string>> texts;  // by record, then by column
    std::vector<std::vector<double>> values;
    std::vector<int> taken;  // how often each record was handed over

private:
    const RowScorer* scorer_ = nullptr;
    std::mutex mutex_;
};

// The double a cell's text reads back as, its decimal mark a point: NaN for an empty cell, the index of a
// name in a column of names.
double ReadCell(const std::string& text, const char* const* valueNames) {
    if (text.empty()) return std::nan("");
    if (valueNames != nullptr) {
        for (std::size_t i = 0;; ++i) {
            if (text == valueNames[i]) return static_cast<double>(i);
        }
    }
    std::string number = text;
    for (char& ch : number) ch = ch == ',' ? '.' : ch;
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    EXPECT_TRUE(error == std::errc() && end == number.data() + number.size()) << text;
    return value;
}

bool SameDouble(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Scored from bytes in memory into a sink, on any threads and parts, each record is handed over once, in
// the record's place, with the cells the output file has, each as the double its text reads back as; and
// the messages and status are the file's.
TEST_F(ParallelScore, ASinkTakesEachRecordsCellsAsTheOutputHasThem) {
    std::vector<Variant> variants = Variants();
    std::mt19937 random(25);
    variants.push_back({"the WHO's under 24 months, a column of names", MixedFile(random, 400, {"\n"}),
                        {"--reference", "cdc-who"}});
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        const CommandRun file = RunWith(variant.csv, variant.options, 1, 1);
        const char delimiter = variant.csv.substr(0, variant.csv.find('\n')).find(';') != std::string::npos ? ';' : ',';
        const ScoredTable table(file.output, delimiter);
        const bool openAtEnd = std::string_view(variant.name) == "a quote left open at the end";
        for (std::size_t threads : {1, 3, 8}) {
            for (std::size_t partBytes : {std::size_t{1}, std::size_t{40}, std::size_t{4096}, std::size_t{256 * 1024}}) {
                SCOPED_TRACE(testing::Message() << threads << " threads, parts of " << partBytes << " bytes");
                std::vector<std::string> arguments = {"score"};
                arguments.insert(arguments.end(), variant.options.begin(), variant.options.end());
                std::vector<char*> argv;
                for (std::string& argument : arguments) argv.push_back(argument.data());
                ScoreOptions options;
                ASSERT_EQ(ParseScoreOptions(static_cast<int>(argv.size()), argv.data(), options), "");
                options.threads = threads;
                options.partInputBytes = partBytes;
                RecordingSink sink;
                testing::internal::CaptureStderr();
                const int status = RunScoreOnBytes(options, variant.csv, "the rows", sink);
                EXPECT_EQ(testing::internal::GetCapturedStderr(), file.errors);
                EXPECT_EQ(status, file.status);
                ASSERT_EQ(sink.texts.size(), table.Records());
                for (std::size_t r = 0; r < table.Records(); ++r) {
                    ASSERT_EQ(sink.taken[r], 1) << "record " << r + 1;
                    // A blank line and the record an open quote runs to the end have no cells.
                    const bool cells = !table.Record(r).empty() && !(openAtEnd && r + 1 == table.Records());
                    for (std::size_t k = 0; k < sink.names.size(); ++k) {
                        const std::string& text = sink.texts[r][k];
                        ASSERT_EQ(text, cells ? table.Cell(r, sink.names[k]) : "") << sink.names[k] << " of record " << r + 1;
                        ASSERT_TRUE(SameDouble(sink.values[r][k], ReadCell(text, sink.valueNames[k])))
                            << sink.names[k] << " of record " << r + 1 << ": " << text;
                    }
                }
            }
        }
    }
}

// The bytes come with the run: no input file, no output, nothing printed in place of scores.
TEST_F(ParallelScore, ScoringBytesTakesNoInputOrOutputOfItsOwn) {
    const std::string csv = "sex,age_months,height\nM,60,110\n";
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"in.csv"}, {"-o", "out.csv"}, {"--columns"}, {"--help"}}) {
        SCOPED_TRACE(options.front());
        std::vector<std::string> arguments = {"score"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        RecordingSink sink;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int status = RunScoreCommandOnBytes(static_cast<int>(argv.size()), argv.data(), csv, "the rows", sink);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "somatrix score: the rows come from the rows and the scores go back with them: no input file, -o, "
                  "--columns or --help here\nTry 'somatrix score --help'.\n");
        EXPECT_EQ(status, 2);
        EXPECT_TRUE(sink.names.empty());
    }
}

// Scanning the parts cut at the splitter's record ends, each from its own first line, gives the records
// of the whole input.
TEST(SplitScanning, PartsCutAtRecordEndsScanAsTheWhole) {
    struct Record {
        std::string bytes;
        std::vector<std::string> fields;
        RecordTerminator terminator;
        std::size_t fieldCount;
        std::uint64_t startLine, endLine, quoteOpenLine, quoteCloseLine;
        bool unclosedQuote;
        bool operator==(const Record&) const = default;
    };
    auto scan = [](std::string_view text, std::uint64_t firstLine, std::vector<Record>& records) {
        OutputBuffer output;
        CsvScanner scanner(text, nullptr, firstLine, output);
        scanner.CaptureColumns({0, 1, 2}, 3);
        CsvRecordEnd end;
        while (scanner.Next(end)) {
            Record record{std::string(output.Held()), {}, end.terminator, end.fieldCount, end.startLine,
                          end.endLine, end.quoteOpenLine, end.quoteCloseLine, end.unclosedQuote};
            for (std::size_t slot = 0; slot < 3; ++slot) record.fields.emplace_back(scanner.Captured(slot).text);
            records.push_back(record);
            output.Clear();
        }
        return scanner.Lines();
    };
    const char alphabet[] = {'a', '1', ',', '"', '"', '\n', '\r', ' ', '\n'};
    std::mt19937 random(16);
    for (int trial = 0; trial < 20000; ++trial) {
        std::string text;
        const std::size_t length = random() % 80;
        for (std::size_t i = 0; i < length; ++i) text.push_back(alphabet[random() % sizeof alphabet]);
        std::vector<Record> whole;
        const std::uint64_t wholeLines = scan(text, 1, whole);

        RecordSplitter splitter(',');
        std::vector<Record> parts;
        std::uint64_t lines = 0;
        std::size_t start = 0;
        std::size_t pos = 0;
        std::uint64_t firstLine = 1;
        for (;;) {
            const std::size_t end = splitter.NextRecordEnd(text, pos);
            const bool last = end == RecordSplitter::kNoEnd;
            pos = last ? text.size() : end;
            // Cut at about every other record end, and at the end of the input.
            if (!last && random() % 2 == 0) continue;
            if (pos > start || last) lines = scan(std::string_view(text).substr(start, pos - start), firstLine, parts);
            firstLine = splitter.LinesOfEndedRecords() + 1;
            start = pos;
            if (last) break;
        }
        ASSERT_EQ(parts, whole) << testing::PrintToString(text);
        if (!whole.empty()) {
            ASSERT_EQ(lines, wholeLines) << testing::PrintToString(text);
        }
    }
}

// A file of one part is scored on one thread whatever --threads says; a larger one on no more threads than
// its parts, and by default on one for each MiB at most.
TEST_F(ParallelScore, ThreadsAreNoMoreThanAFileHasParts) {
    struct Case {
        std::size_t fileBytes;
        std::size_t threads;  // --threads, 0 for none
        std::size_t expected;
    };
    const std::size_t part = ScoreOptions{}.partInputBytes;
    for (const Case& c : {Case{540 * 1024, 15, 3}, Case{part, 15, 1}, Case{100, 8, 1}, Case{part + 1, 8, 2},
                          Case{3 * part, 2, 2}, Case{540 * 1024, 0, 1}, Case{5u << 20, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.fileBytes << " bytes, --threads " << c.threads);
        WriteFile(Path("in.csv"), std::string(c.fileBytes, 'x'));
        std::FILE* input = std::fopen(Path("in.csv").c_str(), "rb");
        ASSERT_NE(input, nullptr);
        ScoreOptions options;
        options.threads = c.threads;
        const std::size_t threads = ScoreThreads(options, cli::RegularFileSize(input));
        std::fclose(input);
        if (c.threads == 0) {
            EXPECT_LE(threads, c.expected);
        } else {
            EXPECT_EQ(threads, c.expected);
        }
    }
}

}  // namespace
}  // namespace somatrix
