// compare_results.cpp - compares what `somatrix eval` printed for a corpus with what the host emulator
// printed through an XLL, line by line, against the recorded maxima of tests/wine/recorded_maxima.txt;
// and checks what the XLL printed for the worked examples, which open the corpus, against the results
// they must print.
//
// A function whose result passes through no libm call (the function table's Libm::None: percentiles,
// sentinels, table reads, conversions, BMI) must match to the bit, and so must every sentinel and
// non-finite result. The others pass through pow, log, exp or log10, which the add-in takes from the C
// runtime DLL (under Wine, Wine's msvcrt), or expm1, log1p and erfc, which it takes from the MinGW-w64
// runtime; somatrix takes all of them from the GNU C library, and the two may round differently. How far
// apart is measured in units in the last place of the result, counted at 1 for results below 1 (a
// Z-score near 0 comes from a cancellation, where only an absolute unit means anything), and may grow
// past the one unit of the libm call itself:
// - a Z-score is a difference divided by a spread (the LMS form's (x/M)^L - 1 over L·S, the blood
//   pressure's distance from its regression over its SD, HRZ's and RRZ's difference of logarithms over
//   an SD of 0.035 to 0.09 in log10 units), so a unit of the libm result becomes many of the score;
// - the modified Z-scores divide by the gap between the median and a curve 2 SD out, about 2 S of the
//   median (S is 0.0275 at its smallest), so a unit of the curve becomes up to 1 / (2 S) of the score;
// - the WHO's restricted Z-score beyond +-3 divides by the gap between the 2 and 3 SD curves, and a
//   percentile, 100·Φ(Z), moves 100·φ(Z) for each unit of its Z-score besides erfc's own.
// The table records, per function and bitness, the most units apart seen on this corpus, rounded up: a
// result further apart fails, and so does a table looser than what is measured, so that its figures
// (and those the README quotes from it) are what this comparison measures. `--record` rewrites the
// bitness's column from the measurement instead; the build target record_wine_maxima runs it.
#include "formula.h"
#include "worked_examples.h"
#include "worksheet_functions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace somatrix {
namespace {

constexpr int kMaxReportedFaults = 20;

// Where the add-in takes the libm calls of a function's class from, for the table and the demo.
const char* PassesThrough(Libm libm) {
    switch (libm) {
    case Libm::PowLogExp: return "pow, log, exp (C runtime DLL)";
    case Libm::Log10: return "log10 (C runtime DLL)";
    case Libm::Erfc: return "erfc (MinGW-w64 runtime), pow, log, exp (C runtime DLL)";
    case Libm::PowGap: return "pow, log, exp (C runtime DLL), over the gap to the 2 SD curve";
    case Libm::Expm1Erfc: return "expm1, log1p, erfc (MinGW-w64 runtime), log, exp (C runtime DLL)";
    case Libm::StudentT: return "tgamma, pow, log1p, log, exp (C runtime DLL), erfc (MinGW-w64 runtime)";
    case Libm::None: break;
    }
    return "none";
}

const WorksheetFunction* Function(const std::string& name) { return FindWorksheetFunction(name.data(), name.size()); }

bool IsSentinel(double value) { return value == InvalidZ || value == InvalidPct; }

std::vector<std::string> ReadLines(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "compare_results: cannot read %s\n", path);
        std::exit(2);
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

bool ReadNumber(const std::string& text, double* value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), *value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// |a - b| in units in the last place of max(|a|, 1); both finite here.
double UnitsApart(double a, double b) {
    const double scale = std::max(std::fabs(a), 1.0);
    const double unit = std::nextafter(scale, INFINITY) - scale;
    return std::fabs(a - b) / unit;
}

// The recorded maxima, whole units, of each function on 32-bit and 64-bit; a function absent is 0 on both.
struct Recorded {
    long long win32 = 0;
    long long win64 = 0;
};
using RecordedMaxima = std::map<std::string, Recorded>;

RecordedMaxima ReadRecordedMaxima(const char* path) {
    RecordedMaxima maxima;
    int number = 0;
    for (const std::string& line : ReadLines(path)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        Recorded recorded;
        if (!(fields >> name >> recorded.win32 >> recorded.win64) || Function(name) == nullptr ||
            Function(name)->libm == Libm::None || recorded.win32 < 0 || recorded.win64 < 0 || maxima.count(name) != 0) {
            std::fprintf(stderr, "compare_results: %s:%d: not FUNCTION WIN32 WIN64, with a function that passes "
                                 "through libm calls, listed once\n", path, number);
            std::exit(2);
        }
        maxima[name] = recorded;
    }
    return maxima;
}

long long& Column(Recorded& recorded, int bitness) { return bitness == 64 ? recorded.win64 : recorded.win32; }

long long RecordedFor(const RecordedMaxima& maxima, const std::string& name, int bitness) {
    const auto found = maxima.find(name);
    if (found == maxima.end()) return 0;
    return bitness == 64 ? found->second.win64 : found->second.win32;
}

struct WorstCall {
    std::size_t line = 0;
    std::string formula, expected, actual;
};

struct FunctionTally {
    int lines = 0;
    int differing = 0;
    double maxUnits = 0.0;
    WorstCall worst;
    std::map<long long, int> byUnits;  // rounded up
};

struct Comparison {
    const RecordedMaxima* maxima = nullptr;
    int bitness = 0;
    std::map<std::string, FunctionTally> tallies;
    int faults = 0;
};

void Fault(Comparison& comparison, std::size_t number, const std::string& formula, const std::string& expected,
           const std::string& actual, const char* why) {
    if (++comparison.faults <= kMaxReportedFaults) {
        std::printf("line %zu: %s: somatrix %s, add-in %s (%s)\n", number, formula.c_str(), expected.c_str(),
                    actual.c_str(), why);
    }
}

void CompareLine(Comparison& comparison, std::size_t number, const std::string& formula, const std::string& expected,
                 const std::string& actual) {
    const ParsedLine parsed = ParseLine(formula);
    if (parsed.kind != LineKind::Call) {
        if (expected != actual) Fault(comparison, number, formula, expected, actual, "not a call, yet different");
        return;
    }
    const std::string name = parsed.function->name;
    FunctionTally& tally = comparison.tallies[name];
    ++tally.lines;
    if (expected == actual) return;
    ++tally.differing;
    double a = 0.0;
    double b = 0.0;
    if (!ReadNumber(expected, &a) || !ReadNumber(actual, &b)) {
        return Fault(comparison, number, formula, expected, actual, "not both numbers");
    }
    if (parsed.function->libm == Libm::None) {
        return Fault(comparison, number, formula, expected, actual, "no libm call: must be identical");
    }
    if (!std::isfinite(a) || !std::isfinite(b) || IsSentinel(a) || IsSentinel(b)) {
        return Fault(comparison, number, formula, expected, actual, "sentinels and non-finite results must be identical");
    }
    const double units = UnitsApart(a, b);
    ++tally.byUnits[static_cast<long long>(std::ceil(units))];
    if (units > tally.maxUnits) {
        tally.maxUnits = units;
        tally.worst = {number, formula, expected, actual};
    }
}

// Each function's measured maximum against its record: above it is a fault, and so is a record looser
// than the measurement (the worst call is printed in the summary).
void CheckMaxima(Comparison& comparison) {
    for (const auto& [name, tally] : comparison.tallies) {
        const long long measured = static_cast<long long>(std::ceil(tally.maxUnits));
        const long long recorded = RecordedFor(*comparison.maxima, name, comparison.bitness);
        if (measured == recorded) continue;
        ++comparison.faults;
        if (measured > recorded) {
            std::printf("%s: %lld units apart at worst, above the %lld recorded for %d-bit: line %zu: %s: somatrix %s, "
                        "add-in %s (after a deliberate change, the build target record_wine_maxima records it)\n",
                        name.c_str(), measured, recorded, comparison.bitness, tally.worst.line,
                        tally.worst.formula.c_str(), tally.worst.expected.c_str(), tally.worst.actual.c_str());
        } else {
            std::printf("%s: %lld units apart at worst, below the %lld recorded for %d-bit: the record is looser than "
                        "the measurement (the build target record_wine_maxima rewrites it)\n",
                        name.c_str(), measured, recorded, comparison.bitness);
        }
    }
    for (const auto& [name, recorded] : *comparison.maxima) {
        if (comparison.tallies.count(name) == 0 && RecordedFor(*comparison.maxima, name, comparison.bitness) != 0) {
            ++comparison.faults;
            std::printf("%s: recorded for %d-bit, but the corpus has no call of it\n", name.c_str(), comparison.bitness);
        }
    }
}

void PrintSummary(const Comparison& comparison, std::size_t lines) {
    std::printf("%zu lines compared on %d-bit\n%-18s %6s %9s %8s %9s  %s\n", lines, comparison.bitness, "function",
                "calls", "differing", "recorded", "max units", "differing calls by units apart, rounded up; the worst");
    for (const auto& [name, tally] : comparison.tallies) {
        std::printf("%-18s %6d %9d %8lld %9.2f ", name.c_str(), tally.lines, tally.differing,
                    RecordedFor(*comparison.maxima, name, comparison.bitness), tally.maxUnits);
        for (const auto& [units, count] : tally.byUnits) std::printf(" %lld:%d", units, count);
        if (tally.differing > 0) {
            std::printf("; line %zu: %s: %s, %s", tally.worst.line, tally.worst.formula.c_str(),
                        tally.worst.expected.c_str(), tally.worst.actual.c_str());
        }
        std::printf("\n");
    }
    std::printf("%d faults\n", comparison.faults);
}

// Rewrites the table with this bitness's measured maxima, keeping the other bitness's, in the order of
// the function table: every function that passes through libm calls (0 where none of its results
// differed), and none other.
int WriteRecordedMaxima(const char* path, const RecordedMaxima& old, const Comparison& comparison) {
    RecordedMaxima maxima = old;
    for (const auto& [name, tally] : comparison.tallies) {
        Column(maxima[name], comparison.bitness) = static_cast<long long>(std::ceil(tally.maxUnits));
    }
    std::ofstream file(path, std::ios::binary);
    file << "# recorded_maxima.txt - the most units in the last place (counted at 1 for results below 1) by which\n"
            "# the add-in's result of each function has differed from `somatrix eval`'s on the corpus of the\n"
            "# xll_corpus test, under 32-bit and 64-bit Wine. The functions listed pass through C runtime math;\n"
            "# one not listed passes through none and must be identical.\n"
            "# Written by the build target record_wine_maxima of the win32 and win64 presets (each its own\n"
            "# column); the test fails when a result is further apart, or when the table is looser.\n"
            "# function          win32  win64  the libm calls it passes through, and where the add-in takes them\n";
    for (const WorksheetFunction& function : WorksheetFunctionTable) {
        if (function.libm == Libm::None) continue;
        const Recorded recorded = maxima[function.name];
        char row[160];
        std::snprintf(row, sizeof row, "%-18s %6lld %6lld  %s\n", function.name, recorded.win32, recorded.win64,
                      PassesThrough(function.libm));
        file << row;
    }
    file.close();
    if (!file) {
        std::fprintf(stderr, "compare_results: cannot write %s\n", path);
        return 2;
    }
    std::printf("rewrote the %d-bit column of %s\n", comparison.bitness, path);
    return 0;
}

// The worked examples are the corpus's first lines: the add-in must print each example's result.
int CheckWorkedExamples(const std::vector<test::WorkedExample>& examples, const std::vector<std::string>& corpus,
                        const std::vector<std::string>& actual) {
    int faults = 0;
    for (std::size_t i = 0; i < examples.size(); ++i) {
        const test::WorkedExample& example = examples[i];
        if (i >= corpus.size() || corpus[i] != example.formula) {
            std::printf("corpus line %zu is not worked example %s\n", i + 1, example.formula.c_str());
            return faults + 1;
        }
        if (test::ShownAs(example, actual[i]) == example.expected) continue;
        if (++faults <= kMaxReportedFaults) {
            std::printf("worked example, line %d: %s: add-in %s, expected %s\n", example.line, example.formula.c_str(),
                        actual[i].c_str(), example.expected.c_str());
        }
    }
    std::printf("%zu worked examples, %d not as expected\n", examples.size(), faults);
    return faults;
}

}  // namespace
}  // namespace somatrix

int main(int argc, char** argv) {
    const bool record = argc == 8 && std::strcmp(argv[7], "--record") == 0;
    if (argc != 7 && !record) {
        std::fprintf(stderr, "usage: compare_results CORPUS SOMATRIX_OUTPUT ADDIN_OUTPUT WORKED_EXAMPLES "
                             "RECORDED_MAXIMA 32|64 [--record]\n");
        return 2;
    }
    std::string error;
    const auto examples = somatrix::test::ReadWorkedExamples(argv[4], error);
    if (!examples) {
        std::fprintf(stderr, "compare_results: %s\n", error.c_str());
        return 2;
    }
    const auto corpus = somatrix::ReadLines(argv[1]);
    const auto expected = somatrix::ReadLines(argv[2]);
    const auto actual = somatrix::ReadLines(argv[3]);
    const somatrix::RecordedMaxima maxima = somatrix::ReadRecordedMaxima(argv[5]);
    if (expected.size() != corpus.size() || actual.size() != corpus.size()) {
        std::printf("line counts differ: corpus %zu, somatrix %zu, add-in %zu\n", corpus.size(), expected.size(),
                    actual.size());
        return 1;
    }
    somatrix::Comparison comparison;
    comparison.maxima = &maxima;
    comparison.bitness = std::atoi(argv[6]);
    for (std::size_t i = 0; i < corpus.size(); ++i) {
        somatrix::CompareLine(comparison, i + 1, corpus[i], expected[i], actual[i]);
    }
    const int exampleFaults = somatrix::CheckWorkedExamples(*examples, corpus, actual);
    // Faults other than the maxima (identical results that differ, worked examples) are never recorded away.
    if (record && comparison.faults == 0 && exampleFaults == 0) {
        return somatrix::WriteRecordedMaxima(argv[5], maxima, comparison);
    }
    somatrix::CheckMaxima(comparison);
    somatrix::PrintSummary(comparison, corpus.size());
    return comparison.faults == 0 && exampleFaults == 0 ? 0 : 1;
}
