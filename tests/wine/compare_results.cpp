// compare_results.cpp - compares what `somatrix eval` printed for a corpus with what the host emulator
// printed through an XLL, line by line, and reports per function how often and by how many units in the
// last place the two differ; and checks what the XLL printed for the worked examples, which open the
// corpus, against the results they must print.
//
// Percentiles, sentinels, table reads, conversions and BMI must match to the bit. The other results
// (the function table's Libm class of each function) pass through pow, log, exp or log10, which the add-in takes from the C runtime DLL (under Wine, Wine's
// msvcrt), or expm1, log1p and erfc, which it takes from the MinGW-w64 runtime; somatrix takes all of them
// from the GNU C library, and the two may round differently. The difference is
// measured in units in the last place of the result, counted at 1 for results below 1 (a Z-score near
// 0 comes from a cancellation, where only an absolute unit means anything):
// - pow, log and exp (the LMS transforms and the chart Z-scores they end in): at most kLibmUnits.
// - erfc (the extended BMI's exact normal distribution), which the add-in takes from the MinGW-w64
//   runtime: at most kLibmUnits. On this corpus BmiExtPercentile and BmiExtFromZ differ for a few calls,
//   by at most 2 units on 32-bit and 1 on 64-bit.
// - pow, then the gap between the median and a curve 2 SD out (the modified Z-scores): the gap is about
//   2 S of the median, so one unit of the curve becomes about 1 / (2 S) units of the score; S is 0.0275
//   at its smallest (head circumference), where kLibmUnits of the curve make about 73: at most kPowGapUnits.
// - log10 (HRZ and RRZ): Wine's differs from glibc's by one ulp for about one argument in twenty, and
//   is then nearly always the one closer to the true logarithm. HRZ and RRZ divide a difference of
//   logarithms by a standard deviation of 0.035 to 0.09 in log10 units, and RRZ's older-child reference
//   adds up three logarithms; the worst case of one ulp in each comes to about 70 units of the result:
//   at most kLog10Units.
// - log, expm1, log1p and erfc (the WHO's scores): the add-in's expm1, log1p and erfc come from the
//   MinGW-w64 runtime and differ from glibc's by up to 3 ulps in a quarter of calls. Within +-3 that
//   reaches a Z-score as such (2 units seen); beyond, the restricted form divides by the gap between the
//   2 and 3 SD curves, about a tenth of the curve itself, which turns each ulp of a curve into up to
//   about ten of the score (17 units seen over 48000 calls). A percentile, 100·Φ(Z), moves 100·φ(Z) for
//   each unit of its Z-score, up to about ten of its own units near the 2nd percentile, besides erfc's
//   own (16 units seen): at most kExpm1ErfcUnits.
// On this corpus pow, log and exp give identical results; RRZ differs for about one call in eight and
// HRZ for two calls, by at most 16 units. The summary printed at the end shows the counts.
#include "formula.h"
#include "worked_examples.h"
#include "worksheet_functions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace somatrix {
namespace {

constexpr double kLibmUnits = 4;
constexpr double kPowGapUnits = 80;
constexpr double kLog10Units = 128;
constexpr double kExpm1ErfcUnits = 32;
constexpr int kMaxReportedFaults = 20;

// How far apart a function's results may be; 0 where they must be identical.
double AllowedUnits(const std::string& name) {
    const WorksheetFunction* function = FindWorksheetFunction(name.data(), name.size());
    if (function == nullptr) return 0.0;
    switch (function->libm) {
    case Libm::PowLogExp:
    case Libm::Erfc: return kLibmUnits;
    case Libm::PowGap: return kPowGapUnits;
    case Libm::Log10: return kLog10Units;
    case Libm::Expm1Erfc: return kExpm1ErfcUnits;
    case Libm::None: break;
    }
    return 0.0;
}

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

struct FunctionTally {
    int lines = 0;
    int differing = 0;
    double maxUnits = 0.0;
    std::map<long long, int> byUnits;  // rounded up
};

struct Comparison {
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
    const double allowed = AllowedUnits(name);
    if (allowed == 0.0) return Fault(comparison, number, formula, expected, actual, "must be identical");
    if (!std::isfinite(a) || !std::isfinite(b) || IsSentinel(a) || IsSentinel(b)) {
        return Fault(comparison, number, formula, expected, actual, "sentinels and non-finite results must be identical");
    }
    const double units = UnitsApart(a, b);
    ++tally.byUnits[static_cast<long long>(std::ceil(units))];
    tally.maxUnits = std::max(tally.maxUnits, units);
    if (units > allowed) Fault(comparison, number, formula, expected, actual, "too far apart");
}

void PrintSummary(const Comparison& comparison, std::size_t lines) {
    std::printf("%zu lines compared\n%-14s %6s %9s %7s %9s  %s\n", lines, "function", "calls", "differing",
                "allowed", "max units", "differing calls by units apart, rounded up");
    for (const auto& [name, tally] : comparison.tallies) {
        std::printf("%-14s %6d %9d %7g %9.2f ", name.c_str(), tally.lines, tally.differing, AllowedUnits(name),
                    tally.maxUnits);
        for (const auto& [units, count] : tally.byUnits) std::printf(" %lld:%d", units, count);
        std::printf("\n");
    }
    std::printf("%d faults\n", comparison.faults);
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
    if (argc != 5) {
        std::fprintf(stderr, "usage: compare_results CORPUS SOMATRIX_OUTPUT ADDIN_OUTPUT WORKED_EXAMPLES\n");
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
    if (expected.size() != corpus.size() || actual.size() != corpus.size()) {
        std::printf("line counts differ: corpus %zu, somatrix %zu, add-in %zu\n", corpus.size(), expected.size(),
                    actual.size());
        return 1;
    }
    somatrix::Comparison comparison;
    for (std::size_t i = 0; i < corpus.size(); ++i) {
        somatrix::CompareLine(comparison, i + 1, corpus[i], expected[i], actual[i]);
    }
    somatrix::PrintSummary(comparison, corpus.size());
    const int exampleFaults = somatrix::CheckWorkedExamples(*examples, corpus, actual);
    return comparison.faults == 0 && exampleFaults == 0 ? 0 : 1;
}
