// output_buffer.cpp - buffered writing of the scored CSV.
#include "output_buffer.h"

namespace somatrix {

void OutputBuffer::MakeRoom(std::size_t count) {
    if (file_ == nullptr) {
        bytes_.resize(2 * (held_ + count));
        return;
    }
    Flush();
    if (bytes_.size() < kBlockBytes) bytes_.resize(kBlockBytes);
}

void OutputBuffer::WriteThrough(const char* bytes, std::size_t count) {
    if (!failed_ && std::fwrite(bytes, 1, count, file_) != count) failed_ = true;
}

bool OutputBuffer::Flush() {
    if (file_ == nullptr) return !failed_;
    WriteThrough(bytes_.data(), held_);
    held_ = 0;
    if (!failed_ && std::fflush(file_) != 0) failed_ = true;
    return !failed_;
}

}  // namespace somatrix
