// record_splitter.cpp - finding record ends without reading fields.
#include "record_splitter.h"

#include <cstring>

namespace somatrix {

// Most lines hold no quote and end in LF or CRLF: those are found with a few fast searches.
std::size_t RecordSplitter::PlainLineEnd(const char* data, std::size_t pos, std::size_t size) noexcept {
    // An empty view may hold a null pointer, which memchr must not be given.
    if (pos == size) return kNoEnd;
    const void* const found = std::memchr(data + pos, '\n', size - pos);
    if (found == nullptr) return kNoEnd;
    const std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(found) - data);
    if (std::memchr(data + pos, '"', lf - pos) != nullptr) return kNoEnd;
    const void* const cr = std::memchr(data + pos, '\r', lf - pos);
    // memchr gives the first CR, and one not right before the LF ends a record by itself: in
    // "a\rb\n" the CR is at 1 and the LF at 3, so the byte loop must decide.
    if (cr != nullptr && static_cast<const char*>(cr) != data + lf - 1) return kNoEnd;
    return lf + 1;
}

std::size_t RecordSplitter::NextRecordEnd(std::string_view bytes, std::size_t from) noexcept {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t pos = from;
    if (pendingCr_) {
        if (pos == size) return kNoEnd;
        pendingCr_ = false;
        // The previous call already passed the CR, so a byte other than LF belongs to the next
        // record and is not skipped.
        return EndRecord(data[pos] == '\n' ? pos + 1 : pos);
    }
    // Inside quotes an LF may be text, so the fast search serves only the other states.
    if (state_ != State::Quoted && state_ != State::QuoteInQuoted) {
        const std::size_t plainEnd = PlainLineEnd(data, pos, size);
        if (plainEnd != kNoEnd) return EndRecord(plainEnd);
    }
    while (pos < size) {
        const char byte = data[pos];
        if (state_ == State::Quoted) {
            if (quotedCr_) {
                quotedCr_ = false;
                // A CRLF in quotes is counted once, at its LF; a CR followed by another byte is
                // counted here, even when that byte came in a later call.
                if (byte != '\n') ++recordLines_;
            }
            if (byte == '"') {
                state_ = State::QuoteInQuoted;
            } else if (byte == '\n') {
                ++recordLines_;
            } else if (byte == '\r') {
                quotedCr_ = true;
            }
            ++pos;
            continue;
        }
        if (state_ == State::QuoteInQuoted) {
            if (byte == '"') {
                state_ = State::Quoted;
                ++pos;
                continue;
            }
            // The quoted part is closed: what follows up to the delimiter is text.
            state_ = State::Unquoted;
        }
        if (byte == delimiter_) {
            state_ = State::FieldStart;
        } else if (byte == '\n') {
            return EndRecord(pos + 1);
        } else if (byte == '\r') {
            if (pos + 1 == size) {
                pendingCr_ = true;
                return kNoEnd;
            }
            return EndRecord(data[pos + 1] == '\n' ? pos + 2 : pos + 1);
        } else if (byte == '"' && state_ == State::FieldStart) {
            state_ = State::Quoted;
        } else {
            state_ = State::Unquoted;
        }
        ++pos;
    }
    // state_, recordLines_ and the CR flags keep the place, so the next call continues from size
    // without rereading.
    return kNoEnd;
}

}  // namespace somatrix
