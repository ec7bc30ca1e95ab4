// formula_fuzzer.cpp - the formula parser and the number formatter on arbitrary bytes: every line gets a
// defined answer, and every number that is printed reads back to the same double.
#include "fuzz_check.h"
#include "fuzz_values.h"

#include "argument_text.h"
#include "formula.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace somatrix;
using namespace somatrix::fuzz;

// A message names the fault and quotes a short, escaped piece of the line, never the line itself.
constexpr std::size_t kMaxMessageBytes = 400;

bool IsPrintableText(std::string_view text) {
    for (char ch : text) {
        if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) > 0x7E) return false;
    }
    return true;
}

// The text FormatNumber writes, in a buffer of exactly its promised size so that the sanitizer sees
// any byte written past it.
std::string Format(double value) {
    std::unique_ptr<char[]> buffer(new char[kMaxNumberText]);
    const std::size_t length = FormatNumber(value, buffer.get());
    FUZZ_CHECK(length > 0 && length <= kMaxNumberText);
    return std::string(buffer.get(), length);
}

// Formatting, then parsing, gives back the same double: as an argument alone and inside a whole line.
void CheckReadsBack(double value) {
    const std::string text = Format(value);
    WorksheetValue read;
    FUZZ_CHECK(ReadArgument(text, ArgumentKind::Number, read) == ArgumentFault::None);
    FUZZ_CHECK(SameResult(read.number, value));
    const ParsedLine line = ParseLine("=PctFromZ(" + text + ")");
    FUZZ_CHECK(line.kind == LineKind::Call);
    FUZZ_CHECK(SameResult(line.args[0].number, value));
}

bool SameParse(const ParsedLine& a, const ParsedLine& b) {
    if (a.kind != b.kind || a.function != b.function || a.error != b.error) return false;
    for (int i = 0; i < kMaxWorksheetArguments; ++i) {
        if (!SameResult(a.args[i].number, b.args[i].number) || a.args[i].flag != b.args[i].flag) return false;
    }
    return true;
}

void CheckLine(std::string_view line) {
    const ParsedLine parsed = ParseLine(line);
    switch (parsed.kind) {
        case LineKind::Blank:
            FUZZ_CHECK(parsed.function == nullptr && parsed.error.empty());
            break;
        case LineKind::Call:
            FUZZ_CHECK(parsed.function != nullptr && parsed.error.empty());
            // The host hands a boolean argument over as 1 or 0, whatever number the cell held.
            for (int i = 0; i < parsed.function->argumentCount; ++i) FUZZ_CHECK(parsed.args[i].flag <= 1u);
            CheckReadsBack(parsed.function->invoke(GrowthCalculator{}, parsed.args));
            break;
        case LineKind::Error:
            FUZZ_CHECK(parsed.function == nullptr);
            FUZZ_CHECK(!parsed.error.empty() && parsed.error.size() <= kMaxMessageBytes);
            FUZZ_CHECK(IsPrintableText(parsed.error));
            break;
    }
    // Spaces after a formula and the CR of a Windows line end change nothing.
    if (!line.empty() && line.back() == '\r') return;
    std::string padded(line);
    padded += " \t";
    FUZZ_CHECK(SameParse(parsed, ParseLine(padded)));
    FUZZ_CHECK(SameParse(parsed, ParseLine(std::string(line) + "\r")));
}

bool IsBooleanWord(std::string_view text) {
    std::string lower(text);
    for (char& ch : lower) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    return lower == "true" || lower == "false";
}

// Number text as a user types it: where it reads as a number, it reads as the double from_chars gives
// (the library's correctly rounded reading), and printing that number and reading it again gives the
// same double.
void CheckNumberText(std::string_view text) {
    WorksheetValue value;
    if (ReadArgument(text, ArgumentKind::Number, value) != ArgumentFault::None) return;
    if (!IsBooleanWord(text)) {
        const bool negative = text[0] == '-';
        const std::string_view magnitude = text[0] == '-' || text[0] == '+' ? text.substr(1) : text;
        double expected = 0.0;
        const auto [end, error] = std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(), expected);
        FUZZ_CHECK(error == std::errc() && end == magnitude.data() + magnitude.size());
        FUZZ_CHECK(SameResult(value.number, negative ? -expected : expected));
    }
    CheckReadsBack(value.number);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    CheckLine(text);
    CheckNumberText(text);
    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, bytes, sizeof raw);
        CheckReadsBack(raw);
    }
    FuzzedDataProvider data(bytes, size);
    CheckReadsBack(NextDouble(data));
    return 0;
}
