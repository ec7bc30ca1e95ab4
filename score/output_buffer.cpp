// output_buffer.cpp - buffered writing of the scored CSV.
#include "output_buffer.h"

namespace somatrix {

OutputBuffer::OutputBuffer() { bytes_.reserve(kBlockBytes); }

void OutputBuffer::Write(const char* bytes, std::size_t count) {
    if (file_ != nullptr && bytes_.size() + count > kBlockBytes) {
        Flush();
        if (count >= kBlockBytes) {
            if (!failed_ && std::fwrite(bytes, 1, count, file_) != count) failed_ = true;
            return;
        }
    }
    bytes_.insert(bytes_.end(), bytes, bytes + count);
}

bool OutputBuffer::Flush() {
    if (file_ == nullptr) return !failed_;
    if (!failed_ && !bytes_.empty() && std::fwrite(bytes_.data(), 1, bytes_.size(), file_) != bytes_.size()) {
        failed_ = true;
    }
    bytes_.clear();
    if (!failed_ && std::fflush(file_) != 0) failed_ = true;
    return !failed_;
}

}  // namespace somatrix
