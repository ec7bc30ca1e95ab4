// field_values.h - reading the value of one CSV field: a measurement, a sex code, a missing-value code.
#pragma once

#include "growth_calculator.h"

#include <string>
#include <string_view>
#include <vector>

namespace somatrix {

// The decimal marks a file's numbers are read with: its own, and where its delimiter is not a comma
// the other one too (16,2 in a file of points, 15.9 in a file of commas).
struct DecimalMarks {
    char own = '.';
    bool otherToo = false;
};

enum class MeasurementRead {
    Number,
    NotANumber,
    Grouping,  // 1,234 in a file of points, 1.234 in one of commas: a thousands separator or a decimal mark
};

// Reads a finite decimal number (12, -0.5, .5, 1e-3, +7) in the grammar of ReadDecimalNumber, with one
// of the marks; scaled by 10^powerOfTen. Anything else is not a number: text, nan, inf, a value beyond
// the range of a double. The other mark before exactly three digits is never taken for a decimal.
MeasurementRead ReadMeasurement(std::string_view text, DecimalMarks marks, int powerOfTen, double& value) noexcept;

// Sex codes, case-insensitive: M/F, male/female, boy/girl, 1/2 (the CDC coding), TRUE/FALSE.
// TRUE is male, as the worksheet functions take it.
bool ReadSexCode(std::string_view text, HostBool& isMale) noexcept;

// How a length or height was measured: l, lying, length, recumbent or h, standing, height (any case),
// and the two codes --position-codes gives (DHS writes 1 and 2), read as they are written.
struct PositionCodes {
    std::string lying;     // empty: none beside the words
    std::string standing;
};
bool ReadPositionCode(std::string_view text, const PositionCodes& codes, bool& standing) noexcept;

// Oedema as the WHO codes it: y/n, yes/no, 1/2 (1 yes, 2 no), true/false, any case.
bool ReadOedemaCode(std::string_view text, bool& oedema) noexcept;

// The most codes --na adds, for the counts the summary gives of each.
inline constexpr std::size_t kMaxMissingCodes = 32;

// The texts that stand for a missing value: NA, N/A, NaN, ., -, NULL, any case, and the ones added
// (--na), each for every column or for one input's. An empty field is missing too.
class MissingCodes {
public:
    static constexpr int kAnyInput = -1;
    static constexpr int kNotMissing = -1;  // Find: a value
    static constexpr int kUsualCode = -2;   // Find: empty, or one of the usual codes

    struct Code {
        std::string text;  // lower case, as given
        int input;         // the Input it applies to, or kAnyInput
    };

    static const std::vector<std::string_view>& Defaults();

    // Adds a code for every input or for one; spaces around it do not count. False when kMaxMissingCodes
    // are there already.
    bool Add(std::string_view code, int input = kAnyInput);
    // Codes added that read as numbers (999): checked before a measurement is read.
    bool HasNumericCodes() const noexcept { return hasNumericCodes_; }
    // What a field of an input is: a value (kNotMissing), a usual code (kUsualCode), or the index of the
    // code added that it is.
    int Find(std::string_view trimmedText, int input) const noexcept;
    // Whether a field is missing in a column of any input: empty, a usual code, or a code for every input.
    bool IsMissing(std::string_view trimmedText) const noexcept { return Find(trimmedText, kAnyInput) != kNotMissing; }
    const std::vector<Code>& Added() const noexcept { return added_; }

private:
    std::vector<Code> added_;
    bool hasNumericCodes_ = false;
};

}  // namespace somatrix
