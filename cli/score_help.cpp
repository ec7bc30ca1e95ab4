// score_help.cpp - the text of `somatrix score --help`; the header names come from the mapping's own table.
#include "score_help.h"

#include "column_mapping.h"

namespace somatrix {
namespace {

struct InputHelp {
    Input input;
    const char* meaning;
};

constexpr InputHelp kInputHelp[] = {
    {Input::Sex, "sex code (see below)"},
    {Input::Age, "age in months, or in --age-unit"},
    {Input::Birth, "date of birth, YYYY-MM-DD"},
    {Input::Visit, "date of the visit, YYYY-MM-DD"},
    {Input::Height, "standing height, cm"},
    {Input::Length, "recumbent length, cm"},
    {Input::Weight, "weight, kg"},
    {Input::Head, "head circumference, cm"},
    {Input::Bmi, "body-mass index, kg/m2"},
    {Input::Sbp, "systolic blood pressure, mmHg"},
    {Input::Dbp, "diastolic blood pressure, mmHg"},
    {Input::Hr, "heart rate, beats per minute"},
    {Input::Rr, "respiratory rate, breaths per minute"},
};

constexpr const char* kIntroduction =
    "Usage: somatrix score [IN.csv] [-o OUT.csv] [options]\n"
    "\n"
    "Reads a CSV file with a header line (standard input when IN is missing or -) and writes every row\n"
    "unchanged and in order, followed by one column for each score its columns allow (standard output\n"
    "when -o is missing or -). Fields may be quoted as RFC 4180 has it: commas, quotes and line breaks\n"
    "inside quotes; lines end in LF or CRLF, and the output keeps each line's own ending.\n"
    "\n"
    "Input columns, found by header name (case-insensitive; spaces and dashes count as '_'),\n"
    "or named with the option:\n";

constexpr const char* kScores =
    "\n"
    "Score columns, named after the worksheet functions, added when their inputs are there:\n"
    "  BmiCompute                      height and weight, when there is no bmi column\n"
    "  BmiZ, BmiPercentile             sex, age, bmi (given, or computed from height and weight)\n"
    "  HtZ, HtPercentile               sex, age, height\n"
    "  LenPercentile                   sex, age, length\n"
    "  WtPercentile                    sex, age, weight\n"
    "  OFCPercentile                   sex, age, head\n"
    "  BPZ_systolic, BPI               sex, age, height, sbp\n"
    "  BPZ_diastolic                   sex, age, height, dbp\n"
    "  HRZ                             age, hr\n"
    "  RRZ                             age, rr\n"
    "Each cell is exactly what the worksheet function returns for the row (somatrix eval prints the\n"
    "same text), written in the shortest form that reads back to the same number.\n";

constexpr const char* kValues =
    "\n"
    "Values:\n"
    "  sex     M/F, male/female, boy/girl, 1/2 (1 male, 2 female, as coded in the CDC files),\n"
    "          TRUE/FALSE (TRUE male); any letter case\n"
    "  age     months, unless --age-unit says days, weeks or years, or the header is age_days,\n"
    "          agedays, age_weeks, age_years or age_yrs; days and weeks become months as\n"
    "          days / 30.4375, years as years * 12\n"
    "  dates   YYYY-MM-DD; age in months = days from birth to visit / 30.4375. An age column found\n"
    "          by name is used before dates found by name\n"
    "  numbers decimal, with a point: 12, 104.5, .5, 1e2; spaces around a field are ignored\n"
    "\n"
    "Empty cells:\n"
    "  An empty field (or one of spaces only) is a missing value: the scores that need it are left\n"
    "  empty, the others are computed, and it is not an error (an empty bmi is not computed from\n"
    "  height and weight). A score whose input the function rejects (its sentinel: -10000 or below\n"
    "  for a Z-score and BPI, -1 for a percentile, 0 for BmiCompute) is left empty too, unless\n"
    "  --sentinels is given. Missing values stay empty even then.\n"
    "\n"
    "Errors:\n"
    "  A field that cannot be read (not a number, an unknown sex code, a bad date) or a row with\n"
    "  a different number of fields than the header: the row is still written, with all its\n"
    "  scores empty (a short row is padded with empty fields first, so that the scores stay in\n"
    "  their columns), standard error names the line (where the record starts) and the column,\n"
    "  and the exit status is 1. Empty lines are copied as they are.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE   write to FILE (never the input file itself)\n"
    "  --age-unit UNIT     days, weeks, months or years: the unit of the age column\n"
    "  --sentinels         write the functions' rejection values instead of empty cells\n"
    "  --columns           print which column feeds each input and which scores apply, then stop\n"
    "  -h, --help          this text\n"
    "Column options take a header name: --height Stature. Write --opt NAME or --opt=NAME.\n"
    "\n"
    "Exit status: 0 all rows read, 1 some fields could not be read, 2 usage or file error.\n"
    "A progress line is shown on standard error when it is a terminal.\n";

}  // namespace

std::string ScoreHelpText() {
    std::string text = kIntroduction;
    for (const InputHelp& help : kInputHelp) {
        std::string line = std::string("  --") + InputOptionName(help.input) + " COLUMN";
        line.resize(24, ' ');
        line += help.meaning;
        line += "\n";
        line.append(26, ' ');
        std::string names;
        for (std::string_view alias : InputAliases(help.input)) {
            if (!names.empty()) names += ", ";
            names += alias;
        }
        text += line + names + "\n";
    }
    text += kScores;
    text += kValues;
    return text;
}

}  // namespace somatrix
