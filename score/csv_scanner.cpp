// csv_scanner.cpp - streaming RFC 4180 reader: bytes pass straight through, mapped fields are kept.
#include "csv_scanner.h"

#include <array>
#include <utility>

namespace somatrix {
namespace {

// The bytes that end a field or a record or start a quote; one look-up a byte in the quick pass.
constexpr std::array<bool, 256> kMarksField = [] {
    std::array<bool, 256> marks{};
    marks[static_cast<unsigned char>(',')] = true;
    marks[static_cast<unsigned char>('"')] = true;
    marks[static_cast<unsigned char>('\n')] = true;
    marks[static_cast<unsigned char>('\r')] = true;
    return marks;
}();

}  // namespace

CsvScanner::CsvScanner(std::FILE* input, OutputBuffer& output)
    : input_(input), output_(output), block_(kReadBlockBytes) {}

void CsvScanner::CaptureColumns(std::vector<int> slotOfColumn, std::size_t slotCount) {
    captureAll_ = false;
    slotOfColumn_ = std::move(slotOfColumn);
    captured_.assign(slotCount, CapturedField{});
    for (CapturedField& field : captured_) field.unquoted.reserve(CapturedField::kMaxCapturedBytes);
}

void CsvScanner::CaptureAllColumns() {
    captureAll_ = true;
    slotOfColumn_.clear();
    captured_.clear();
}

bool CsvScanner::Refill() {
    if (atEnd_) return false;
    const std::size_t count = std::fread(block_.data(), 1, block_.size(), input_);
    if (count == 0) {
        atEnd_ = true;
        if (std::ferror(input_)) readFailed_ = true;
        return false;
    }
    pos_ = 0;
    limit_ = count;
    spanStart_ = 0;
    return true;
}

void CsvScanner::FlushSpan() {
    output_.Write(block_.data() + spanStart_, pos_ - spanStart_);
    recordBytes_ += pos_ - spanStart_;
    spanStart_ = pos_;
}

void CsvScanner::BeginField() {
    if (captureAll_) {
        captured_.emplace_back();
        field_ = &captured_.back();
    } else if (fieldIndex_ < slotOfColumn_.size() && slotOfColumn_[fieldIndex_] >= 0) {
        field_ = &captured_[static_cast<std::size_t>(slotOfColumn_[fieldIndex_])];
    } else {
        field_ = nullptr;
    }
}

std::size_t CsvScanner::PlainRunEnd(bool quoted) const noexcept {
    std::size_t end = pos_;
    if (quoted) {
        while (end < limit_ && block_[end] != '"' && block_[end] != '\n') ++end;
    } else {
        while (end < limit_) {
            const char byte = block_[end];
            if (byte == ',' || byte == '\n' || byte == '\r' || byte == '"') break;
            ++end;
        }
    }
    return end;
}

void CsvScanner::ForgetCaptured() {
    for (CapturedField& field : captured_) {
        field.text = {};
        field.unquoted.clear();
        field.truncated = false;
    }
}

void CsvScanner::KeepColumn(std::size_t column, const char* begin, const char* end) {
    if (column >= slotOfColumn_.size() || slotOfColumn_[column] < 0) return;
    CapturedField& field = captured_[static_cast<std::size_t>(slotOfColumn_[column])];
    std::size_t count = static_cast<std::size_t>(end - begin);
    if (count > CapturedField::kMaxCapturedBytes) {
        field.truncated = true;
        count = CapturedField::kMaxCapturedBytes;
    }
    field.text = std::string_view(begin, count);
}

// Most records of a data set have no quote and no lone carriage return, and lie inside the block
// read: those are split here in one pass. Anything else is left to the general reader, untouched.
bool CsvScanner::NextPlainRecord(CsvRecordEnd& end) {
    if (captureAll_ || pendingCr_) return false;
    const char* const begin = block_.data() + pos_;
    const char* const stop = block_.data() + limit_;
    const char* fieldBegin = begin;
    std::size_t column = 0;
    for (const char* p = begin; p != stop; ++p) {
        if (!kMarksField[static_cast<unsigned char>(*p)]) continue;
        const char byte = *p;
        if (byte == ',') {
            KeepColumn(column++, fieldBegin, p);
            fieldBegin = p + 1;
            continue;
        }
        if (byte == '"') return false;
        if (byte == '\r' && (p + 1 == stop || p[1] != '\n')) return false;
        KeepColumn(column, fieldBegin, p);
        output_.Write(begin, static_cast<std::size_t>(p - begin));
        end.terminator = byte == '\r' ? RecordTerminator::CrLf : RecordTerminator::Lf;
        end.fieldCount = column + 1;
        end.blank = p == begin;
        pos_ = static_cast<std::size_t>(p - block_.data()) + (byte == '\r' ? 2 : 1);
        spanStart_ = pos_;
        ++line_;
        return true;
    }
    return false;
}

bool CsvScanner::Next(CsvRecordEnd& end) {
    end = CsvRecordEnd{};
    end.startLine = line_;
    if (captureAll_) {
        captured_.clear();
    } else {
        ForgetCaptured();
        if (NextPlainRecord(end)) return true;
        // The quick pass may have kept some fields before it gave up.
        ForgetCaptured();
    }
    fieldIndex_ = 0;
    state_ = State::FieldStart;
    recordBytes_ = 0;
    spanStart_ = pos_;
    bool hasBytes = false;
    BeginField();

    auto finish = [&](RecordTerminator terminator) {
        for (CapturedField& field : captured_) field.text = field.unquoted;
        end.terminator = terminator;
        end.fieldCount = fieldIndex_ + 1;
        end.blank = !hasBytes;
        return true;
    };

    for (;;) {
        if (pos_ == limit_) {
            FlushSpan();
            if (recordByteLimit_ != 0 && recordBytes_ > recordByteLimit_) {
                end.tooLong = true;
                return finish(RecordTerminator::None);
            }
            if (!Refill()) break;
        }
        const char byte = block_[pos_];
        if (pendingCr_) {
            // A carriage return not followed by a line feed is plain text of the field.
            pendingCr_ = false;
            if (byte == '\n') {
                ++pos_;
                ++line_;
                spanStart_ = pos_;
                return finish(RecordTerminator::CrLf);
            }
            output_.Put('\r');
            ++recordBytes_;
            Keep('\r');
            hasBytes = true;
            state_ = State::Unquoted;
        }
        if (state_ == State::Quoted) {
            const std::size_t runEnd = PlainRunEnd(true);
            KeepRange(block_.data() + pos_, runEnd - pos_);
            hasBytes = true;
            pos_ = runEnd;
            if (pos_ == limit_) continue;
            if (block_[pos_] == '"') {
                state_ = State::QuoteInQuoted;
            } else {
                ++line_;
                Keep('\n');
            }
            ++pos_;
            continue;
        }
        if (state_ == State::QuoteInQuoted) {
            if (byte == '"') {
                Keep('"');
                state_ = State::Quoted;
                ++pos_;
                continue;
            }
            // The quoted part is closed; anything after it up to the comma is taken as plain text.
            state_ = State::Unquoted;
        }
        const std::size_t runEnd = PlainRunEnd(false);
        if (runEnd != pos_) {
            KeepRange(block_.data() + pos_, runEnd - pos_);
            hasBytes = true;
            state_ = State::Unquoted;
            pos_ = runEnd;
            continue;
        }
        switch (byte) {
        case ',':
            ++fieldIndex_;
            BeginField();
            state_ = State::FieldStart;
            break;
        case '\n':
            FlushSpan();
            ++pos_;
            ++line_;
            spanStart_ = pos_;
            return finish(RecordTerminator::Lf);
        case '\r':
            FlushSpan();
            ++pos_;
            spanStart_ = pos_;
            pendingCr_ = true;
            continue;
        default:  // a quote: it opens a quoted field only at the start of the field
            if (state_ == State::FieldStart) {
                state_ = State::Quoted;
            } else {
                Keep(byte);
            }
            break;
        }
        hasBytes = true;
        ++pos_;
    }

    if (pendingCr_) {
        pendingCr_ = false;
        output_.Put('\r');
        Keep('\r');
        hasBytes = true;
    }
    if (!hasBytes) return false;
    end.unclosedQuote = state_ == State::Quoted;
    return finish(RecordTerminator::None);
}

}  // namespace somatrix
