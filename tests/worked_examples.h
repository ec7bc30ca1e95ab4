// worked_examples.h - reads tests/worked_examples.txt and tells whether a printed result matches its
// example; shared by the command line's test and the Wine test's comparison.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace somatrix::test {

enum class Match {
    Exact,   // the printed text itself ("exact", and "pinned" for an edge with no published figure)
    Digits,  // the printed number rounded to as many decimals as the expected text shows
};

struct WorkedExample {
    std::string formula;
    std::string expected;
    Match match = Match::Exact;
    int line = 0;  // in the file, for messages
};

inline std::string TrimmedText(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The examples in file order; nothing if the file cannot be read or a line is not FORMULA | EXPECTED | RULE
// (the message names the line).
inline std::optional<std::vector<WorkedExample>> ReadWorkedExamples(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::vector<WorkedExample> examples;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (TrimmedText(line).empty() || line[0] == '#') continue;
        const std::size_t first = line.find('|');
        const std::size_t second = first == std::string::npos ? first : line.find('|', first + 1);
        const std::string rule = second == std::string::npos ? "" : TrimmedText(line.substr(second + 1));
        WorkedExample example{TrimmedText(line.substr(0, first)), "", Match::Exact, number};
        if (second != std::string::npos) example.expected = TrimmedText(line.substr(first + 1, second - first - 1));
        if (rule == "digits") example.match = Match::Digits;
        if ((rule != "exact" && rule != "pinned" && rule != "digits") || example.formula.empty() ||
            example.expected.empty()) {
            error = path + ":" + std::to_string(number) + ": not FORMULA | EXPECTED | exact, digits or pinned";
            return std::nullopt;
        }
        examples.push_back(example);
    }
    return examples;
}

inline int DecimalsShown(const std::string& text) {
    const std::size_t point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// The printed number at the given decimals; a zero that only rounding made negative loses its sign.
inline std::string RoundedTo(const std::string& printed, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::strtod(printed.c_str(), nullptr));
    std::string text = buffer;
    if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);
    return text;
}

// What the printed result shows under the example's rule: equal to example.expected where it matches.
inline std::string ShownAs(const WorkedExample& example, const std::string& printed) {
    return example.match == Match::Exact ? printed : RoundedTo(printed, DecimalsShown(example.expected));
}

}  // namespace somatrix::test
