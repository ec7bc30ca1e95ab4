// result_writer.h - standard output for results: one large buffer, flushed per line only on a terminal.
#pragma once

#include <cstddef>
#include <string_view>

namespace somatrix::cli {

class ResultWriter {
public:
    static constexpr std::size_t kBufferBytes = 1 << 16;

    // Writes to the file descriptor fd; a terminal gets every line as soon as it ends.
    explicit ResultWriter(int fd);
    ResultWriter(const ResultWriter&) = delete;
    ResultWriter& operator=(const ResultWriter&) = delete;

    void Append(std::string_view text);
    void AppendNumber(double value);
    // Ends the line: '\n', and on a terminal a flush.
    void EndLine();

    // Writes what is held; false once any write has failed.
    bool Flush();
    bool Failed() const noexcept { return error_ != 0; }
    int Error() const noexcept { return error_; }  // errno of the failed write

private:
    void WriteAll(const char* bytes, std::size_t count);

    int fd_;
    bool lineBuffered_;
    int error_ = 0;
    std::size_t used_ = 0;
    char buffer_[kBufferBytes];
};

}  // namespace somatrix::cli
