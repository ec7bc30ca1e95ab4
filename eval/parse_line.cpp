// parse_line.cpp - one line of a sheet: blank, a call `Name(arg, ...)` with its arguments read, or the fault.
#include "formula.h"

#include "argument_text.h"
#include "quoted_text.h"

namespace somatrix {
namespace {

// Editors on Windows start a UTF-8 file with this mark; it is not part of the first formula.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsSpace(char ch) noexcept { return ch == ' ' || ch == '\t'; }
bool IsLetter(char ch) noexcept { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool IsNameCharacter(char ch) noexcept {
    return IsLetter(ch) || (ch >= '0' && ch <= '9') || ch == '_' || ch == '.';
}

std::string_view TrimFront(std::string_view text) noexcept {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    return text.substr(i);
}

std::string_view Trim(std::string_view text) noexcept {
    text = TrimFront(text);
    std::size_t end = text.size();
    while (end > 0 && IsSpace(text[end - 1])) --end;
    return text.substr(0, end);
}

std::size_t NameLength(std::string_view text) noexcept {
    if (text.empty() || !IsLetter(text[0])) return 0;
    std::size_t i = 1;
    while (i < text.size() && IsNameCharacter(text[i])) ++i;
    return i;
}

// Marks parsed as an error; ParseLine returns its one ParsedLine on every path, so that it is built in
// place in the caller rather than copied on the way out.
void Fail(ParsedLine& parsed, std::string message) {
    parsed.kind = LineKind::Error;
    parsed.error = std::move(message);
}

// The letters of the arguments in the host's type text: after the result letter and the volatile mark.
const char* ArgumentLetters(const WorksheetFunction& function) noexcept {
    const char* letters = function.typeText + 1;
    return *letters == '!' ? letters + 1 : letters;
}

// "argument 2 (ageMonths)", numbered from 1 as a user counts them.
std::string ArgumentLabel(const WorksheetFunction& function, std::size_t index) {
    std::string label = "argument " + std::to_string(index + 1);
    if (index < static_cast<std::size_t>(function.argumentCount)) {
        label += " (";
        label += function.arguments[index].name;
        label += ')';
    }
    return label;
}

std::string WrongCountMessage(const WorksheetFunction& function, std::size_t given) {
    std::string message = function.name;
    message += " takes " + std::to_string(function.argumentCount) +
               (function.argumentCount == 1 ? " argument (" : " arguments (");
    for (int i = 0; i < function.argumentCount; ++i) {
        if (i > 0) message += ", ";
        message += function.arguments[i].name;
    }
    message += "), got " + std::to_string(given);
    // 1,5 meant as one and a half splits into two arguments.
    if (given > static_cast<std::size_t>(function.argumentCount)) message += " (the decimal point is '.')";
    return message;
}

std::string ArgumentMessage(const WorksheetFunction& function, std::size_t index, std::string_view text,
                            ArgumentFault fault) {
    std::string message = ArgumentLabel(function, index);
    if (fault == ArgumentFault::Empty) return message + " is empty";
    message += ": ";
    AppendQuoted(message, text);
    switch (fault) {
        case ArgumentFault::NotABoolean:
            return message + " is not TRUE, FALSE or a whole number from 0 to 4294967295";
        case ArgumentFault::OutOfRange:
            return message + " is beyond the range of a double";
        default:
            return message + " is not a number";
    }
}

}  // namespace

ParsedLine ParseLine(std::string_view line) {
    ParsedLine parsed;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLineBytes) {
        Fail(parsed, "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
        return parsed;
    }
    if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    line = Trim(line);
    if (line.empty() || line[0] == '#') return parsed;
    if (line[0] == '=') line = TrimFront(line.substr(1));

    std::size_t nameLength = NameLength(line);
    if (nameLength == 0) {
        std::string message = "expected a formula such as BmiPercentile(TRUE, 60, 16.2), found ";
        AppendQuoted(message, line);
        Fail(parsed, std::move(message));
        return parsed;
    }
    const WorksheetFunction* function = FindWorksheetFunction(line.data(), nameLength);
    if (function == nullptr) {
        std::string message = "unknown function ";
        AppendQuoted(message, line.substr(0, nameLength));
        Fail(parsed, std::move(message) + " (somatrix functions lists them)");
        return parsed;
    }
    std::string_view rest = TrimFront(line.substr(nameLength));
    if (rest.empty() || rest[0] != '(') {
        Fail(parsed, std::string("expected '(' after ") + function->name);
        return parsed;
    }
    rest.remove_prefix(1);

    // Split at the commas up to the closing bracket; arguments beyond the most any function takes are
    // only counted.
    std::string_view texts[kMaxWorksheetArguments];
    std::size_t count = 0;
    std::size_t start = 0;
    std::size_t close = std::string_view::npos;
    for (std::size_t i = 0; i < rest.size() && close == std::string_view::npos; ++i) {
        char ch = rest[i];
        if (ch == '(') {
            Fail(parsed, ArgumentLabel(*function, count) +
                             ": a formula inside a formula is not supported; give a number, TRUE or FALSE");
            return parsed;
        }
        if (ch != ',' && ch != ')') continue;
        if (count < kMaxWorksheetArguments) texts[count] = Trim(rest.substr(start, i - start));
        ++count;
        start = i + 1;
        if (ch == ')') close = i;
    }
    if (close == std::string_view::npos) {
        Fail(parsed, "missing ')'");
        return parsed;
    }
    if (count == 1 && texts[0].empty()) count = 0;  // "()"
    if (count != static_cast<std::size_t>(function->argumentCount)) {
        Fail(parsed, WrongCountMessage(*function, count));
        return parsed;
    }

    const char* letters = ArgumentLetters(*function);
    for (std::size_t i = 0; i < count; ++i) {
        ArgumentFault fault = ReadArgument(texts[i], letters[i], parsed.args[i]);
        if (fault != ArgumentFault::None) {
            Fail(parsed, ArgumentMessage(*function, i, texts[i], fault));
            return parsed;
        }
    }
    // The line is trimmed, so anything after the bracket holds more than spaces.
    std::string_view trailing = rest.substr(close + 1);
    if (!trailing.empty()) {
        std::string message = "unexpected text after ')': ";
        AppendQuoted(message, TrimFront(trailing));
        Fail(parsed, std::move(message));
        return parsed;
    }
    parsed.kind = LineKind::Call;
    parsed.function = function;
    return parsed;
}

}  // namespace somatrix
