// result_writer.cpp - standard output for results: one large buffer, flushed per line only on a terminal.
#include "result_writer.h"

#include "formula.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace somatrix::cli {

// Collects text and numbers in a fixed buffer and passes them to the descriptor when it fills, at
// a flush, or at each line end on a terminal. The first write error sticks, and later output is
// dropped.
ResultWriter::ResultWriter(int fd) : fd_(fd), lineBuffered_(isatty(fd) == 1) {}

void ResultWriter::Append(std::string_view text) {
    if (used_ + text.size() > kBufferBytes) {
        Flush();
        // Text larger than the whole buffer goes straight out; the flush just before keeps it
        // behind the earlier bytes.
        if (text.size() > kBufferBytes) {
            WriteAll(text.data(), text.size());
            return;
        }
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
}

void ResultWriter::AppendNumber(double value) {
    if (used_ + kMaxNumberText > kBufferBytes) Flush();
    used_ += FormatNumber(value, buffer_ + used_);
}

void ResultWriter::EndLine() {
    if (used_ == kBufferBytes) Flush();
    buffer_[used_++] = '\n';
    if (lineBuffered_) Flush();
}

bool ResultWriter::Flush() {
    WriteAll(buffer_, used_);
    used_ = 0;
    return !Failed();
}

void ResultWriter::WriteAll(const char* bytes, std::size_t count) {
    while (count > 0 && error_ == 0) {
        // write may take only part of the bytes, so the loop goes on from there; an interrupted
        // call is tried again.
        ssize_t written = write(fd_, bytes, count);
        if (written < 0) {
            if (errno != EINTR) error_ = errno;
            continue;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

}  // namespace somatrix::cli
