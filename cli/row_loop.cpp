// row_loop.cpp - the records after the header: fields read, scores computed, cells written after each record.
#include "row_loop.h"

#include "column_mapping.h"
#include "quoted_text.h"

namespace somatrix {
namespace {

struct RowLoop {
    const RowSetup& setup;
    CsvScanner& scanner;
    OutputBuffer& output;
    OutputBuffer& recordBuffer;  // with --replace, each record before its cells go in
    RowMessageSink& messages;
    ProgressLine* progress;
    ScoreCounts& counts;

    void ReportField(std::uint64_t line, const FieldError& error) {
        messages.Report(line, "column " + ColumnLabel(setup.header, static_cast<std::size_t>(error.column)) +
                                  ": " + error.problem + ": " + error.value);
    }

    // With --replace the record was written to recordBuffer: copied out with the new cells in place.
    void WriteRecordInPlace(const RowResults& results) {
        if (!setup.replacement.Any()) return;
        const std::string_view record = recordBuffer.Held();
        std::size_t copied = 0;
        char cell[kMaxCellText];
        for (const ReplacedField& field : scanner.Replaced()) {
            output.Write(record.substr(copied, field.outputOffset - copied));
            copied = field.outputOffset;
            const int score = setup.replacement.scoreOfColumn[field.column];
            output.Write(cell, setup.scorer.FormatCell(results, static_cast<std::size_t>(score), cell));
        }
        output.Write(record.substr(copied));
        recordBuffer.Clear();
    }

    void Run() {
        const std::size_t headerColumns = setup.header.size();
        CsvRecordEnd end;
        ScoreRow row;
        RowResults results;
        std::vector<FieldError> errors;
        while (!output.Failed() && scanner.Next(end)) {
            results.filled = 0;
            if (end.blank && end.fieldCount == 1) {
                WriteRecordInPlace(results);
                WriteTerminator(output, end.terminator);
                continue;
            }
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
                WriteRecordInPlace(results);
                break;
            }
            const bool longQuote = end.quoteOpenLine != 0;
            if (longQuote) {
                messages.Report(end.startLine,
                                "a quoted field runs from line " + std::to_string(end.quoteOpenLine) + " to line " +
                                    std::to_string(end.quoteCloseLine) + " (" +
                                    std::to_string(end.quoteCloseLine - end.quoteOpenLine + 1) +
                                    " lines): is a quote left open? Those lines are one record here");
                if (counts.longQuotedRows == 0) {
                    counts.firstLongQuoteOpen = end.quoteOpenLine;
                    counts.firstLongQuoteClose = end.quoteCloseLine;
                }
                ++counts.longQuotedRows;
            }
            errors.clear();
            const bool unreadable = !setup.reader.Read(scanner, end.startLine, row, errors, counts);
            const bool malformed = end.fieldCount != headerColumns;
            if (malformed) {
                messages.Report(end.startLine, std::to_string(end.fieldCount) + " fields where the header has " +
                                                   std::to_string(headerColumns) + ": no scores for this row");
            }
            for (const FieldError& error : errors) ReportField(end.startLine, error);
            if (!malformed) setup.scorer.Score(row, results, counts);
            WriteRecordInPlace(results);
            for (std::size_t c = end.fieldCount; c < headerColumns; ++c) output.Put(setup.delimiter);
            setup.scorer.WriteCells(results, output, setup.replacement.scoresInPlace);
            WriteTerminator(output, end.terminator);
            if (longQuote || unreadable || malformed) ++counts.rowsWithErrors;
            if (unreadable) ++counts.unreadableRows;
            if (malformed) ++counts.malformedRows;
        }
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
    return "#" + std::to_string(column + 1) + " " + Quoted(HeaderDisplayName(header[column]));
}

void PrepareScanner(const RowSetup& setup, CsvScanner& scanner) {
    scanner.SetDelimiter(setup.delimiter);
    scanner.CaptureColumns(setup.reader.SlotOfColumn(), setup.reader.SlotCount());
    scanner.LimitRecordBytes(0);
    if (setup.replacement.Any()) scanner.ReplaceColumns(setup.replacement.replaced);
}

void ScoreRecords(const RowSetup& setup, CsvScanner& scanner, OutputBuffer& output, RowMessageSink& messages,
                  ProgressLine* progress, ScoreCounts& counts) {
    OutputBuffer recordBuffer;
    if (setup.replacement.Any()) scanner.SetOutput(recordBuffer);
    RowLoop{setup, scanner, output, recordBuffer, messages, progress, counts}.Run();
    scanner.SetOutput(output);
}

}  // namespace somatrix
