// score_options.cpp - reading the options of `somatrix score`.
#include "score_options.h"

#include "plain_text.h"
#include "quoted_text.h"

#include <charconv>
#include <string_view>

namespace somatrix {
namespace {

// Splits "--name=value" into name and value; hasValue tells whether '=' was there.
void SplitOption(std::string_view argument, std::string_view& name, std::string_view& value, bool& hasValue) {
    // Splits at the first '=' only, so a value may hold more of them: "--na=weight=99.9" gives the
    // name "--na" and the value "weight=99.9". "--log=" has hasValue true with an empty value,
    // which the parser tells apart from a bare "--log", whose value is the next argument.
    const std::size_t equals = argument.find('=');
    hasValue = equals != std::string_view::npos;
    name = hasValue ? argument.substr(0, equals) : argument;
    value = hasValue ? argument.substr(equals + 1) : std::string_view{};
}

// Returns the index of the input whose option is "--" + its name + suffix, or -1. The match is on
// the whole name, so with an empty suffix "--weight" is found but "--weight-unit" is not; the
// parser calls it again with "-unit" for that one.
int FindInputOption(std::string_view name, std::string_view suffix) {
    for (std::size_t i = 0; i < kInputCount; ++i) {
        if (name == std::string("--") + InputOptionName(static_cast<Input>(i)) + std::string(suffix)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// An option without a value, with the bool of ScoreOptions it sets. The pointer to member lets one
// loop in ParseScoreOptions serve them; flags that set something else, or exclude one another, are
// handled there by name.
struct Flag {
    std::string_view name;
    bool ScoreOptions::*member;
};
constexpr Flag kFlags[] = {
    {"-h", &ScoreOptions::help},           {"--help", &ScoreOptions::help},
    {"--sentinels", &ScoreOptions::keepSentinels}, {"--columns", &ScoreOptions::showColumns},
    {"--extrapolate", &ScoreOptions::extrapolate}, {"--exact", &ScoreOptions::exact},
    {"--replace", &ScoreOptions::replace},
};

// The longest age --correct-until takes: 100 years.
constexpr double kMaxCorrectUntilMonths = 1200.0;

// Writes months only on success. The whole text must be the number: "24" is read, while "24m"
// leaves after short of end and is refused.
std::string ReadCorrectUntil(const std::string& value, double& months) {
    double number = 0.0;
    const char* end = value.data() + value.size();
    const auto [after, error] = std::from_chars(value.data(), end, number);
    // The range is tested as a negated "inside" so that nan, which from_chars reads and which
    // fails every comparison, is refused too; "number < 0 || number > max" would let it through.
    if (value.empty() || error != std::errc{} || after != end || !(number >= 0.0 && number <= kMaxCorrectUntilMonths)) {
        return "--correct-until is an age in months from 0 to 1200, not " + Quoted(value);
    }
    months = number;
    return "";
}

// The options that take a value, apart from the input columns and their units.
constexpr std::string_view kValueOptions[] = {"-o",          "--output", "--age-unit", "--delimiter", "--decimal-mark",
                                              "--na",        "--reference", "--threads", "--date-format", "--log",
                                              "--scores",    "--keep",     "--drop", "--position-codes",
                                              "--flag-limits", "--gestation-unit", "--correct-until"};

// Lets the parser refuse an unknown name before it takes the next argument as its value. A name
// added to the list also needs a branch of its own in ParseScoreOptions: one without ends in the
// last branch, which stores the value as the output path.
bool IsValueOption(std::string_view name) {
    for (std::string_view option : kValueOptions) {
        if (name == option) return true;
    }
    return false;
}

std::string ReadDelimiter(const std::string& value, char& delimiter) {
    if (value == "," || value == "comma") {
        delimiter = ',';
    } else if (value == ";" || value == "semicolon") {
        // Three spellings of a tab: the character itself, the word, and a backslash followed by
        // the letter t, which is what arrives when the shell does not expand "\t".
        delimiter = ';';
    } else if (value == "\t" || value == "tab" || value == "\\t") {
        delimiter = '\t';
    } else if (value == "|" || value == "pipe") {
        delimiter = '|';
    } else {
        return "--delimiter is ',', ';', tab or '|', not " + Quoted(value);
    }
    return "";
}

// The reference chosen here also decides, at the end of ParseScoreOptions, whether the position
// column is read. An unknown word leaves the reference as it was.
std::string ReadReference(const std::string& value, GrowthReference& reference) {
    if (value == "cdc") {
        reference = GrowthReference::Cdc;
    } else if (value == "who") {
        reference = GrowthReference::Who;
    } else if (value == "cdc-who") {
        reference = GrowthReference::CdcWho;
    } else if (value == "who-2007") {
        reference = GrowthReference::Who2007;
    } else {
        return "--reference is cdc, who, who-2007 or cdc-who, not " + Quoted(value);
    }
    return "";
}

// "999,-9" for every input, or "weight=99.9,999.9" for one input's column.
std::string ReadMissingCodes(const std::string& value, MissingCodes& codes) {
    // kAnyInput stands for codes that hold for every input. After an '=' it also serves as the
    // "not found" value: if it is still there when the names have been searched, the name was not
    // an input.
    int input = MissingCodes::kAnyInput;
    std::string list = value;
    const std::size_t equals = value.find('=');
    if (equals != std::string::npos) {
        const std::string name = value.substr(0, equals);
        for (std::size_t i = 0; i < kInputCount; ++i) {
            if (name == InputOptionName(static_cast<Input>(i))) input = static_cast<int>(i);
        }
        if (input == MissingCodes::kAnyInput) {
            return "--na " + Quoted(value) + ": " + Quoted(name) +
                   " is not an input (sex, age, birth, visit, height, length, weight, head, bmi, sbp, dbp, hr, rr)";
        }
        list = value.substr(equals + 1);
    }
    // For "weight=99.9,999.9" the list is "99.9,999.9": the first pass takes "99.9" and moves
    // start to 5, the second finds no comma, takes "999.9" and returns. An empty list, a doubled
    // comma or a trailing one yields an empty code, which is an error.
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        const std::string code = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (code.empty()) return "--na takes codes separated by commas, none of them empty: " + Quoted(value);
        // Codes are added as they are read, so those before a faulty one stay in codes when an
        // error is returned. Repeated --na options add to the same set.
        if (!codes.Add(code, input)) return "--na takes at most " + std::to_string(kMaxMissingCodes) + " codes";
        if (comma == std::string::npos) return "";
        start = comma + 1;
    }
}

// A list separated by commas, none of its items empty.
std::string ReadList(std::string_view option, const std::string& value, std::vector<std::string>& items) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        const std::string item = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (item.empty()) return std::string(option) + " takes names separated by commas, none of them empty: " + Quoted(value);
        items.push_back(item);
        if (comma == std::string::npos) return "";
        start = comma + 1;
    }
}

// "LYING,STANDING": two codes, neither empty, not the same, and neither one of the built-in words for the
// other position.
std::string ReadPositionCodes(const std::string& value, PositionCodes& codes) {
    const std::size_t comma = value.find(',');
    const std::string usage = "--position-codes is LYING,STANDING, the two codes of the position column (1,2), not " +
                              Quoted(value);
    // Exactly one comma: none, or a second one after the first, gives the usage message.
    if (comma == std::string::npos || value.find(',', comma + 1) != std::string::npos) return usage;
    const std::string lying(TrimSpaces(std::string_view(value).substr(0, comma)));
    const std::string standing(TrimSpaces(std::string_view(value).substr(comma + 1)));
    if (lying.empty() || standing.empty() || lying == standing) return usage;
    // ReadPositionCode is called with no codes of the user's, so only the built-in words can
    // match. isStanding is looked at only after a successful read, because && stops at a failed
    // one; that is why one variable serves both calls.
    bool isStanding = false;
    if ((ReadPositionCode(lying, {}, isStanding) && isStanding) ||
        (ReadPositionCode(standing, {}, isStanding) && !isStanding)) {
        return "--position-codes " + Quoted(value) + " gives a code to the other position than its own word";
    }
    codes = {lying, standing};
    return "";
}

std::string ReadThreads(const std::string& value, std::size_t& threads) {
    std::size_t count = 0;
    for (char ch : value) {
        // The size test comes before the multiplication, so a long row of digits stops early and
        // cannot overflow: "25600" reaches 2560, and the next digit ends the loop. Setting count
        // to 0 sends this case and any non-digit to the range error below, as an empty value does.
        if (ch < '0' || ch > '9' || count > kMaxScoreThreads) {
            count = 0;
            break;
        }
        count = count * 10 + static_cast<std::size_t>(ch - '0');
    }
    if (count < 1 || count > kMaxScoreThreads) {
        return "--threads is a whole number from 1 to " + std::to_string(kMaxScoreThreads) + ", not " + Quoted(value);
    }
    threads = count;
    return "";
}

}  // namespace

// Goes through the arguments once: input path, then flags, then options with a value. Rules that
// join two options wait until after the loop, so the order on the command line does not matter.
// The first error returns at once and leaves options partly filled.
std::string ParseScoreOptions(int argc, char** argv, ScoreOptions& options) {
    bool inputSeen = false;
    bool optionsEnded = false;
    bool heightAsLength = false;
    bool heightAsStature = false;
    bool noCorrection = false;
    bool correctUntil = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A lone "-" is not an option but an input path, standard input. After "--" everything is
        // a path, so a file whose name starts with '-' can be given.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        if (!isOption) {
            if (inputSeen) return "more than one input file: " + Quoted(argument);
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

        bool isFlag = false;
        for (const Flag& flag : kFlags) {
            if (name != flag.name) continue;
            if (hasInlineValue) return std::string(name) + " takes no value";
            options.*flag.member = true;
            isFlag = true;
        }
        if (name == "--no-correction") {
            if (hasInlineValue) return std::string(name) + " takes no value";
            options.columns.correctAge = false;
            noCorrection = true;
            isFlag = true;
        }
        if (name == "--age-completed" || name == "--age-exact") {
            if (hasInlineValue) return std::string(name) + " takes no value";
            // ageCompleted is unset until one of the pair is seen. Giving the same one twice is
            // accepted; only the opposite one is an error.
            if (options.columns.ageCompleted.has_value() && *options.columns.ageCompleted != (name == "--age-completed")) {
                return "give --age-completed or --age-exact, not both";
            }
            options.columns.ageCompleted = name == "--age-completed";
            isFlag = true;
        }
        if (name == "--height-is-length" || name == "--height-is-stature") {
            if (hasInlineValue) return std::string(name) + " takes no value";
            (name == "--height-is-length" ? heightAsLength : heightAsStature) = true;
            isFlag = true;
        }
        if (isFlag) continue;

        const int input = FindInputOption(name, "");
        const int unitInput = FindInputOption(name, "-unit");
        // A "-unit" name counts only for an input that has a kind of unit. Otherwise the name must
        // be in kValueOptions, as "--gestation-unit" is.
        const bool isUnit = unitInput >= 0 && InputUnitKind(static_cast<Input>(unitInput)) != UnitKind::None;
        if (input < 0 && !isUnit && !IsValueOption(name)) return "unknown option " + Quoted(argument);
        std::string value;
        if (hasInlineValue) {
            value = inlineValue;
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it starts with, so "--na -9" reads -9 as the
            // code, not as an option. The increment keeps the loop from reading it again.
            value = argv[++i];
        } else {
            return std::string(name) + " needs a value";
        }
        std::string error;
        if (input >= 0) {
            if (value.empty()) return std::string(name) + " needs a column name or a position such as '#3'";
            options.columns.column[input] = value;
        } else if (isUnit) {
            const UnitKind kind = InputUnitKind(static_cast<Input>(unitInput));
            options.columns.unit[unitInput] = FindUnit(kind, value);
            if (options.columns.unit[unitInput] == nullptr) {
                return std::string(name) + " is " + std::string(UnitChoices(kind)) + ", not " + Quoted(value);
            }
        } else if (name == "--age-unit") {
            AgeUnit unit{};
            if (!ReadAgeUnit(value, unit)) return "--age-unit is days, weeks, months or years, not " + Quoted(value);
            options.columns.ageUnit = unit;
        } else if (name == "--gestation-unit") {
            if (value != "weeks" && value != "days") return "--gestation-unit is weeks or days, not " + Quoted(value);
            options.columns.gestationInDays = value == "days";
        } else if (name == "--correct-until") {
            error = ReadCorrectUntil(value, options.columns.correctUntilMonths);
            correctUntil = true;
        } else if (name == "--delimiter") {
            error = ReadDelimiter(value, options.delimiter);
        } else if (name == "--decimal-mark") {
            if (value != "." && value != ",") return "--decimal-mark is '.' or ',', not " + Quoted(value);
            options.decimalMark = value[0];
        } else if (name == "--threads") {
            error = ReadThreads(value, options.threads);
        } else if (name == "--na") {
            error = ReadMissingCodes(value, options.missingCodes);
        } else if (name == "--reference") {
            error = ReadReference(value, options.reference);
        } else if (name == "--date-format") {
            if (!ReadDateFormat(value, options.dateFormat)) return "--date-format is ymd, mdy or dmy, not " + Quoted(value);
        } else if (name == "--log") {
            if (value.empty()) return "--log needs a file name";
            options.logPath = value;
        } else if (name == "--scores") {
            error = ReadList(name, value, options.scores);
        } else if (name == "--keep" || name == "--drop") {
            error = ReadList(name, value, name == "--keep" ? options.keepColumns : options.dropColumns);
        } else if (name == "--position-codes") {
            error = ReadPositionCodes(value, options.positionCodes);
        } else if (name == "--flag-limits") {
            error = ReadFlagLimit(value, options.flagLimits);
        } else {
            // Only "-o" and "--output" are left here, as the other names in kValueOptions have a
            // branch above.
            if (value.empty()) return std::string(name) + " needs a file name";
            options.outputPath = value;
        }
        if (!error.empty()) return error;
    }
    if (heightAsLength && heightAsStature) return "give --height-is-length or --height-is-stature, not both";
    // correctUntil records that the option was given, which the number of months alone cannot tell
    // from its default.
    if (noCorrection && correctUntil) return "give --no-correction or --correct-until, not both";
    if (!options.keepColumns.empty() && !options.dropColumns.empty()) return "give --keep or --drop, not both";
    if (heightAsLength) options.columns.heightConvention = HeightConvention::Length;
    if (heightAsStature) options.columns.heightConvention = HeightConvention::Stature;
    // Set here, not where --reference is read, so that the final reference counts, including the
    // default when the option is absent.
    options.columns.readPosition = options.reference != GrowthReference::Cdc;
    // ReadPositionCodes refuses empty codes, so a non-empty lying means that the option was given.
    const bool codesGiven = !options.positionCodes.lying.empty();
    if (codesGiven && !options.columns.readPosition) {
        return "--position-codes applies with the WHO's charts: give --reference who or cdc-who";
    }
    return "";
}

}  // namespace somatrix
