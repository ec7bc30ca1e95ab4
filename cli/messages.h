// messages.h - what the command says on standard error.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace somatrix::cli {

// A file name is shown whole, escaped, up to the longest path the system takes.
inline constexpr std::size_t kMaxShownPathBytes = 4096;

// Writes "somatrix: <message>\n" to standard error in one write.
void ReportError(std::string_view message);

// "cannot open 'FILE': No such file or directory", the name quoted and escaped.
std::string FileErrorMessage(const char* what, std::string_view path, int error);

}  // namespace somatrix::cli
