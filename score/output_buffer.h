// output_buffer.h - buffered writing of the scored CSV: large blocks to the file, or held in memory until one is attached.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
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

    void Attach(std::FILE* file) noexcept { file_ = file; }
    // Writes go straight to the descriptor, in whole blocks.
    void Attach(int fd) noexcept { fd_ = fd; }

    void Write(const char* bytes, std::size_t count) {
        if (bytes_.size() - held_ < count) {
            MakeRoom(count);
            if (count >= kBlockBytes && Attached()) {
                WriteThrough(bytes, count);
                return;
            }
        }
        std::memcpy(bytes_.data() + held_, bytes, count);
        held_ += count;
    }
    void Write(std::string_view text) { Write(text.data(), text.size()); }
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

    // Writes what is held to the attached file; false once any write has failed.
    bool Flush();
    bool Failed() const noexcept { return failed_; }
    // The errno of the first failed write, 0 where the system gave none.
    int Error() const noexcept { return error_; }

private:
    bool Attached() const noexcept { return file_ != nullptr || fd_ >= 0; }
    // Writes the held bytes out, or with no file yet, grows the buffer to take count more.
    void MakeRoom(std::size_t count);
    void WriteThrough(const char* bytes, std::size_t count);
    void Fail(int error) noexcept;

    std::FILE* file_ = nullptr;
    int fd_ = -1;
    int error_ = 0;
    std::vector<char> bytes_;
    std::size_t held_ = 0;
    bool failed_ = false;
};

}  // namespace somatrix
