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

void Fail(ParsedLine& parsed, std::string message) {
    parsed.kind = LineKind::Error;
    parsed.error = std::move(message);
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
            return message + " is not TRUE, FALSE or a number";
        case ArgumentFault::OutOfRange:
            return message + " is beyond the range of a double";
        default:
            return message + " is not a number";
    }
}

// The arguments of a call, split at the commas up to the closing bracket.
struct ArgumentList {
    // Trimmed; arguments beyond the most any function takes are only counted.
    std::string_view texts[kMaxWorksheetArguments];
    std::size_t count = 0;
    std::size_t close = std::string_view::npos;  // position of ')' in the text split, npos if missing
    bool nested = false;                         // a '(' came first: a call inside the call
};

ArgumentList SplitArguments(std::string_view text) noexcept {
    ArgumentList list;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '(') {
            list.nested = true;
            return list;
        }
        if (ch != ',' && ch != ')') continue;
        if (list.count < kMaxWorksheetArguments) list.texts[list.count] = Trim(text.substr(start, i - start));
        ++list.count;
        start = i + 1;
        if (ch == ')') {
            list.close = i;
            break;
        }
    }
    if (list.count == 1 && list.texts[0].empty()) list.count = 0;  // "()"
    return list;
}

// Reads `Name(arg, ...)` from a trimmed line that starts with its first character, into parsed.
void ParseCall(std::string_view line, ParsedLine& parsed) {
    std::size_t nameLength = NameLength(line);
    if (nameLength == 0) {
        std::string message = "expected a formula such as BmiPercentile(TRUE, 60, 16.2), found ";
        AppendQuoted(message, line);
        return Fail(parsed, std::move(message));
    }
    const WorksheetFunction* function = FindWorksheetFunction(line.data(), nameLength);
    if (function == nullptr) {
        std::string message = "unknown function ";
        AppendQuoted(message, line.substr(0, nameLength));
        return Fail(parsed, std::move(message) + " (somatrix functions lists them)");
    }
    std::string_view rest = TrimFront(line.substr(nameLength));
    if (rest.empty() || rest[0] != '(') {
        return Fail(parsed, std::string("expected '(' after ") + function->name);
    }
    rest.remove_prefix(1);

    ArgumentList list = SplitArguments(rest);
    if (list.nested) {
        return Fail(parsed, ArgumentLabel(*function, list.count) +
                                ": a formula inside a formula is not supported; "
                                "give a number, TRUE or FALSE");
    }
    if (list.close == std::string_view::npos) return Fail(parsed, "missing ')'");
    if (list.count != static_cast<std::size_t>(function->argumentCount)) {
        return Fail(parsed, WrongCountMessage(*function, list.count));
    }
    for (std::size_t i = 0; i < list.count; ++i) {
        const ArgumentKind kind = ArgumentKindOf(*function, static_cast<int>(i));
        ArgumentFault fault = ReadArgument(list.texts[i], kind, parsed.args[i]);
        if (fault != ArgumentFault::None) {
            return Fail(parsed, ArgumentMessage(*function, i, list.texts[i], fault));
        }
    }
    // The line is trimmed, so anything after the bracket holds more than spaces.
    std::string_view trailing = rest.substr(list.close + 1);
    if (!trailing.empty()) {
        std::string message = "unexpected text after ')': ";
        AppendQuoted(message, TrimFront(trailing));
        return Fail(parsed, std::move(message));
    }
    parsed.kind = LineKind::Call;
    parsed.function = function;
}

}  // namespace

ParsedLine ParseLine(std::string_view line) {
    // One ParsedLine, returned on every path: it is built in place in the caller, not copied out.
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
    ParseCall(line, parsed);
    return parsed;
}

}  // namespace somatrix
