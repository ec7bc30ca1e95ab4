// score_command.cpp - `somatrix score`: header, mapping, then one pass over the rows in constant memory.
#include "score_command.h"

#include "column_mapping.h"
#include "csv_scanner.h"
#include "output_buffer.h"
#include "progress_line.h"
#include "row_reader.h"
#include "row_scorer.h"
#include "score_help.h"
#include "score_options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace somatrix {
namespace {

constexpr int kExitRowErrors = 1;
constexpr int kExitUsage = 2;
// A header longer than this is taken for a quote left open.
constexpr std::size_t kMaxHeaderBytes = 1 << 20;
constexpr std::uint64_t kMaxRowMessages = 100;

int UsageError(const std::string& message) {
    std::fprintf(stderr, "somatrix score: %s\nTry 'somatrix score --help'.\n", message.c_str());
    return kExitUsage;
}

int FileError(const std::string& message) {
    std::fprintf(stderr, "somatrix score: %s\n", message.c_str());
    return kExitUsage;
}

bool IsStandardStream(const std::string& path) { return path.empty() || path == "-"; }

std::string DisplayPath(const std::string& path, const char* standardName) {
    return IsStandardStream(path) ? standardName : path;
}

// True when path names the file behind the open input (the same file, a link to it, or itself).
bool IsSameFile(std::FILE* input, const std::string& path) {
    struct stat inputStat {};
    struct stat outputStat {};
    if (fstat(fileno(input), &inputStat) != 0 || stat(path.c_str(), &outputStat) != 0) return false;
    return S_ISREG(inputStat.st_mode) && inputStat.st_dev == outputStat.st_dev &&
           inputStat.st_ino == outputStat.st_ino;
}

void WriteTerminator(OutputBuffer& output, RecordTerminator terminator) {
    if (terminator == RecordTerminator::Lf) output.Put('\n');
    if (terminator == RecordTerminator::CrLf) output.Write("\r\n");
}

std::vector<std::string> HeaderNames(const CsvScanner& scanner) {
    std::vector<std::string> names;
    names.reserve(scanner.CapturedCount());
    for (std::size_t c = 0; c < scanner.CapturedCount(); ++c) {
        const CapturedField& field = scanner.Captured(c);
        // A cut name must match no option and no alias.
        names.emplace_back(field.text);
        if (field.truncated) names.back() += "...";
    }
    return names;
}

void PrintColumns(const std::vector<std::string>& header, const ColumnMapping& mapping, const RowScorer& scorer) {
    for (std::size_t i = 0; i < kInputCount; ++i) {
        if (mapping.column[i] == ColumnMapping::kUnmapped) continue;
        const Input input = static_cast<Input>(i);
        const std::string name(HeaderDisplayName(header[static_cast<std::size_t>(mapping.column[i])]));
        std::printf("%-7s %s", InputOptionName(input), name.c_str());
        if (input == Input::Age) std::printf(" (%s)", AgeUnitName(mapping.ageUnit));
        std::printf("\n");
    }
    std::printf("%-7s ", "scores");
    for (std::size_t s = 0; s < scorer.Scores().size(); ++s) {
        std::printf("%s%s", s == 0 ? "" : ",", ScoreName(scorer.Scores()[s]));
    }
    std::printf("\n");
}

// Messages about rows on standard error: the first hundred, then a count at the end.
class RowMessages {
public:
    RowMessages(ProgressLine& progress, const std::vector<std::string>& header)
        : progress_(progress), header_(header) {}

    void Report(std::uint64_t line, const std::string& message) {
        ++messages_;
        if (messages_ > kMaxRowMessages) return;
        progress_.Clear();
        std::fprintf(stderr, "somatrix score: line %llu: %s\n", static_cast<unsigned long long>(line),
                     message.c_str());
        if (messages_ == kMaxRowMessages) std::fprintf(stderr, "somatrix score: further messages not shown\n");
    }

    void ReportField(std::uint64_t line, const FieldError& error) {
        Report(line, "column " + QuotedName(HeaderDisplayName(header_[static_cast<std::size_t>(error.column)])) +
                         ": " + error.problem + ": \"" + error.value + "\"");
    }

    void RowFailed() { ++failedRows_; }

    void Summary(std::uint64_t rows) const {
        if (failedRows_ == 0) return;
        std::fprintf(stderr, "somatrix score: %llu of %llu rows could not be read; their scores are empty\n",
                     static_cast<unsigned long long>(failedRows_), static_cast<unsigned long long>(rows));
    }

    bool AnyFailed() const noexcept { return failedRows_ != 0; }

private:
    ProgressLine& progress_;
    const std::vector<std::string>& header_;
    std::uint64_t messages_ = 0;
    std::uint64_t failedRows_ = 0;
};

// Scores every record after the header. Returns whether every row could be read.
bool ScoreRows(CsvScanner& scanner, OutputBuffer& output, const RowReader& reader, RowScorer& scorer,
               std::size_t headerColumns, RowMessages& messages, ProgressLine& progress, std::uint64_t& rows) {
    CsvRecordEnd end;
    ScoreInputs inputs;
    std::vector<FieldError> errors;
    while (!output.Failed() && scanner.Next(end)) {
        if (end.blank && end.fieldCount == 1) {
            WriteTerminator(output, end.terminator);
            continue;
        }
        ++rows;
        progress.Tick(rows);
        if (end.unclosedQuote) {
            // Cells after an open quote would become part of its field: the record stays as it came.
            messages.Report(end.startLine, "a quoted field is still open at the end of the input");
            messages.RowFailed();
            break;
        }
        errors.clear();
        bool readable = reader.Read(scanner, inputs, errors);
        if (end.fieldCount != headerColumns) {
            messages.Report(end.startLine, std::to_string(end.fieldCount) + " fields where the header has " +
                                               std::to_string(headerColumns));
            for (std::size_t c = end.fieldCount; c < headerColumns; ++c) output.Put(',');
            readable = false;
        }
        for (const FieldError& error : errors) messages.ReportField(end.startLine, error);
        if (readable) {
            scorer.WriteCells(inputs, output);
        } else {
            messages.RowFailed();
            scorer.WriteEmptyCells(output);
        }
        WriteTerminator(output, end.terminator);
    }
    return !messages.AnyFailed();
}

}  // namespace

int RunScoreCommand(int argc, char** argv) {
    ScoreOptions options;
    const std::string usageError = ParseScoreOptions(argc, argv, options);
    if (!usageError.empty()) return UsageError(usageError);
    if (options.help) {
        std::fputs(ScoreHelpText().c_str(), stdout);
        return 0;
    }

    std::FILE* input = stdin;
    if (!IsStandardStream(options.inputPath)) {
        input = std::fopen(options.inputPath.c_str(), "rb");
        if (input == nullptr) return FileError("cannot open " + options.inputPath + ": " + std::strerror(errno));
    }
    struct InputCloser {
        std::FILE* file;
        ~InputCloser() {
            if (file != stdin) std::fclose(file);
        }
    } inputCloser{input};

    if (!IsStandardStream(options.outputPath) && IsSameFile(input, options.outputPath)) {
        return FileError("will not write the output onto the input " + options.outputPath);
    }

    OutputBuffer output;
    CsvScanner scanner(input, output);
    scanner.CaptureAllColumns();
    scanner.LimitRecordBytes(kMaxHeaderBytes);
    CsvRecordEnd headerEnd;
    const std::string inputName = DisplayPath(options.inputPath, "standard input");
    if (!scanner.Next(headerEnd)) {
        if (scanner.ReadFailed()) return FileError("cannot read " + inputName);
        return FileError(inputName + " is empty: the first line must name the columns");
    }
    if (headerEnd.blank) return FileError("the first line of " + inputName + " is empty: it must name the columns");
    if (headerEnd.tooLong || headerEnd.unclosedQuote) {
        return FileError("the header of " + inputName + " does not end: is a quote left open?");
    }
    const std::vector<std::string> header = HeaderNames(scanner);

    ColumnMapping mapping;
    const std::string mappingError = MapColumns(header, options.columns, mapping);
    if (!mappingError.empty()) return UsageError(mappingError);
    RowScorer scorer(mapping, options.keepSentinels);
    if (options.showColumns) {
        PrintColumns(header, mapping, scorer);
        return 0;
    }
    if (scorer.Scores().empty()) {
        return UsageError("no score applies: the header names none of the inputs the scores need");
    }

    std::FILE* outputFile = stdout;
    if (!IsStandardStream(options.outputPath)) {
        outputFile = std::fopen(options.outputPath.c_str(), "wb");
        if (outputFile == nullptr) {
            return FileError("cannot write " + options.outputPath + ": " + std::strerror(errno));
        }
    }
    output.Attach(outputFile);
    scorer.WriteHeaderCells(output);
    WriteTerminator(output, headerEnd.terminator);

    const RowReader reader(mapping, header.size());
    scanner.CaptureColumns(reader.SlotOfColumn(), reader.SlotCount());
    scanner.LimitRecordBytes(0);
    // Not over rows that go to the same terminal.
    const bool showProgress = isatty(fileno(stderr)) != 0 && !(outputFile == stdout && isatty(fileno(stdout)) != 0);
    ProgressLine progress(stderr, showProgress);
    RowMessages messages(progress, header);
    std::uint64_t rows = 0;
    const bool allRead = ScoreRows(scanner, output, reader, scorer, header.size(), messages, progress, rows);

    const bool written = output.Flush() && (outputFile == stdout || std::fclose(outputFile) == 0);
    progress.Finish(rows);
    messages.Summary(rows);
    if (scanner.ReadFailed()) return FileError("cannot read " + inputName + " to its end");
    if (!written) return FileError("cannot write " + DisplayPath(options.outputPath, "standard output"));
    return allRead ? 0 : kExitRowErrors;
}

}  // namespace somatrix
