// chart_command.cpp - `somatrix chart`: the visits read as score reads them, grouped by child in file order,
// each child's charts drawn as its rows end, so that pages stream out whatever the number of children.
#include "chart_command.h"

#include "chart_options.h"
#include "operation_inputs.h"
#include "chart_writer.h"
#include "column_mapping.h"
#include "commands.h"
#include "csv_header.h"
#include "csv_scanner.h"
#include "file_shape.h"
#include "messages.h"
#include "output_buffer.h"
#include "plain_text.h"
#include "quoted_text.h"
#include "row_loop.h"
#include "row_reader.h"
#include "system.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace somatrix {
namespace {

using cli::kExitOk;
using cli::kExitRowErrors;
using cli::kExitUsage;

// The names an id column is found by, normalised.
constexpr std::string_view kIdAliases[] = {"id",        "child_id",  "childid",   "patient_id", "patientid",
                                           "subject_id", "subjectid", "participant_id", "person_id",
                                           "record_id", "mrn",       "seqn"};

// For mistakes in the options or the columns: the message is followed by a pointer to the help.
// Returning the exit code lets a caller report and leave in one statement.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "somatrix chart: %s\nTry 'somatrix chart --help'.\n", message.c_str());
    return kExitUsage;
}

// Gives the same exit code as a usage error but no pointer to the help, which would not mend a
// file that cannot be read or written.
int FileError(const std::string& message) {
    std::fprintf(stderr, "somatrix chart: %s\n", message.c_str());
    return kExitUsage;
}

// Goes to stderr because standard output may be carrying the chart itself. The cast fits %llu
// whatever type std::uint64_t is on the platform.
void Note(std::uint64_t line, const std::string& message) {
    std::fprintf(stderr, "somatrix chart: line %llu: %s\n", static_cast<unsigned long long>(line), message.c_str());
}

// Serves input and output alike: no path and "-" mean the same.
bool IsStandardStream(const std::string& path) { return path.empty() || path == "-"; }

// A child's id as part of a file name: letters, digits, '.', '-' and '_' kept, anything else '_'.
std::string FileNamePart(const std::string& id) {
    std::string part;
    for (char ch : id) {
        // A dot is kept only after another character, so that no name starts with one: ".a/b"
        // becomes "_a_b". The test is per byte, so a letter of two bytes in UTF-8 becomes two
        // underscores.
        const bool kept = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                          ch == '-' || ch == '_' || (ch == '.' && !part.empty());
        part += kept ? ch : '_';
    }
    return part.empty() ? "child" : part;
}

// When known comes back false the returned Pdf is a mere filler, and the caller must not use it.
chart::ImageFormat FormatOfPath(const std::string& path, bool& known) {
    known = true;
    auto endsWith = [&](const char* extension) {
        const std::string_view p = path;
        const std::string_view e = extension;
        // A path shorter than the extension would be indexed before its start below.
        if (p.size() < e.size()) return false;
        for (std::size_t i = 0; i < e.size(); ++i) {
            char ch = p[p.size() - e.size() + i];
            // Lowers ASCII letters of the path alone, so the extensions passed in must be lower
            // case: "A.PDF" matches ".pdf".
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
            if (ch != e[i]) return false;
        }
        return true;
    };
    if (endsWith(".pdf")) return chart::ImageFormat::Pdf;
    if (endsWith(".svg")) return chart::ImageFormat::Svg;
    if (endsWith(".png")) return chart::ImageFormat::Png;
    known = false;
    return chart::ImageFormat::Pdf;
}

const char* ExtensionOf(chart::ImageFormat format) {
    switch (format) {
    case chart::ImageFormat::Pdf:
        return ".pdf";
    case chart::ImageFormat::Svg:
        return ".svg";
    case chart::ImageFormat::Png:
        return ".png";
    }
    return "";
}

// Where the pages go: one PDF, one SVG or PNG, or a folder of them.
class ChartOutput {
public:
    // Options are held by reference and must outlive this object. The single PDF is opened here,
    // before any chart is known, and then takes one page per chart.
    ChartOutput(const ChartOptions& options, chart::ImageFormat format, std::string directory, std::FILE* file)
        : options_(options), format_(format), directory_(std::move(directory)), file_(file) {
        if (format_ == chart::ImageFormat::Pdf && directory_.empty()) pdf_.emplace(file_, options_.draw);
    }

    // False, with the message given, when the chart cannot be written.
    bool Add(const chart::ChartDefinition& definition, const chart::Child& child, std::string& error) {
        // Counted before the chart is written, so that the second call for a single SVG or PNG
        // sees 2 below.
        ++charts_;
        if (pdf_) {
            // A failed write does not show here; it stays in the PDF's surface until Finish asks
            // for it.
            pdf_->AddPage(calculator_, definition, child);
            return true;
        }
        std::FILE* file = file_;
        std::string path;
        if (!directory_.empty()) {
            // For the id "12/3" and a definition with the file name "bmi" the SVG is
            // DIR/12_3-bmi.svg. A child without an id gives "chart" in place of the id.
            path = directory_ + "/" + FileNamePart(child.id.empty() ? "chart" : child.id) + "-" +
                   definition.fileName + ExtensionOf(format_);
            file = std::fopen(path.c_str(), "wb");
            if (file == nullptr) {
                error = cli::FileErrorMessage("cannot write", path, errno);
                return false;
            }
        } else if (charts_ > 1) {
            // Charts arrive while the input is still being read, so a second one is first known of
            // here. The error ends the run through the caller's stopError.
            error = "the visits give more than one chart, and " + std::string(format_ == chart::ImageFormat::Svg ? "an SVG" : "a PNG") +
                    " holds one: choose one with --child and --chart, or write them all with -o DIR/";
            return false;
        }
        bool written = false;
        if (format_ == chart::ImageFormat::Svg) {
            const std::string svg = chart::SvgOfChart(calculator_, definition, child, options_.draw);
            written = std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
        } else {
            written = chart::WritePng(file, calculator_, definition, child, options_.draw, options_.dpi);
        }
        // A file opened above is closed here, and a failing fclose counts as a failed write
        // because buffered bytes may go out only then. The shared file_ is left to Finish and the
        // caller.
        if (file != file_ && std::fclose(file) != 0) written = false;
        if (!written) error = "cannot write " + (path.empty() ? std::string("the chart") : Quoted(path));
        return written;
    }

    // The PDF's end is written before the flush, which would otherwise miss it. The flush runs
    // even when the PDF failed, and file_ is null for a folder, whose files Add has already
    // closed.
    bool Finish() {
        bool written = !pdf_ || pdf_->Finish();
        if (file_ != nullptr) written = std::fflush(file_) == 0 && written;
        return written;
    }
    std::size_t Charts() const noexcept { return charts_; }

private:
    const ChartOptions& options_;
    chart::ImageFormat format_;
    std::string directory_;
    // Not owned: the caller opens and closes it. Null when the charts go to a folder.
    std::FILE* file_;
    // Empty unless all charts go into one PDF; Add and Finish test it to choose their path.
    std::optional<chart::PdfDocument> pdf_;
    GrowthCalculator calculator_;
    std::size_t charts_ = 0;
};

std::string Plural(std::uint64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// Settles the options, the output's kind, the header, the columns and the decimal mark before it
// opens a single output file, so that a mistake in any of them leaves an existing file as it was.
// One pass over the records then gathers one child at a time and draws it when the id changes or
// the input ends. Failures that stop the run give kExitUsage; rows with errors let it go on and
// give kExitRowErrors.
int RunChartCommand(int argc, char** argv) {
    ChartOptions options;
    const std::string usageError = ParseChartOptions(argc, argv, options);
    if (!usageError.empty()) return UsageError(usageError);
    if (options.help) {
        std::fputs(ChartHelpText(), stdout);
        return cli::FinishOutput(stdout);
    }

    // What goes where: a folder for -o DIR/ (or an existing folder), else one file or standard output.
    const std::string& outputPath = options.read.outputPath;
    std::string directory;
    // Provisional: a folder changes the default to SVG, and a file's name decides where --format
    // is absent.
    chart::ImageFormat format = options.format.value_or(chart::ImageFormat::Pdf);
    std::error_code ignored;
    // The standard stream test comes first because back() must not be called on an empty path. A
    // folder that exists needs no trailing slash.
    if (!IsStandardStream(outputPath) && (outputPath.back() == '/' || std::filesystem::is_directory(outputPath, ignored))) {
        // Trailing slashes are cut since Add puts its own: "out//" becomes "out". A lone "/"
        // stays, because an empty directory would mean that there is no folder.
        directory = outputPath;
        while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
        if (!options.format) format = chart::ImageFormat::Svg;
        std::filesystem::create_directories(directory, ignored);
        // Asks for the result instead of the error code: a folder that was already there is as
        // good as a new one.
        if (!std::filesystem::is_directory(directory, ignored)) {
            return FileError("cannot make the folder " + Quoted(directory));
        }
    } else if (!IsStandardStream(outputPath) && !options.format) {
        bool known = false;
        format = FormatOfPath(outputPath, known);
        if (!known) return UsageError("the output's name ends in neither .pdf, .svg nor .png: give --format");
    }
    // SVG is text and may go to a terminal; the other two are binary.
    if (IsStandardStream(outputPath) && format != chart::ImageFormat::Svg && cli::IsTerminal(stdout)) {
        return UsageError("will not write a PDF or PNG to the terminal: give -o FILE or a pipe");
    }

    std::FILE* input = stdin;
    const std::string& inputPath = options.read.inputPath;
    if (!IsStandardStream(inputPath)) {
        input = std::fopen(inputPath.c_str(), "rb");
        if (input == nullptr) return FileError(cli::FileErrorMessage("cannot open", inputPath, errno));
    }
    // Closes the input at each return from here on. The scanner is declared later and so destroyed
    // first, while the file is still open.
    struct InputCloser {
        std::FILE* file;
        ~InputCloser() {
            if (file != stdin) std::fclose(file);
        }
    } inputCloser{input};
    const std::string inputName = IsStandardStream(inputPath) ? "standard input" : Quoted(inputPath);

    // The header as score reads it.
    OutputBuffer discarded;
    // The scanner needs an output buffer, but nothing of it is written by this command: it is
    // cleared after the header and at each record.
    CsvScanner scanner(input, discarded);
    CsvHeader csvHeader;
    const std::string headerError = ReadCsvHeader(scanner, discarded, inputName, options.read.delimiter, "chart", csvHeader);
    if (!headerError.empty()) return FileError(headerError);
    const char delimiter = csvHeader.delimiter;
    const std::vector<std::string>& header = csvHeader.names;
    discarded.Clear();

    ColumnMapping mapping;
    const std::string mappingError = MapColumns(header, options.read.columns, mapping);
    if (!mappingError.empty()) return UsageError(mappingError);
    if (!mapping.Has(Input::Sex)) return UsageError("no sex column: every chart is drawn for boys or for girls (--sex)");
    std::string columnError;
    // A column named with --id has to exist, while a search by alias may find none. Then each row
    // has an empty id and the whole file is one child.
    const int idColumn = options.idColumn ? FindColumn(header, "--id", *options.idColumn, columnError)
                                          : FindColumnByAlias(header, kIdAliases, "--id", columnError);
    // Checked before the label is looked up, as both lookups share columnError.
    if (!columnError.empty()) return UsageError(columnError);
    const int labelColumn =
        options.labelColumn ? FindColumn(header, "--label", *options.labelColumn, columnError) : ColumnMapping::kUnmapped;
    if (!columnError.empty()) return UsageError(columnError);
    if (options.child && idColumn == ColumnMapping::kUnmapped) {
        return UsageError("--child needs an id column: none is named id, child_id, patient_id, ... (--id)");
    }
    std::vector<chart::ChartDefinition> charts = chart::ChartsFor(options.choice);
    if (options.chartName) {
        std::vector<chart::ChartDefinition> chosen;
        std::string names;
        for (chart::ChartDefinition& definition : charts) {
            // The name is noted and compared before the definition is moved from. If none matches,
            // names holds the full list for the message.
            names += (names.empty() ? "" : ", ") + definition.fileName;
            if (definition.fileName == *options.chartName) chosen.push_back(std::move(definition));
        }
        if (chosen.empty()) return UsageError("--chart is one of " + names + ", not " + Quoted(*options.chartName));
        charts = std::move(chosen);
    }

    // A mark given in the options wins; 0 means none was given, and it is then detected from the
    // input after the header.
    const char decimalMark =
        options.read.decimalMark != 0 ? options.read.decimalMark : DetectDecimalMark(scanner.Peek(), delimiter);
    // A value such as 12,5 would be split into two fields.
    if (delimiter == ',' && decimalMark == ',') {
        return UsageError("a comma-separated file cannot have a decimal comma: give --delimiter too");
    }
    ReadSettings settings;
    settings.marks = DecimalMarks{decimalMark, delimiter != ',' && options.read.decimalMark == 0};
    settings.missing = options.read.missingCodes;
    settings.dateFormat = options.read.dateFormat;
    settings.positions = options.read.positionCodes;
    const RowReader reader(mapping, header.size(), std::move(settings));

    // The reader's fields, and the id, label and date of birth as text.
    std::vector<int> slots = reader.SlotOfColumn();
    std::size_t slotCount = reader.SlotCount();
    // Gives a column the slot the reader already has for it, or the next free one. With 5 reader
    // slots, an id column the reader does not take gets slot 5 and the count becomes 6; a label in
    // that same column shares slot 5. An unmapped column gives -1.
    auto slotOf = [&](int column) {
        if (column == ColumnMapping::kUnmapped) return -1;
        int& slot = slots[static_cast<std::size_t>(column)];
        if (slot < 0) slot = static_cast<int>(slotCount++);
        return slot;
    };
    const int idSlot = slotOf(idColumn);
    const int labelSlot = slotOf(labelColumn);
    const int birthSlot = slotOf(mapping.Column(Input::Birth));
    // Has to follow the slotOf calls above, which still add to slots and slotCount.
    scanner.CaptureColumns(slots, slotCount);
    scanner.LimitRecordBytes(0);
    // Slot -1 gives an empty text, so callers need no test for a column that is not there.
    auto fieldText = [&](int slot) {
        return slot < 0 ? std::string() : std::string(TrimSpaces(scanner.Captured(static_cast<std::size_t>(slot)).text));
    };

    std::FILE* outputFile = stdout;
    if (directory.empty() && !IsStandardStream(outputPath)) {
        // Must come before the fopen below: "wb" empties the file, and the input would be lost
        // before its rows were read.
        if (cli::IsSameFile(input, outputPath)) return FileError("will not write the output onto the input");
        outputFile = std::fopen(outputPath.c_str(), "wb");
        if (outputFile == nullptr) return FileError(cli::FileErrorMessage("cannot write", outputPath, errno));
    }
    ChartOutput output(options, format, directory, directory.empty() ? outputFile : nullptr);

    const GrowthCalculator calculator;
    std::uint64_t rowsWithErrors = 0;
    std::uint64_t records = 0;
    std::uint64_t children = 0;
    std::set<std::string> seen;  // ids already drawn, to tell of a child whose rows are apart
    chart::Child child;
    bool haveChild = false;
    std::uint64_t childLine = 0;
    // Set by a failed Add inside drawChild. Once it holds a message, reading and drawing stop, and
    // it is reported after the output is finished.
    std::string stopError;

    // Draws the child gathered so far and does nothing when there is none or an earlier chart
    // failed. Clearing haveChild first keeps a second call from drawing the same child again.
    auto drawChild = [&]() {
        if (!haveChild || !stopError.empty()) return;
        haveChild = false;
        // Counts children without a chart too, so that 0 at the end means that no row belonged to
        // the child asked for.
        ++children;
        const std::vector<const chart::ChartDefinition*> drawn = chart::ChartsOfChild(charts, child);
        if (drawn.empty()) {
            Note(childLine, "child " + (child.id.empty() ? std::string("of the file") : Quoted(child.id)) +
                                ": no measurement that a chart takes, no pages");
            return;
        }
        for (const chart::ChartDefinition* definition : drawn) {
            if (!output.Add(*definition, child, stopError)) return;
        }
    };

    CsvRecordEnd end;
    ScoreRow row;
    ScoreCounts counts;
    std::vector<FieldError> errors;
    while (stopError.empty() && scanner.Next(end)) {
        discarded.Clear();
        // An empty line is skipped without being counted; a record of several fields goes on to
        // the checks below.
        if (end.blank && end.fieldCount == 1) continue;
        ++records;
        if (end.unclosedQuote) {
            Note(end.startLine, "a quoted field opens on line " + std::to_string(end.quoteOpenLine) +
                                    " and is still open at the end of the input: is a quote left open?");
            ++rowsWithErrors;
            // The open field has swallowed the rest of the input, so there is no next record. The
            // child gathered before it is still drawn after the loop.
            break;
        }
        if (end.fieldCount != header.size()) {
            Note(end.startLine, std::to_string(end.fieldCount) + " fields where the header has " +
                                    std::to_string(header.size()) + ": the row is left out");
            ++rowsWithErrors;
            // With a field missing or added, values could stand under the wrong column.
            continue;
        }
        const std::string id = fieldText(idSlot);
        // Comes before the row is read, so bad values of other children are neither noted nor
        // counted. Wrong field counts above are reported for any row, whoever it belongs to.
        if (options.child && id != *options.child) continue;
        errors.clear();
        const bool readable = reader.Read(scanner, end.startLine, row, errors, counts);
        for (const FieldError& error : errors) {
            Note(end.startLine, "column " + ColumnLabel(header, static_cast<std::size_t>(error.column)) + ": " +
                                    error.problem + ": " + error.value);
        }
        // The row is counted but not dropped: the quantities it does have are still used below.
        if (!readable) ++rowsWithErrors;
        // A change of id ends a child. Rows A, A, B, A give three children: B draws the first A,
        // the last A draws B, and its id is then found in seen and noted.
        if (!haveChild || id != child.id) {
            drawChild();
            if (!stopError.empty()) break;
            if (!id.empty() && !seen.insert(id).second) {
                Note(end.startLine, "the rows of child " + Quoted(id) +
                                        " are not together: these are drawn as a child of their own");
            }
            child = chart::Child{};
            child.id = id;
            haveChild = true;
            childLine = end.startLine;
        }
        // Tested after the child was begun, so a child whose rows all lack a sex is still reported
        // by drawChild.
        if (!row.Has(Quantity::Sex)) {
            Note(end.startLine, "no sex: the row is left out of the charts");
            continue;
        }
        // The first row kept sets the sex, and later rows must agree, as one chart is drawn for
        // one sex.
        if (child.visits.empty()) {
            child.isMale = row.isMale;
        } else if (IsTrue(child.isMale) != IsTrue(row.isMale)) {
            Note(end.startLine, "the sex differs from the child's earlier rows: the row is left out");
            ++rowsWithErrors;
            continue;
        }
        // The first text that is not empty wins: rows with "", "Ward 3", "Ward 4" give "Ward 3".
        if (child.label.empty()) child.label = fieldText(labelSlot);
        if (child.birthDate.empty()) child.birthDate = fieldText(birthSlot);
        chart::Visit visit;
        visit.line = end.startLine;
        // An absent quantity leaves the field's NaN, the mark for no measurement.
        auto take = [&](Quantity quantity, double& into) {
            if (row.Has(quantity)) into = row.Value(quantity);
        };
        take(Quantity::Age, visit.ageMonths);
        // With a gestational age the dot stands at the age the file gives, the cross at the corrected age.
        if (row.Has(Quantity::ChronologicalAge)) {
            visit.ageMonths = row.Value(Quantity::ChronologicalAge);
            const double corrected = row.Value(Quantity::CorrectedAge);
            // Equal ages leave the corrected one NaN: 10 and 8 months keep both, 30 and 30 just
            // the first.
            if (corrected != visit.ageMonths) visit.correctedAgeMonths = corrected;
        }
        take(Quantity::Length, visit.lengthCm);
        take(Quantity::Stature, visit.statureCm);
        take(Quantity::Weight, visit.weightKg);
        take(Quantity::Head, visit.headCm);
        take(Quantity::Bmi, visit.bmi);
        // As score: a BMI from the height and weight where the file has no BMI column.
        if (!mapping.Has(Input::Bmi) && row.Has(Quantity::Height) && row.Has(Quantity::Weight)) {
            const double bmi = calculator.BmiCompute(row.Value(Quantity::Height), row.Value(Quantity::Weight));
            // The comparison is false for 0 and for NaN, so a BMI that could not be computed stays
            // missing.
            if (bmi > 0) visit.bmi = bmi;
        }
        child.visits.push_back(visit);
    }
    // The last child has no following row to set off its drawing.
    drawChild();
    const bool readFailed = scanner.ReadFailed();
    // Finish comes first because it still writes to outputFile. Having finished, the PDF writes
    // nothing more when output is destroyed after the fclose. For a folder outputFile is still
    // stdout, so nothing is closed here.
    const bool written = output.Finish() && (outputFile == stdout || std::fclose(outputFile) == 0);
    // Reported ahead of the other failures because it names the chart or file that stopped the
    // run.
    if (!stopError.empty()) return FileError(stopError);
    // One summary with the first line stands for all such rows.
    if (counts.implausibleRows != 0) {
        std::fprintf(stderr,
                     "somatrix chart: %s a value no person has (0 or below; height or length over 250 cm, weight "
                     "over 300 kg, and the like; an age below 0 or over 130 years), first on line %llu: those values "
                     "were taken as missing\n",
                     Plural(counts.implausibleRows, "row holds", "rows hold").c_str(),
                     static_cast<unsigned long long>(counts.firstImplausibleLine));
    }
    // The charts of the rows read before the failure are already written, but the run still counts
    // as failed.
    if (readFailed) return FileError("cannot read " + inputName + " to its end");
    if (!written) return FileError("cannot write " + (IsStandardStream(outputPath) ? std::string("standard output")
                                                                                    : Quoted(outputPath)));
    if (options.child && children == 0) {
        // Nothing of the child's to show: no empty file is left behind.
        if (outputFile != stdout) std::remove(outputPath.c_str());
        return FileError("no rows of child " + Quoted(*options.child) + " in " + inputName);
    }
    // Said only when no row had errors, since those have had their own notes.
    if (output.Charts() == 0 && records > 0 && rowsWithErrors == 0) {
        std::fprintf(stderr, "somatrix chart: no chart drawn: no row has a measurement at an age a chart takes\n");
    }
    return rowsWithErrors == 0 ? kExitOk : kExitRowErrors;
}

}  // namespace somatrix
