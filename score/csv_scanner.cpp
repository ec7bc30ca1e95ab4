// csv_scanner.cpp - streaming RFC 4180 reader: bytes pass straight through, mapped fields are kept.
#include "csv_scanner.h"

#include <utility>

namespace somatrix {

CsvScanner::CsvScanner(std::FILE* input, OutputBuffer& output)
    : input_(input), output_(output), block_(kReadBlockBytes) {}

void CsvScanner::CaptureColumns(std::vector<int> slotOfColumn, std::size_t slotCount) {
    captureAll_ = false;
    slotOfColumn_ = std::move(slotOfColumn);
    captured_.assign(slotCount, CapturedField{});
    for (CapturedField& field : captured_) field.text.reserve(CapturedField::kMaxCapturedBytes);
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

bool CsvScanner::Next(CsvRecordEnd& end) {
    end = CsvRecordEnd{};
    end.startLine = line_;
    if (captureAll_) {
        captured_.clear();
    } else {
        for (CapturedField& field : captured_) {
            field.text.clear();
            field.truncated = false;
        }
    }
    fieldIndex_ = 0;
    state_ = State::FieldStart;
    recordBytes_ = 0;
    spanStart_ = pos_;
    bool hasBytes = false;
    BeginField();

    auto finish = [&](RecordTerminator terminator) {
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
            if (byte == '"') {
                state_ = State::QuoteInQuoted;
            } else {
                if (byte == '\n') ++line_;
                Keep(byte);
            }
            hasBytes = true;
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
        case '"':
            if (state_ == State::FieldStart) {
                state_ = State::Quoted;
                break;
            }
            Keep(byte);
            break;
        default:
            Keep(byte);
            state_ = State::Unquoted;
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
