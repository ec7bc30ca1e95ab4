// file_shape.cpp - the delimiter and the decimal mark, seen in the first bytes of a file.
#include "file_shape.h"

#include <cstddef>

namespace somatrix {
namespace {

constexpr char kDelimiters[] = {',', ';', '\t'};

bool IsDigit(char ch) noexcept { return ch >= '0' && ch <= '9'; }

// Whether the mark at rows[at] stands after one to three digits and before exactly three.
bool CouldBeThousands(std::string_view rows, std::size_t at) noexcept {
    std::size_t before = 0;
    while (before < at && IsDigit(rows[at - 1 - before])) ++before;
    std::size_t after = 0;
    while (at + 1 + after < rows.size() && IsDigit(rows[at + 1 + after])) ++after;
    return before <= 3 && after == 3;
}

}  // namespace

char DetectDelimiter(std::string_view firstBytes) noexcept {
    std::size_t counts[3] = {};
    bool quoted = false;
    for (char ch : firstBytes) {
        if (ch == '"') quoted = !quoted;
        if (quoted) continue;
        if (ch == '\n' || ch == '\r') break;
        for (std::size_t i = 0; i < 3; ++i) counts[i] += ch == kDelimiters[i];
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < 3; ++i) {
        if (counts[i] > counts[best]) best = i;
    }
    return kDelimiters[best];
}

char DetectDecimalMark(std::string_view rows, char delimiter) noexcept {
    if (delimiter == ',') return '.';
    std::size_t commas = 0;
    std::size_t points = 0;
    bool quoted = false;
    for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
        const char ch = rows[i];
        if (ch == '"') quoted = !quoted;
        if (quoted || (ch != ',' && ch != '.') || !IsDigit(rows[i - 1]) || !IsDigit(rows[i + 1])) continue;
        if (CouldBeThousands(rows, i)) continue;
        commas += ch == ',';
        points += ch == '.';
    }
    return commas > points ? ',' : '.';
}

const char* DelimiterName(char delimiter) noexcept {
    switch (delimiter) {
    case ';':
        return "semicolon";
    case '\t':
        return "tab";
    default:
        return "comma";
    }
}

}  // namespace somatrix
