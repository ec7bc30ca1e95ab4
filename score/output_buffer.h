// output_buffer.h - buffered writing of the scored CSV: large blocks to the file, or held in memory until one is attached.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

namespace somatrix {

class OutputBuffer {
public:
    static constexpr std::size_t kBlockBytes = 1 << 16;

    // Until Attach, everything written is held in memory, so that nothing reaches the output before
    // the header has been understood.
    OutputBuffer();

    void Attach(std::FILE* file) noexcept { file_ = file; }

    void Write(const char* bytes, std::size_t count);
    void Write(std::string_view text) { Write(text.data(), text.size()); }
    void Put(char byte) {
        if (bytes_.size() == bytes_.capacity() && file_ != nullptr) Flush();
        bytes_.push_back(byte);
    }

    // Bytes held and not yet written to the file.
    std::size_t HeldBytes() const noexcept { return bytes_.size(); }

    // Writes what is held to the attached file; false once any write has failed.
    bool Flush();
    bool Failed() const noexcept { return failed_; }

private:
    std::FILE* file_ = nullptr;
    std::vector<char> bytes_;
    bool failed_ = false;
};

}  // namespace somatrix
