// file_shape.cpp - the delimiter and the decimal mark, seen in the first bytes of a file.
#include "file_shape.h"

#include <cstddef>

namespace somatrix {
namespace {

// Guesses the shape of a file from its first bytes, before records are read. The delimiter is the
// candidate seen most in the header line, and the decimal mark is decided by counting marks
// between digits in the rows, which needs the delimiter already known. Both skip quoted text by
// flipping a flag at each quote. Separate from these, known signatures give away files that are
// not text, and a delimiter can be named for messages.
constexpr char kDelimiters[] = {',', ';', '\t', '|'};
constexpr std::size_t kDelimiterCount = sizeof kDelimiters;

bool IsDigit(char ch) noexcept { return ch >= '0' && ch <= '9'; }

// Whether the mark at rows[at] stands after one to three digits and before exactly three.
bool CouldBeThousands(std::string_view rows, std::size_t at) noexcept {
    std::size_t before = 0;
    while (before < at && IsDigit(rows[at - 1 - before])) ++before;
    std::size_t after = 0;
    while (at + 1 + after < rows.size() && IsDigit(rows[at + 1 + after])) ++after;
    // 13,500 has two digits before and three after, so it is ambiguous. 1234,500 has four before
    // and can only be a decimal.
    return before <= 3 && after == 3;
}

}  // namespace

char DetectDelimiter(std::string_view firstBytes) noexcept {
    std::size_t counts[kDelimiterCount] = {};
    bool quoted = false;
    for (char ch : firstBytes) {
        // A doubled quote inside a field flips the flag twice and so changes nothing. Line breaks
        // within quotes do not end the header, as the test for them comes after the skip.
        if (ch == '"') quoted = !quoted;
        if (quoted) continue;
        if (ch == '\n' || ch == '\r') break;
        for (std::size_t i = 0; i < kDelimiterCount; ++i) counts[i] += ch == kDelimiters[i];
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < kDelimiterCount; ++i) {
        // Only a strictly higher count replaces the best, so a tie goes to the earlier entry of
        // kDelimiters, and a header with no delimiter gives the comma.
        if (counts[i] > counts[best]) best = i;
    }
    return kDelimiters[best];
}

char DetectDecimalMark(std::string_view rows, char delimiter) noexcept {
    if (delimiter == ',') return '.';
    std::size_t commas = 0;
    std::size_t points = 0;
    bool quoted = false;
    // Both ends are left out because each mark is judged by its two neighbours. Writing i + 1 <
    // size also holds for empty rows, where size - 1 would wrap around.
    for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
        const char ch = rows[i];
        if (ch == '"') quoted = !quoted;
        if (quoted || (ch != ',' && ch != '.') || !IsDigit(rows[i - 1]) || !IsDigit(rows[i + 1])) continue;
        if (CouldBeThousands(rows, i)) continue;
        commas += ch == ',';
        points += ch == '.';
    }
    // Rows holding 16,2 and 17,1 and 15.9 count two commas to one point and give a comma. A tie,
    // or no decimals at all, gives the point.
    return commas > points ? ',' : '.';
}

const char* BinaryFileKind(std::string_view firstBytes) noexcept {
    struct Signature {
        std::string_view bytes;
        const char* kind;
    };
    static constexpr Signature kSignatures[] = {
        {std::string_view("PK\x03\x04", 4), "an Excel workbook (.xlsx) or another zip archive"},
        {std::string_view("PK\x05\x06", 4), "an empty zip archive"},
        {std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), "an Excel 97-2003 workbook (.xls)"},
        {"<stata_dta>", "a Stata data file (.dta)"},
        {"$FL2", "an SPSS data file (.sav)"},
        {"$FL3", "an SPSS data file (.zsav)"},
    };
    for (const Signature& signature : kSignatures) {
        if (firstBytes.starts_with(signature.bytes)) return signature.kind;
    }
    // Stata's format before version 13: a release byte (113 to 115), the byte order (1 or 2), type 1, a 0.
    if (firstBytes.size() >= 4 && firstBytes[0] >= 113 && firstBytes[0] <= 115 &&
        (firstBytes[1] == 1 || firstBytes[1] == 2) && firstBytes[2] == 1 && firstBytes[3] == 0) {
        // The release bytes are also the letters q, r and s, so it is the three control bytes
        // after them that tell such a file from text.
        return "a Stata data file (.dta)";
    }
    return nullptr;
}

const char* DelimiterName(char delimiter) noexcept {
    switch (delimiter) {
    case ';':
        return "semicolon";
    case '\t':
        return "tab";
    case '|':
        return "vertical-bar";
    default:
        return "comma";
    }
}

}  // namespace somatrix
