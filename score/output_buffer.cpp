// output_buffer.cpp - buffered writing of the scored CSV.
#include "output_buffer.h"

#include <unistd.h>

#include <cerrno>

namespace somatrix {

void OutputBuffer::MakeRoom(std::size_t count) {
    if (!Attached()) {
        bytes_.resize(2 * (held_ + count));
        return;
    }
    Flush();
    if (bytes_.size() < kBlockBytes) bytes_.resize(kBlockBytes);
}

void OutputBuffer::WriteThrough(const char* bytes, std::size_t count) {
    if (failed_) return;
    if (file_ != nullptr) {
        if (std::fwrite(bytes, 1, count, file_) != count) Fail(errno);
        return;
    }
    while (count > 0) {
        const ssize_t written = write(fd_, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            Fail(written < 0 ? errno : 0);
            return;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

void OutputBuffer::Fail(int error) noexcept {
    failed_ = true;
    error_ = error;
}

bool OutputBuffer::Flush() {
    if (!Attached()) return !failed_;
    WriteThrough(bytes_.data(), held_);
    held_ = 0;
    if (!failed_ && file_ != nullptr && std::fflush(file_) != 0) Fail(errno);
    return !failed_;
}

}  // namespace somatrix
