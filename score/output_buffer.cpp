// output_buffer.cpp - buffered writing of the scored CSV.
#include "output_buffer.h"

#include <algorithm>
#include <cerrno>

namespace somatrix {

// Gathers small writes in bytes_ and sends them on when it fills, by one of three routes: blocks
// to the writer, fwrite to the file, or, with neither attached, a larger buffer in memory. A
// writer takes precedence over a file. held_ is both the length of the pending bytes and the place
// of the next write. With an output attached, callers must end with Flush, as the last partial
// block otherwise stays here.
void OutputBuffer::Attach(BlockWriter& writer) {
    writer_ = &writer;
    if (bytes_.size() < BlockWriter::kBlockBytes) bytes_.resize(BlockWriter::kBlockBytes);
}

void OutputBuffer::HandBlock() {
    writer_->Hand(bytes_, held_);
    held_ = 0;
}

void OutputBuffer::MakeRoom(std::size_t count) {
    if (writer_ != nullptr) {
        HandBlock();
        // A single reservation larger than a block (never, for the cells of one row) still fits.
        if (bytes_.size() < count) bytes_.resize(count);
        return;
    }
    if (file_ == nullptr) {
        const std::size_t needed = held_ + count;
        // Doubles what is needed up to the limit: 65536 held and 10 more need 65546 and get
        // 131092, or 100000 under a limit of 100000.
        const std::size_t size = std::max(needed, std::min(2 * needed, growthLimit_));
        // Exactly that: a resize alone may take twice what the buffer had.
        bytes_.reserve(size);
        bytes_.resize(size);
        return;
    }
    Flush();
    if (bytes_.size() < kBlockBytes) bytes_.resize(kBlockBytes);
}

void OutputBuffer::WriteBeyondBlock(const char* bytes, std::size_t count) {
    if (writer_ != nullptr) {
        // Every block but the last goes out full.
        while (bytes_.size() - held_ < count) {
            const std::size_t room = bytes_.size() - held_;
            std::memcpy(bytes_.data() + held_, bytes, room);
            held_ += room;
            bytes += room;
            count -= room;
            HandBlock();
        }
    } else {
        MakeRoom(count);
        // MakeRoom has just flushed the earlier bytes, so a large write can go straight to the
        // file in order.
        if (count >= kBlockBytes && file_ != nullptr) {
            WriteThrough(bytes, count);
            return;
        }
    }
    std::memcpy(bytes_.data() + held_, bytes, count);
    held_ += count;
}

void OutputBuffer::WritePieces(std::span<const std::string_view> pieces) {
    if (writer_ == nullptr) {
        for (std::string_view piece : pieces) Write(piece);
        return;
    }
    if (held_ != 0) HandBlock();
    writer_->WriteInPlace(pieces);
}

void OutputBuffer::WriteThrough(const char* bytes, std::size_t count) {
    // After one failure no further write is tried, which keeps the first errno.
    if (!failed_ && std::fwrite(bytes, 1, count, file_) != count) Fail(errno);
}

void OutputBuffer::Fail(int error) noexcept {
    failed_ = true;
    error_ = error;
}

bool OutputBuffer::Flush() {
    if (writer_ != nullptr) {
        if (held_ != 0) HandBlock();
        return writer_->Finish();
    }
    if (file_ == nullptr) return !failed_;
    WriteThrough(bytes_.data(), held_);
    held_ = 0;
    if (!failed_ && std::fflush(file_) != 0) Fail(errno);
    return !failed_;
}

}  // namespace somatrix
