// ascii_case.h - letter case as the spreadsheet ignores it in names and words: ASCII letters only.
#pragma once

#include <string_view>

namespace somatrix {

constexpr char AsciiLower(char ch) noexcept { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

// True where text is lowerWord in any letter case ("TRUE", "True", "true" for "true").
constexpr bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) noexcept {
    if (text.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (AsciiLower(text[i]) != lowerWord[i]) return false;
    }
    return true;
}

// True where a and b are the same name but for the case of their letters ("WtBiv", "wtbiv").
constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

}  // namespace somatrix
