// score_options.cpp - reading the options of `somatrix score`.
#include "score_options.h"

#include <string_view>

namespace somatrix {
namespace {

// Splits "--name=value" into name and value; hasValue tells whether '=' was there.
void SplitOption(std::string_view argument, std::string_view& name, std::string_view& value, bool& hasValue) {
    const std::size_t equals = argument.find('=');
    hasValue = equals != std::string_view::npos;
    name = hasValue ? argument.substr(0, equals) : argument;
    value = hasValue ? argument.substr(equals + 1) : std::string_view{};
}

int FindInputOption(std::string_view name) {
    for (std::size_t i = 0; i < kInputCount; ++i) {
        if (name == std::string("--") + InputOptionName(static_cast<Input>(i))) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::string ParseScoreOptions(int argc, char** argv, ScoreOptions& options) {
    bool inputSeen = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        if (!isOption) {
            if (inputSeen) return "more than one input file: " + std::string(argument);
            options.inputPath = argument;
            inputSeen = true;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::string_view name;
        std::string_view inlineValue;
        bool hasInlineValue = false;
        SplitOption(argument, name, inlineValue, hasInlineValue);

        if (name == "-h" || name == "--help" || name == "--sentinels" || name == "--columns") {
            if (hasInlineValue) return std::string(name) + " takes no value";
            if (name == "--sentinels") options.keepSentinels = true;
            else if (name == "--columns") options.showColumns = true;
            else options.help = true;
            continue;
        }

        const int input = FindInputOption(name);
        if (input < 0 && name != "-o" && name != "--output" && name != "--age-unit") {
            return "unknown option " + std::string(argument);
        }
        std::string value;
        if (hasInlineValue) {
            value = inlineValue;
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            return std::string(name) + " needs a value";
        }
        if (input >= 0) {
            if (value.empty()) return std::string(name) + " needs a column name";
            options.columns.column[input] = value;
        } else if (name == "--age-unit") {
            AgeUnit unit{};
            if (!ReadAgeUnit(value, unit)) return "--age-unit is days, weeks, months or years, not " + value;
            options.columns.ageUnit = unit;
        } else {
            if (value.empty()) return std::string(name) + " needs a file name";
            options.outputPath = value;
        }
    }
    return "";
}

}  // namespace somatrix
