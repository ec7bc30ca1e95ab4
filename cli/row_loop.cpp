// row_loop.cpp - the records after the header: fields read, scores computed, cells written after each record.
#include "row_loop.h"

#include "column_mapping.h"
#include "quoted_text.h"

namespace somatrix {
namespace {

// What the buffer of a batch's records starts with; it grows to the longest batch.
constexpr std::size_t kBatchStartBytes = 4096;

// Records are held in a batch, their bytes in batchBytes, until kBatchRows of them can be scored together;
// then each is written with its cells, in order.
struct RowLoop {
    // A record of the batch: where its bytes end, and what follows them.
    struct HeldRecord {
        std::size_t bytesEnd;
        std::size_t replacedEnd;  // its fields in replaced end here
        std::size_t padding;      // delimiters for the fields it lacks
        std::size_t fieldCount;
        int scoreIndex;           // its row among the scored ones, or -1
        bool cells;               // the score cells follow (not after a blank line or an open quote)
        RecordTerminator terminator;
    };

    RowLoop(const RowSetup& setup_, CsvScanner& scanner_, OutputBuffer& output_, RowMessageSink& messages_,
            ProgressLine* progress_, ScoreCounts& counts_, PrevalenceSums* sums_, std::uint64_t firstRecord)
        : setup(setup_), scanner(scanner_), output(output_), messages(messages_), progress(progress_),
          counts(counts_), sums(sums_), nextRecord(firstRecord) {}

    const RowSetup& setup;
    CsvScanner& scanner;
    OutputBuffer& output;
    RowMessageSink& messages;
    ProgressLine* progress;
    ScoreCounts& counts;
    PrevalenceSums* sums;
    std::uint64_t nextRecord;  // the index of the first held record, for the sink

    OutputBuffer batchBytes{kBatchStartBytes};  // what the scanner wrote of the held records
    std::vector<ReplacedField> replaced;  // with --replace, where each held record's replaced fields were
    std::vector<HeldRecord> held;
    ScoreRow rows[kBatchRows];
    RowResults results[kBatchRows];
    SampleRow samples[kBatchRows];  // with a prevalence table, each scored row's place in the sample
    std::size_t scoredRows = 0;

    void ReportField(std::uint64_t line, const FieldError& error) {
        messages.Report(line, "column " + ColumnLabel(setup.header, static_cast<std::size_t>(error.column)) +
                                  ": " + error.problem + ": " + error.value);
    }

    void Hold(std::size_t padding, std::size_t fieldCount, int scoreIndex, bool cells, RecordTerminator terminator) {
        if (setup.replacement.Any() || setup.replacement.AnyDropped()) {
            replaced.insert(replaced.end(), scanner.Replaced().begin(), scanner.Replaced().end());
        }
        held.push_back({batchBytes.HeldBytes(), replaced.size(), padding, fieldCount, scoreIndex, cells, terminator});
    }

    // Scores the held rows, and writes every held record with its cells or hands their scores to the sink.
    void WriteHeld() {
        setup.scorer.ScoreBatch(std::span<ScoreRow>(rows, scoredRows), std::span<RowResults>(results, scoredRows),
                                counts);
        if (sums != nullptr) {
            for (std::size_t r = 0; r < scoredRows; ++r) sums->Add(rows[r], results[r], RowHasOedema(rows[r]), samples[r]);
        }
        RowResults noScores;
        noScores.filled = 0;
        if (setup.sink != nullptr) {
            for (const HeldRecord& record : held) {
                setup.sink->Take(nextRecord++, record.scoreIndex < 0 ? noScores : results[record.scoreIndex]);
            }
        } else {
            WriteRecords(noScores);
        }
        held.clear();
        replaced.clear();
        batchBytes.Clear();
        scoredRows = 0;
    }

    // Writes every held record with its cells.
    void WriteRecords(const RowResults& noScores) {
        const std::string_view bytes = batchBytes.Held();
        std::size_t copied = 0;
        std::size_t replacedAt = 0;
        char cell[kMaxCellText];
        for (const HeldRecord& record : held) {
            const RowResults& cells = record.scoreIndex < 0 ? noScores : results[record.scoreIndex];
            // With --replace the new cells go where the replaced fields were.
            for (; replacedAt < record.replacedEnd; ++replacedAt) {
                const ReplacedField& field = replaced[replacedAt];
                if (setup.replacement.Dropped(field.column)) {
                    // A dropped field goes with the delimiter before it, or after it where no field
                    // written comes before.
                    const bool fieldBefore = setup.replacement.firstKept < field.column;
                    const bool fieldAfter = field.column + 1 < record.fieldCount;
                    const std::size_t end = fieldBefore ? field.outputOffset - 1 : field.outputOffset;
                    output.Write(bytes.substr(copied, end - copied));
                    copied = field.outputOffset + (!fieldBefore && fieldAfter ? 1 : 0);
                    continue;
                }
                output.Write(bytes.substr(copied, field.outputOffset - copied));
                copied = field.outputOffset;
                const int score = setup.replacement.scoreOfColumn[field.column];
                output.Write(cell, setup.scorer.FormatCell(cells, static_cast<std::size_t>(score), cell));
            }
            output.Write(bytes.substr(copied, record.bytesEnd - copied));
            copied = record.bytesEnd;
            for (std::size_t c = 0; c < record.padding; ++c) output.Put(setup.delimiter);
            if (record.cells) setup.scorer.WriteCells(cells, output, setup.replacement.scoresInPlace);
            WriteTerminator(output, record.terminator);
        }
    }

    void Run() {
        const std::size_t headerColumns = setup.header.size();
        CsvRecordEnd end;
        std::vector<FieldError> errors;
        held.reserve(kBatchRows);
        scanner.SetOutput(batchBytes);
        while (!output.Failed() && scanner.Next(end)) {
            if (end.blank && end.fieldCount == 1) {
                Hold(0, 0, -1, false, end.terminator);
            } else if (Row(end, headerColumns, errors)) {
                break;
            }
            if (held.size() == kBatchRows) WriteHeld();
        }
        WriteHeld();
        // A part's sums are merged on the writing thread: what is made of their cells is made here, on the
        // part's own.
        if (sums != nullptr) sums->SettleGroups();
    }

    // Reads one record that is not blank; true when nothing can follow it.
    bool Row(const CsvRecordEnd& end, std::size_t headerColumns, std::vector<FieldError>& errors) {
        ++counts.rows;
        if (progress != nullptr) progress->Tick(counts.rows);
        if (end.unclosedQuote) {
            // Cells after an open quote would become part of its field: the record stays as it came.
            messages.Report(end.startLine, "a quoted field opens on line " + std::to_string(end.quoteOpenLine) +
                                               " and is still open at the end of the input (line " +
                                               std::to_string(end.endLine) + "): is a quote left open? " +
                                               "The record is kept as it is, without scores");
            ++counts.rowsWithErrors;
            counts.unclosedQuoteLine = end.quoteOpenLine;
            Hold(0, end.fieldCount, -1, false, RecordTerminator::None);
            return true;
        }
        const bool longQuote = end.quoteOpenLine != 0;
        if (longQuote) {
            messages.Report(end.startLine, "a quoted field runs from line " + std::to_string(end.quoteOpenLine) +
                                               " to line " + std::to_string(end.quoteCloseLine) + " (" +
                                               std::to_string(end.quoteCloseLine - end.quoteOpenLine + 1) +
                                               " lines): is a quote left open? Those lines are one record here");
            if (counts.longQuotedRows == 0) {
                counts.firstLongQuoteOpen = end.quoteOpenLine;
                counts.firstLongQuoteClose = end.quoteCloseLine;
            }
            ++counts.longQuotedRows;
        }
        errors.clear();
        ScoreRow& row = rows[scoredRows];
        const bool unreadable = !setup.reader.Read(scanner, end.startLine, row, errors, counts);
        const bool malformed = end.fieldCount != headerColumns;
        if (malformed) {
            messages.Report(end.startLine, std::to_string(end.fieldCount) + " fields where the header has " +
                                               std::to_string(headerColumns) + ": no scores for this row");
        }
        for (const FieldError& error : errors) ReportField(end.startLine, error);
        if (sums != nullptr && !malformed) sums->ReadSample(scanner, end.startLine, samples[scoredRows]);
        const std::size_t padding = setup.replacement.Padding(end.fieldCount, headerColumns);
        Hold(padding, end.fieldCount, malformed ? -1 : static_cast<int>(scoredRows++), true, end.terminator);
        if (longQuote || unreadable || malformed) ++counts.rowsWithErrors;
        if (unreadable) ++counts.unreadableRows;
        if (malformed) ++counts.malformedRows;
        return false;
    }
};

}  // namespace

void WriteTerminator(OutputBuffer& output, RecordTerminator terminator) {
    switch (terminator) {
    case RecordTerminator::Lf:
        output.Put('\n');
        break;
    case RecordTerminator::CrLf:
        output.Write("\r\n");
        break;
    case RecordTerminator::Cr:
        output.Put('\r');
        break;
    case RecordTerminator::None:
        break;
    }
}

std::string ColumnLabel(const std::vector<std::string>& header, std::size_t column) {
    // Built in steps: GCC 12 warns of an overlap that cannot happen in "#" + std::to_string(...).
    std::string label = "#";
    label += std::to_string(column + 1);
    label += ' ';
    label += Quoted(HeaderDisplayName(header[column]));
    return label;
}

void PrepareScanner(const RowSetup& setup, CsvScanner& scanner) {
    scanner.SetDelimiter(setup.delimiter);
    if (setup.slotOfColumn != nullptr) {
        scanner.CaptureColumns(*setup.slotOfColumn, setup.slotCount);
    } else {
        scanner.CaptureColumns(setup.reader.SlotOfColumn(), setup.reader.SlotCount());
    }
    scanner.LimitRecordBytes(0);
    if (setup.replacement.Any() || setup.replacement.AnyDropped()) scanner.ReplaceColumns(setup.replacement.replaced);
}

void ScoreRecords(const RowSetup& setup, CsvScanner& scanner, OutputBuffer& output, RowMessageSink& messages,
                  ProgressLine* progress, ScoreCounts& counts, PrevalenceSums* sums, std::uint64_t firstRecord) {
    RowLoop(setup, scanner, output, messages, progress, counts, sums, firstRecord).Run();
    scanner.SetOutput(output);
}

}  // namespace somatrix
