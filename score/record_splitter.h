// record_splitter.h - where delimited text can be cut between records, read by the scanner's rules: a line
// break inside quotes belongs to its field, a quote opens a quoted field only at the start of a field (elsewhere
// it is text), and a record ends at LF, CRLF or a CR alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace somatrix {

class RecordSplitter {
public:
    static constexpr std::size_t kNoEnd = static_cast<std::size_t>(-1);

    explicit RecordSplitter(char delimiter) noexcept : delimiter_(delimiter) {}

    // Reads bytes from offset from, where the previous call stopped (bytes may have grown since, and the
    // first call starts at a record's start), to the end of the record: returns the offset after its line
    // end. kNoEnd when the bytes run out first; a CR as the last byte is such a case, as only the next byte
    // tells whether it ends the line alone.
    std::size_t NextRecordEnd(std::string_view bytes, std::size_t from) noexcept;

    // Physical lines of the records whose end has been returned, since construction.
    std::uint64_t LinesOfEndedRecords() const noexcept { return endedLines_; }

private:
    enum class State : unsigned char { FieldStart, Unquoted, Quoted, QuoteInQuoted };

    static std::size_t PlainLineEnd(const char* data, std::size_t pos, std::size_t size) noexcept;
    std::size_t EndRecord(std::size_t after) noexcept {
        endedLines_ += recordLines_ + 1;
        recordLines_ = 0;
        state_ = State::FieldStart;
        return after;
    }

    char delimiter_;
    State state_ = State::FieldStart;
    bool pendingCr_ = false;  // the record ended at a CR: an LF after it is part of the line end
    bool quotedCr_ = false;   // a CR inside quotes: a line break unless an LF follows
    std::uint64_t recordLines_ = 0;  // line breaks inside the quotes of the record being read
    std::uint64_t endedLines_ = 0;
};

}  // namespace somatrix
