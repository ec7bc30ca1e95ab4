// csv_scanner.cpp - streaming RFC 4180 reader: bytes pass straight through, mapped fields are kept.
#include "csv_scanner.h"

#include <algorithm>
#include <utility>

namespace somatrix {

CsvScanner::CsvScanner(std::FILE* input, OutputBuffer& output)
    : input_(input), output_(&output), block_(kReadBlockBytes) {
    SetDelimiter(',');
}

// firstBytes is kept as a view and scanned before rest, so its memory must outlive the scanning of
// it. A null rest means that the input ends with firstBytes; firstLine is the number given to its
// first line.
CsvScanner::CsvScanner(std::string_view firstBytes, std::FILE* rest, std::uint64_t firstLine, OutputBuffer& output)
    : input_(rest), output_(&output), firstBytes_(firstBytes), line_(firstLine) {
    if (rest != nullptr) block_.resize(kReadBlockBytes);
    SetDelimiter(',');
}

void CsvScanner::SetDelimiter(char delimiter) noexcept {
    delimiter_ = delimiter;
    // The whole table is cleared first, so that a former delimiter no longer ends a run of plain
    // text.
    marksField_ = {};
    marksField_[static_cast<unsigned char>(delimiter)] = true;
    marksField_[static_cast<unsigned char>('"')] = true;
    marksField_[static_cast<unsigned char>('\n')] = true;
    marksField_[static_cast<unsigned char>('\r')] = true;
}

// Shows the bytes of the current block not yet scanned, without consuming them: a second call
// gives the same view. It is empty only at the end of the input or when reading fails.
std::string_view CsvScanner::Peek() {
    if (pos_ == limit_) {
        // Refill overwrites the block and resets the offsets, so the bytes still waiting must be
        // written first.
        output_->Write(data_ + spanStart_, pos_ - spanStart_);
        spanStart_ = pos_;
        Refill();
    }
    return std::string_view(data_ + pos_, limit_ - pos_);
}

void CsvScanner::PassThrough(std::size_t count) {
    // Only bytes already in the block can be passed, so a larger count is cut and nothing is read
    // for it.
    count = std::min(count, limit_ - pos_);
    output_->Write(data_ + spanStart_, pos_ + count - spanStart_);
    pos_ += count;
    spanStart_ = pos_;
}

// slotOfColumn is indexed by column and holds a slot, or a negative number for a column not kept:
// {-1, 0, -1, 1} with two slots keeps the second field in slot 0 and the fourth in slot 1. Columns
// past its end are not kept. A slot must be below slotCount, as nothing checks it later.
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

void CsvScanner::ReplaceColumns(std::vector<bool> replaced) {
    replaced_ = std::move(replaced);
    replacing_ = false;
    // One flag for the whole set lets rows be split by the quick pass when no column is replaced.
    for (bool column : replaced_) replacing_ = replacing_ || column;
}

// Callers must have written the waiting span, since all offsets start again at 0. At the end data_
// and limit_ stay as they were, which Next relies on to look at the last byte.
bool CsvScanner::Refill() {
    if (atEnd_) return false;
    if (!firstBytes_.empty()) {
        data_ = firstBytes_.data();
        limit_ = firstBytes_.size();
        firstBytes_ = {};
        pos_ = 0;
        spanStart_ = 0;
        return true;
    }
    const std::size_t count = input_ == nullptr ? 0 : std::fread(block_.data(), 1, block_.size(), input_);
    // A short read is still a block; only a count of 0 ends the input, and ferror then tells a
    // failure from the end of the file.
    if (count == 0) {
        atEnd_ = true;
        if (input_ != nullptr && std::ferror(input_)) readFailed_ = true;
        return false;
    }
    data_ = block_.data();
    pos_ = 0;
    limit_ = count;
    spanStart_ = 0;
    return true;
}

void CsvScanner::FlushSpan() {
    if (!skipping_) output_->Write(data_ + spanStart_, pos_ - spanStart_);
    // Bytes of a replaced field are counted though not written, so the record limit measures the
    // input and not the output.
    recordBytes_ += pos_ - spanStart_;
    spanStart_ = pos_;
}

void CsvScanner::BeginField() {
    if (replacing_ && fieldIndex_ < replaced_.size() && replaced_[fieldIndex_]) {
        // Everything before the field, its delimiter included, must be written before HeldBytes is
        // taken, so that the position noted is where the replacement belongs.
        FlushSpan();
        replacedAt_.push_back({fieldIndex_, output_->HeldBytes()});
        skipping_ = true;
    }
    if (captureAll_) {
        captured_.emplace_back();
        // Adding a field may move the others in memory, so this pointer holds only until the next
        // BeginField.
        field_ = &captured_.back();
    } else if (fieldIndex_ < slotOfColumn_.size() && slotOfColumn_[fieldIndex_] >= 0) {
        field_ = &captured_[static_cast<std::size_t>(slotOfColumn_[fieldIndex_])];
    } else {
        field_ = nullptr;
    }
}

void CsvScanner::EndField() {
    if (!skipping_) return;
    // Must run before pos_ passes the delimiter: the field's bytes are dropped while skipping_ is
    // still set, and the delimiter then starts a new span that is written.
    FlushSpan();
    skipping_ = false;
}

void CsvScanner::NoteQuoteClosed(CsvRecordEnd& end) const noexcept {
    // Only the first overlong quoted field of a record is noted, by the line breaks between its
    // opening and closing quote.
    if (end.quoteOpenLine == 0 && line_ - quoteOpenLine_ > kMaxQuotedLineBreaks) {
        end.quoteOpenLine = quoteOpenLine_;
        end.quoteCloseLine = line_;
    }
}

// Gives the index of the next byte that needs a decision, or limit_ if the block has none. Inside
// quotes the delimiter is plain text, so only a quote or a line end stops the run.
std::size_t CsvScanner::PlainRunEnd(bool quoted) const noexcept {
    std::size_t end = pos_;
    if (quoted) {
        while (end < limit_ && data_[end] != '"' && data_[end] != '\n' && data_[end] != '\r') ++end;
    } else {
        while (end < limit_ && !marksField_[static_cast<unsigned char>(data_[end])]) ++end;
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
    // This is a view into the block and not a copy, so it is good only until the block is
    // refilled.
    field.text = std::string_view(begin, count);
}

// Most records of a data set have no quote and lie inside the block read: those are split here in one
// pass. Anything else is left to the general reader, untouched.
bool CsvScanner::NextPlainRecord(CsvRecordEnd& end) {
    if (captureAll_ || pendingCr_ || replacing_) return false;
    const char* const begin = data_ + pos_;
    const char* const stop = data_ + limit_;
    const char* fieldBegin = begin;
    std::size_t column = 0;
    for (const char* p = begin; p != stop; ++p) {
        if (!marksField_[static_cast<unsigned char>(*p)]) continue;
        const char byte = *p;
        if (byte == delimiter_) {
            KeepColumn(column++, fieldBegin, p);
            fieldBegin = p + 1;
            continue;
        }
        if (byte == '"') return false;
        // Whether a CR is a line end of its own shows only in the next byte.
        if (byte == '\r' && p + 1 == stop) return false;
        const bool crLf = byte == '\r' && p[1] == '\n';
        KeepColumn(column, fieldBegin, p);
        // The record goes out whole but without its line end, which is left to the caller. For
        // "ab,c" and CR LF, four bytes are written, fieldCount is 2 and pos_ moves past both line
        // end bytes.
        output_->Write(begin, static_cast<std::size_t>(p - begin));
        end.terminator = byte == '\n' ? RecordTerminator::Lf : crLf ? RecordTerminator::CrLf : RecordTerminator::Cr;
        end.fieldCount = column + 1;
        end.blank = p == begin;
        end.endLine = line_;
        pos_ = static_cast<std::size_t>(p - data_) + (crLf ? 2 : 1);
        spanStart_ = pos_;
        ++line_;
        return true;
    }
    // The line end is not in this block. pos_ is unchanged and nothing has been written, so the
    // general reader can start the record afresh.
    return false;
}

bool CsvScanner::Next(CsvRecordEnd& end) {
    end = CsvRecordEnd{};
    end.startLine = line_;
    replacedAt_.clear();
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
    skipping_ = false;
    bool hasBytes = false;
    BeginField();

    auto finish = [&](RecordTerminator terminator) {
        EndField();
        // Set only now, because captured_ may have grown during the record and moved the strings
        // these views point to.
        for (CapturedField& field : captured_) field.text = field.unquoted;
        end.terminator = terminator;
        end.fieldCount = fieldIndex_ + 1;
        end.blank = !hasBytes;
        return true;
    };

    for (;;) {
        if (pos_ == limit_) {
            FlushSpan();
            // Checked only when a block runs out, so a record can pass the limit by part of a
            // block before it is cut; 0 means no limit.
            if (recordByteLimit_ != 0 && recordBytes_ > recordByteLimit_) {
                end.tooLong = true;
                end.endLine = line_;
                return finish(RecordTerminator::None);
            }
            if (!Refill()) break;
        }
        const char byte = data_[pos_];
        if (pendingCr_) {
            pendingCr_ = false;
            end.endLine = line_++;
            // The byte after a lone CR belongs to the next record, so it is left unconsumed.
            if (byte != '\n') return finish(RecordTerminator::Cr);
            ++pos_;
            spanStart_ = pos_;
            return finish(RecordTerminator::CrLf);
        }
        if (quotedCr_) {
            quotedCr_ = false;
            // In a quoted CR LF the LF counts the line, so the CR counts one only when something
            // else follows. Otherwise each such break would count twice.
            if (byte != '\n') ++line_;
        }
        if (state_ == State::Quoted) {
            const std::size_t runEnd = PlainRunEnd(true);
            KeepRange(data_ + pos_, runEnd - pos_);
            hasBytes = true;
            pos_ = runEnd;
            // The field goes on in the next block with state_ still Quoted.
            if (pos_ == limit_) continue;
            const char mark = data_[pos_];
            if (mark == '"') {
                state_ = State::QuoteInQuoted;
            } else if (mark == '\n') {
                ++line_;
                Keep('\n');
            } else {
                quotedCr_ = true;
                Keep('\r');
            }
            ++pos_;
            continue;
        }
        if (state_ == State::QuoteInQuoted) {
            if (byte == '"') {
                // A doubled quote stands for one: "a""b" is kept as a"b, while the output gets the
                // bytes as they came.
                Keep('"');
                state_ = State::Quoted;
                ++pos_;
                continue;
            }
            // The quoted part is closed; anything after it up to the delimiter is taken as plain text.
            state_ = State::Unquoted;
            NoteQuoteClosed(end);
        }
        const std::size_t runEnd = PlainRunEnd(false);
        if (runEnd != pos_) {
            KeepRange(data_ + pos_, runEnd - pos_);
            hasBytes = true;
            state_ = State::Unquoted;
            pos_ = runEnd;
            continue;
        }
        if (byte == delimiter_) {
            // The order matters: the old field is closed at the delimiter, and the index is raised
            // before BeginField looks up the new column.
            EndField();
            ++pos_;
            ++fieldIndex_;
            BeginField();
            state_ = State::FieldStart;
            hasBytes = true;
            continue;
        }
        if (byte == '\n') {
            // Written up to the line end only; spanStart_ then moves past it, so the line end
            // never reaches the output from here.
            FlushSpan();
            ++pos_;
            end.endLine = line_++;
            spanStart_ = pos_;
            return finish(RecordTerminator::Lf);
        } else if (byte == '\r') {
            FlushSpan();
            ++pos_;
            spanStart_ = pos_;
            // The record is complete, but whether an LF belongs to its end may show only in the
            // next block.
            pendingCr_ = true;
            continue;
        } else if (state_ == State::FieldStart) {
            // A quote opens a quoted field only at the start of the field; anywhere else it is text.
            state_ = State::Quoted;
            quoteOpenLine_ = line_;
        } else {
            // A quote inside an unquoted field is kept as text, as in 5"2.
            Keep(byte);
        }
        hasBytes = true;
        ++pos_;
    }

    // The input ended right after a CR, so no LF can follow and the record ends with the CR alone.
    if (pendingCr_) {
        pendingCr_ = false;
        end.endLine = line_++;
        return finish(RecordTerminator::Cr);
    }
    if (quotedCr_) {
        quotedCr_ = false;
        ++line_;
    }
    // Nothing came after the last line end, so a file ending in a line end gives no extra empty
    // record.
    if (!hasBytes) return false;
    // The block still holds the last bytes read.
    unterminatedTail_ = limit_ != 0 && data_[limit_ - 1] != '\n' && data_[limit_ - 1] != '\r';
    // After a last line end (inside quotes) line_ is already the line that never came.
    end.endLine = unterminatedTail_ ? line_ : line_ - 1;
    if (state_ == State::Quoted) {
        end.unclosedQuote = true;
        end.quoteOpenLine = quoteOpenLine_;
        end.quoteCloseLine = 0;
    } else if (state_ == State::QuoteInQuoted) {
        // A closing quote as the very last byte has no following byte to trigger this check in the
        // loop.
        NoteQuoteClosed(end);
    }
    return finish(RecordTerminator::None);
}

}  // namespace somatrix
