// line_reader.cpp - the input of `somatrix eval`, one line at a time, in large reads and flat memory.
#include "line_reader.h"

#include "result_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace somatrix::cli {

// Hands out lines as views into one fixed buffer, so memory stays flat however long the input is.
// Next searches the unread bytes for '\n' and calls Fill only when none is left; Fill shifts the
// unfinished line to the front, which overwrites the previous view.
LineReader::LineReader(int fd, ResultWriter& output)
    : fd_(fd), output_(output), buffer_(new char[kKeptLineBytes + kReadBytes]) {}

bool LineReader::Next(std::string_view& line) {
    for (;;) {
        const char* start = buffer_.get() + begin_;
        std::size_t pending = end_ - begin_;
        // Bytes searched before a refill are skipped: with scanned_ at 100, the search resumes at
        // byte 100.
        auto* newline = static_cast<const char*>(std::memchr(start + scanned_, '\n', pending - scanned_));
        if (newline != nullptr) {
            line = std::string_view(start, std::min<std::size_t>(newline - start, kKeptLineBytes));
            begin_ = static_cast<std::size_t>(newline + 1 - buffer_.get());
            scanned_ = 0;
            return true;
        }
        // Unlike the end of input below, a read error discards the unfinished line.
        if (error_ != 0) return false;
        if (atEnd_) {
            if (pending == 0) return false;
            line = std::string_view(start, std::min(pending, kKeptLineBytes));
            begin_ = end_;
            scanned_ = 0;
            return true;
        }
        // A line too long to be a formula: keep its start, drop the rest as it arrives.
        if (pending > kKeptLineBytes) {
            end_ = begin_ + kKeptLineBytes;
            pending = kKeptLineBytes;
        }
        scanned_ = pending;
        Fill();
    }
}

void LineReader::Fill() {
    std::size_t pending = end_ - begin_;
    std::memmove(buffer_.get(), buffer_.get() + begin_, pending);
    begin_ = 0;
    end_ = pending;
    output_.Flush();
    for (;;) {
        // At most kKeptLineBytes are pending here, so at least kReadBytes are free; a zero-size
        // request would return 0 and pass for the end of input.
        ssize_t count = read(fd_, buffer_.get() + end_, kKeptLineBytes + kReadBytes - end_);
        if (count > 0) {
            end_ += static_cast<std::size_t>(count);
        } else if (count == 0) {
            atEnd_ = true;
        } else if (errno == EINTR) {
            continue;
        } else {
            error_ = errno;
        }
        return;
    }
}

}  // namespace somatrix::cli
