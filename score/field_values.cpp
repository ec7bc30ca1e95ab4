// field_values.cpp - reading measurements, sex codes and missing-value codes from CSV fields.
#include "field_values.h"

#include "ascii_case.h"
#include "decimal_number.h"
#include "plain_text.h"

#include <span>

namespace somatrix {
namespace {

// Turns the text of single CSV fields into values: measurements, sex, position and oedema codes,
// and codes for missing values. The code readers walk small tables of lower-case words, compare
// without regard to case, and leave their output alone when nothing matches. ReadMeasurement tries
// the file's own decimal mark before the other one. MissingCodes is the one part with state: Add
// fills its list, and Find answers with an index into that list or a negative constant.
struct SexCode {
    std::string_view text;  // lower case
    HostBool isMale;
};

constexpr SexCode kSexCodes[] = {
    {"m", 1}, {"male", 1}, {"boy", 1}, {"1", 1}, {"true", 1},
    {"f", 0}, {"female", 0}, {"girl", 0}, {"2", 0}, {"false", 0},
};

struct YesNoCode {
    std::string_view text;  // lower case
    bool yes;
};

constexpr YesNoCode kPositionWords[] = {
    {"l", false}, {"lying", false}, {"length", false}, {"recumbent", false},
    {"h", true},  {"standing", true}, {"height", true},
};

// A 0 is in neither this table nor kSexCodes, so it is reported as unknown and not taken as no or
// female.
constexpr YesNoCode kOedemaCodes[] = {
    {"y", true}, {"yes", true}, {"1", true}, {"true", true}, {"n", false}, {"no", false}, {"2", false}, {"false", false},
};

bool ReadYesNo(std::span<const YesNoCode> codes, std::string_view text, bool& yes) noexcept {
    for (const YesNoCode& code : codes) {
        if (EqualsIgnoringCase(text, code.text)) {
            yes = code.yes;
            return true;
        }
    }
    return false;
}

bool IsDigit(char ch) noexcept { return ch >= '0' && ch <= '9'; }

// One to three digits, the mark, three digits: 1,234 or -12.500, as a thousands separator writes them.
bool LooksLikeThousands(std::string_view text, char mark) noexcept {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    const std::size_t at = text.find(mark);
    // In 1,234 the mark is at 1 and 5 - 1 - 1 = 3 digits follow, so it qualifies. 1234,567 has
    // four digits before the mark, which no thousands separator leaves, and stays a decimal.
    if (at == std::string_view::npos || at == 0 || at > 3 || text.size() - at - 1 != 3) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != at && !IsDigit(text[i])) return false;
    }
    return true;
}

}  // namespace

MeasurementRead ReadMeasurement(std::string_view text, DecimalMarks marks, int powerOfTen, double& value) noexcept {
    // A number that reads with the file's own mark is final: 1.234 in a file of points is never
    // questioned as grouping.
    if (ReadDecimalNumber(text, value, marks.own, powerOfTen) == NumberFault::None) return MeasurementRead::Number;
    const char other = marks.own == '.' ? ',' : '.';
    if (!marks.otherToo || ReadDecimalNumber(text, value, other, powerOfTen) != NumberFault::None) {
        return MeasurementRead::NotANumber;
    }
    // Read with the other mark, 1,234 gives 1.234 but may have meant 1234, so it is reported as
    // Grouping and not as a number.
    return LooksLikeThousands(text, other) ? MeasurementRead::Grouping : MeasurementRead::Number;
}

bool ReadSexCode(std::string_view text, HostBool& isMale) noexcept {
    for (const SexCode& code : kSexCodes) {
        if (EqualsIgnoringCase(text, code.text)) {
            isMale = code.isMale;
            return true;
        }
    }
    return false;
}

bool ReadPositionCode(std::string_view text, const PositionCodes& codes, bool& standing) noexcept {
    // The given codes come before the built-in words, so they win where both match, and their case
    // counts. An empty code is skipped, or it would match an empty field.
    if (!codes.lying.empty() && text == codes.lying) {
        standing = false;
        return true;
    }
    if (!codes.standing.empty() && text == codes.standing) {
        standing = true;
        return true;
    }
    return ReadYesNo(kPositionWords, text, standing);
}

bool ReadOedemaCode(std::string_view text, bool& oedema) noexcept { return ReadYesNo(kOedemaCodes, text, oedema); }

const std::vector<std::string_view>& MissingCodes::Defaults() {
    static const std::vector<std::string_view> kDefaults = {"na", "n/a", "nan", ".", "-", "null"};
    return kDefaults;
}

bool MissingCodes::Add(std::string_view code, int input) {
    if (added_.size() >= kMaxMissingCodes) return false;
    std::string lower(TrimSpaces(code));
    for (char& ch : lower) ch = AsciiLower(ch);
    double ignored = 0.0;
    // Both marks are tried, as the file's own is not known here: 99.9 and 99,9 both set the flag.
    // Once set it stays set.
    if (ReadDecimalNumber(lower, ignored) == NumberFault::None || ReadDecimalNumber(lower, ignored, ',') == NumberFault::None) {
        hasNumericCodes_ = true;
    }
    // Codes are not checked for duplicates. A repeated one takes a place of its own, but for the
    // same input Find stops at the earlier one.
    added_.push_back({std::move(lower), input});
    return true;
}

int MissingCodes::Find(std::string_view trimmedText, int input) const noexcept {
    if (trimmedText.empty()) return kUsualCode;
    for (std::string_view code : Defaults()) {
        if (EqualsIgnoringCase(trimmedText, code)) return kUsualCode;
    }
    for (std::size_t i = 0; i < added_.size(); ++i) {
        const Code& code = added_[i];
        // When input is kAnyInput, only codes added for every input can match, which is what
        // IsMissing relies on.
        if ((code.input == kAnyInput || code.input == input) && EqualsIgnoringCase(trimmedText, code.text)) {
            return static_cast<int>(i);
        }
    }
    return kNotMissing;
}

}  // namespace somatrix
