// row_loop.h - scoring the records of a file, or of a part of one, row by row: the loop that a serial run
// and every thread of a parallel run go through, so that both write the same bytes and messages.
#pragma once

#include "csv_scanner.h"
#include "output_buffer.h"
#include "prevalence_sums.h"
#include "progress_line.h"
#include "row_reader.h"
#include "row_scorer.h"
#include "score_counts.h"
#include "score_sink.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace somatrix {

// Messages about rows: the first hundred are shown, then one line saying that further ones are not.
inline constexpr std::uint64_t kMaxRowMessages = 100;

// "#3 'age'": a header column as messages name it.
std::string ColumnLabel(const std::vector<std::string>& header, std::size_t column);

// Which scores go in place of columns the file already has (re-scoring with --replace), and which columns
// are not written (--keep, --drop). A record's fields of both are cut out as it is read.
struct Replacement {
    std::vector<bool> replaced;      // by header column: a score goes in its place, or it is dropped
    std::vector<int> scoreOfColumn;  // by header column: the scorer's column, or -1
    std::uint64_t scoresInPlace = 0; // bit i: the scorer's column i is written in place
    std::vector<bool> dropped;       // by header column, or empty: none is
    std::size_t firstKept = 0;       // the first column not dropped
    bool Any() const noexcept { return scoresInPlace != 0; }
    bool AnyDropped() const noexcept { return !dropped.empty(); }
    bool Dropped(std::size_t column) const noexcept { return column < dropped.size() && dropped[column]; }
    // The delimiters that stand for the fields a record of fieldCount fields lacks, of the columns written.
    std::size_t Padding(std::size_t fieldCount, std::size_t headerColumns) const noexcept {
        if (fieldCount >= headerColumns) return 0;
        if (!AnyDropped()) return headerColumns - fieldCount;
        std::size_t missingKept = 0;
        for (std::size_t c = fieldCount; c < headerColumns; ++c) missingKept += dropped[c] ? 0 : 1;
        // Before the first field written there is no delimiter.
        return firstKept < fieldCount || missingKept == 0 ? missingKept : missingKept - 1;
    }
};

// Where the messages about rows go, in the order of the rows.
class RowMessageSink {
public:
    virtual void Report(std::uint64_t line, const std::string& message) = 0;

protected:
    ~RowMessageSink() = default;
};

// What is the same for every record of a run.
struct RowSetup {
    const std::vector<std::string>& header;
    const RowReader& reader;
    const RowScorer& scorer;
    const Replacement& replacement;
    char delimiter;
    // With a prevalence table: what its sums read, and the scanner's slots for the reader and it.
    const PrevalencePlan* prevalence = nullptr;
    const std::vector<int>* slotOfColumn = nullptr;
    std::size_t slotCount = 0;
    // Where given, each record's scores go there and nothing is written to the output.
    ScoreSink* sink = nullptr;
};

// The line end a record had.
void WriteTerminator(OutputBuffer& output, RecordTerminator terminator);

// Sets the scanner, positioned after the header, to read records for the scores.
void PrepareScanner(const RowSetup& setup, CsvScanner& scanner);

// Scores the records the scanner reads, up to the end of its input, writing each with its cells to output
// (the scanner writes there too), or handing its scores to setup.sink as record firstRecord, the next one,
// and so on. Stops early if output fails. progress may be null. With a prevalence table each scored row is
// added to sums.
void ScoreRecords(const RowSetup& setup, CsvScanner& scanner, OutputBuffer& output, RowMessageSink& messages,
                  ProgressLine* progress, ScoreCounts& counts, PrevalenceSums* sums = nullptr,
                  std::uint64_t firstRecord = 0);

}  // namespace somatrix
