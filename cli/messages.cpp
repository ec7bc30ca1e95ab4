// messages.cpp - what the command says on standard error.
#include "messages.h"

#include "quoted_text.h"

#include <cstring>
#include <unistd.h>

namespace somatrix::cli {

void ReportError(std::string_view message) {
    std::string line = "somatrix: ";
    line += message;
    line += '\n';
    // A failed write to standard error has nowhere left to be reported.
    [[maybe_unused]] ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
}

std::string FileErrorMessage(const char* what, std::string_view path, int error) {
    std::string message = what;
    message += ' ';
    AppendQuoted(message, path, kMaxShownPathBytes);
    message += ": ";
    message += std::strerror(error);
    return message;
}

}  // namespace somatrix::cli
