// plain_text.h - the spaces around a value, the byte-order mark before a file, and text that is not UTF-8.
#pragma once

#include <string_view>

namespace somatrix {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

inline bool IsBlankOrTab(char ch) noexcept { return ch == ' ' || ch == '\t'; }

// The text without the blanks and tabs around it. Inline: every field read goes through it.
inline std::string_view TrimSpaces(std::string_view text) noexcept {
    while (!text.empty() && IsBlankOrTab(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlankOrTab(text.back())) text.remove_suffix(1);
    return text;
}

// The text without a leading UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view text) noexcept;

// True when the first bytes of a file are UTF-16 text: a UTF-16 byte-order mark, or a NUL byte beside
// every other byte of its first line, which ASCII text in UTF-16 gives.
bool LooksLikeUtf16(std::string_view firstBytes) noexcept;

}  // namespace somatrix
