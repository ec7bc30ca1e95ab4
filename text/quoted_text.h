// quoted_text.h - input shown in a message: quoted, escaped and cut short, never raw bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace somatrix {

// Most input bytes a message shows; longer text is cut and marked with "...".
inline constexpr std::size_t kMaxQuotedBytes = 40;

// Appends text in single quotes: printable ASCII as it is, a quote or backslash escaped with a
// backslash, a tab as \t, every other byte (control, NUL, non-ASCII) as \xNN. Only the first
// maxBytes bytes are shown.
void AppendQuoted(std::string& message, std::string_view text, std::size_t maxBytes = kMaxQuotedBytes);

// The same, as a string of its own.
std::string Quoted(std::string_view text, std::size_t maxBytes = kMaxQuotedBytes);

}  // namespace somatrix
