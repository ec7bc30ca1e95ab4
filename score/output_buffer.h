// output_buffer.h - buffered writing of the scored CSV: large blocks to the file, or held in memory until one is attached.
#pragma once

#include "block_writer.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace somatrix {

class OutputBuffer {
public:
    static constexpr std::size_t kBlockBytes = 1 << 16;

    // Until Attach, everything written is held in memory, so that nothing reaches the output before
    // the header has been understood.
    OutputBuffer() : bytes_(kBlockBytes) {}
    // One that starts smaller and grows as it fills: for many buffers held in memory at once.
    explicit OutputBuffer(std::size_t initialBytes) : bytes_(initialBytes == 0 ? 1 : initialBytes) {}

    // Held in memory, the buffer grows to no more than this unless one write needs more.
    void LimitGrowth(std::size_t bytes) noexcept { growthLimit_ = bytes; }

    void Attach(std::FILE* file) noexcept { file_ = file; }
    // Whole blocks of BlockWriter::kBlockBytes are handed to the writer as they fill.
    void Attach(BlockWriter& writer);

    void Write(const char* bytes, std::size_t count) {
        if (bytes_.size() - held_ < count) {
            WriteBeyondBlock(bytes, count);
            return;
        }
        std::memcpy(bytes_.data() + held_, bytes, count);
        held_ += count;
    }
    void Write(std::string_view text) { Write(text.data(), text.size()); }
    // Bytes held elsewhere, in order: with a writer attached, what this buffer holds is handed over and the
    // pieces are written where they are (BlockWriter::WriteInPlace); otherwise they are copied in.
    void WritePieces(std::span<const std::string_view> pieces);
    void Put(char byte) {
        if (held_ == bytes_.size()) MakeRoom(1);
        bytes_[held_++] = byte;
    }

    // Room for count bytes written in place, then Commit of the number written: saves a copy for
    // the cells, which are formatted straight into the buffer.
    char* Reserve(std::size_t count) {
        if (bytes_.size() - held_ < count) MakeRoom(count);
        return bytes_.data() + held_;
    }
    void Commit(std::size_t count) noexcept { held_ += count; }

    // Bytes held and not yet written to the file.
    std::size_t HeldBytes() const noexcept { return held_; }
    // The bytes held, for a buffer that is never attached (one record at a time).
    std::string_view Held() const noexcept { return std::string_view(bytes_.data(), held_); }
    void Clear() noexcept { held_ = 0; }

    // Writes what is held to the attached file, or waits until the writer has written it; false once any
    // write has failed.
    bool Flush();
    bool Failed() const noexcept { return failed_ || (writer_ != nullptr && writer_->Failed()); }
    // The errno of the first failed write, 0 where the system gave none.
    int Error() const noexcept { return writer_ != nullptr && writer_->Failed() ? writer_->Error() : error_; }

private:
    bool Attached() const noexcept { return file_ != nullptr || writer_ != nullptr; }
    // Write for count bytes beyond what the block has room for.
    void WriteBeyondBlock(const char* bytes, std::size_t count);
    void HandBlock();
    // Writes the held bytes out, or with no file yet, grows the buffer to take count more.
    void MakeRoom(std::size_t count);
    void WriteThrough(const char* bytes, std::size_t count);
    void Fail(int error) noexcept;

    std::FILE* file_ = nullptr;
    BlockWriter* writer_ = nullptr;
    int error_ = 0;
    std::vector<char> bytes_;
    std::size_t held_ = 0;
    std::size_t growthLimit_ = static_cast<std::size_t>(-1);
    bool failed_ = false;
};

}  // namespace somatrix
