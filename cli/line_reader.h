// line_reader.h - the input of `somatrix eval`, one line at a time, in large reads and flat memory.
#pragma once

#include "formula.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace somatrix::cli {

class ResultWriter;

class LineReader {
public:
    static constexpr std::size_t kReadBytes = 1 << 17;
    // Of a longer line only this much is kept: enough for ParseLine to reject it as too long.
    static constexpr std::size_t kKeptLineBytes = kMaxLineBytes + 2;

    // Reads the file descriptor fd. Results held in output are written out before every read, since
    // a read may wait: a program that feeds lines one at a time through a pipe gets each answer.
    LineReader(int fd, ResultWriter& output);

    // The next line without its '\n', valid until the next call; false at the end of the input or on
    // a read error. A last line without '\n' still counts; an empty input has no line.
    bool Next(std::string_view& line);
    int Error() const noexcept { return error_; }  // errno of the failed read, 0 if none

private:
    // Moves the unfinished line to the front and reads more behind it.
    void Fill();

    int fd_;
    ResultWriter& output_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;    // start of the unfinished line
    std::size_t end_ = 0;      // end of the bytes read
    std::size_t scanned_ = 0;  // bytes after begin_ known to hold no '\n'
    bool atEnd_ = false;
    int error_ = 0;
};

}  // namespace somatrix::cli
