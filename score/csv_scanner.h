// csv_scanner.h - streaming RFC 4180 reader that copies every record's bytes through unchanged and keeps
// the text of the few fields it is asked for. The delimiter may be ',', ';' or a tab; lines may end in
// LF, CRLF or CR alone.
#pragma once

#include "output_buffer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace somatrix {

enum class RecordTerminator { None, Lf, CrLf, Cr };

// A quoted field may hold line breaks; one that holds more than this is reported, as it is most
// likely a stray quote that took the records after it into one field.
inline constexpr std::uint64_t kMaxQuotedLineBreaks = 5;

// How one record ended, as the scanner saw it.
struct CsvRecordEnd {
    RecordTerminator terminator = RecordTerminator::None;
    std::size_t fieldCount = 0;
    std::uint64_t startLine = 0;  // physical line on which the record starts, from 1
    std::uint64_t endLine = 0;    // physical line on which it ends
    bool blank = false;           // nothing before the terminator
    bool unclosedQuote = false;   // the input ended inside a quoted field, opened on quoteOpenLine
    bool tooLong = false;         // the record passed the byte limit; it was cut there
    // A quoted field over more than kMaxQuotedLineBreaks line breaks: where it opened and closed.
    std::uint64_t quoteOpenLine = 0;
    std::uint64_t quoteCloseLine = 0;
};

// Where a replaced column's field was in the record's output, and which column it is.
struct ReplacedField {
    std::size_t column;
    std::size_t outputOffset;  // bytes of the record written before it
};

// The unquoted text of one field, valid until the next record is read. Text beyond kMaxCapturedBytes
// is dropped and marked: such a field can never be a number, a code, a date or a header name that
// anything asks for.
struct CapturedField {
    static constexpr std::size_t kMaxCapturedBytes = 256;
    std::string_view text;
    bool truncated = false;
    std::string unquoted;  // what text shows when the field had to be unquoted or spans two blocks
};

class CsvScanner {
public:
    static constexpr std::size_t kReadBlockBytes = 1 << 16;

    CsvScanner(std::FILE* input, OutputBuffer& output);
    // A part of an input cut at the start of a record, whose first line is firstLine: the bytes given (kept
    // by the caller while the scanner reads them), then what the file holds, if one is given.
    CsvScanner(std::string_view firstBytes, std::FILE* rest, std::uint64_t firstLine, OutputBuffer& output);

    // The field delimiter: ',' unless set.
    void SetDelimiter(char delimiter) noexcept;
    // Where the bytes of the records go from now on.
    void SetOutput(OutputBuffer& output) noexcept { output_ = &output; }

    // The first bytes of what is still to be read, up to a read block, without reading them.
    std::string_view Peek();
    // Copies the first count bytes that Peek shows to the output as they are, outside any record: a
    // byte-order mark before the header.
    void PassThrough(std::size_t count);

    // Which columns to keep: slotOfColumn[c] is the slot that receives column c, or -1. With captureAll,
    // column c goes to slot c for every column (used for the header).
    void CaptureColumns(std::vector<int> slotOfColumn, std::size_t slotCount);
    void CaptureAllColumns();

    // Columns whose fields are not copied to the output: Replaced() tells where each one was, so that
    // a new value can go there. replaced[c] for header column c.
    void ReplaceColumns(std::vector<bool> replaced);
    const std::vector<ReplacedField>& Replaced() const noexcept { return replacedAt_; }

    // Stops a record after this many bytes (0: no limit); only the header needs one.
    void LimitRecordBytes(std::size_t limit) noexcept { recordByteLimit_ = limit; }

    // Reads the next record, copying its bytes (not its terminator) to the output. False at the end of
    // the input, with nothing read.
    bool Next(CsvRecordEnd& end);

    // The captured text of a slot in the record just read; empty for a column the record did not have.
    const CapturedField& Captured(std::size_t slot) const { return captured_[slot]; }
    std::size_t CapturedCount() const noexcept { return captured_.size(); }

    bool ReadFailed() const noexcept { return readFailed_; }
    // Whether the scanner stands inside a quoted field: where a record cut at its byte limit was cut.
    bool InQuotes() const noexcept { return state_ == State::Quoted; }

    // Physical lines read so far, a last one without a line end counted.
    std::uint64_t Lines() const noexcept { return line_ - 1 + (unterminatedTail_ ? 1 : 0); }
    // The line the next record starts on.
    std::uint64_t NextLine() const noexcept { return line_; }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };

    bool Refill();
    bool NextPlainRecord(CsvRecordEnd& end);
    void KeepColumn(std::size_t column, const char* begin, const char* end);
    void ForgetCaptured();
    void FlushSpan();
    void BeginField();
    void EndField();
    void NoteQuoteClosed(CsvRecordEnd& end) const noexcept;
    void Keep(char byte) { KeepRange(&byte, 1); }
    void KeepRange(const char* bytes, std::size_t count) {
        if (field_ == nullptr) return;
        const std::size_t room = CapturedField::kMaxCapturedBytes - field_->unquoted.size();
        if (count > room) {
            field_->truncated = true;
            count = room;
        }
        field_->unquoted.append(bytes, count);
    }
    // The end of the run of plain bytes that starts at pos_: bytes up to the next one that ends
    // a field or a record, or opens or closes a quote.
    std::size_t PlainRunEnd(bool quoted) const noexcept;

    std::FILE* input_;
    OutputBuffer* output_;
    char delimiter_ = ',';
    std::array<bool, 256> marksField_{};  // the bytes that end a field or a record or start a quote
    std::vector<char> block_;          // what is read from the file
    std::string_view firstBytes_;      // the bytes given, until they are read
    const char* data_ = "";            // the bytes being read: the block or the bytes given
    std::size_t pos_ = 0;
    std::size_t limit_ = 0;
    std::size_t spanStart_ = 0;
    bool atEnd_ = false;
    bool readFailed_ = false;

    std::uint64_t line_ = 1;
    std::size_t recordBytes_ = 0;
    std::size_t recordByteLimit_ = 0;
    State state_ = State::FieldStart;
    bool pendingCr_ = false;   // a CR ended the record; an LF after it belongs to the same line end
    bool quotedCr_ = false;    // a CR inside quotes: a line break unless an LF follows
    bool unterminatedTail_ = false;
    std::uint64_t quoteOpenLine_ = 0;
    std::size_t fieldIndex_ = 0;
    CapturedField* field_ = nullptr;

    bool captureAll_ = false;
    std::vector<int> slotOfColumn_;
    std::vector<CapturedField> captured_;

    std::vector<bool> replaced_;
    bool replacing_ = false;
    bool skipping_ = false;  // inside a replaced field: its bytes are not written
    std::vector<ReplacedField> replacedAt_;
};

}  // namespace somatrix
