// corpus_generator.cpp - writes the generated part of the comparison corpus: calls of every worksheet
// function at the boundary ages and values of its arguments, at pseudo-random ones across their ranges,
// and at plausible measurements for the age, where real data lies; the same on every run and every
// platform (a fixed seed, no libm call, exact decimal output).
#include "worksheet_functions.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace somatrix {
namespace {

// Enough that the rare calls whose last digits differ most turn up (a few in ten thousand for some
// functions), and still some seconds under Wine for every function.
constexpr int kCallsPerFunction = 10000;
constexpr std::uint64_t kSeed = 0x5EED2000CDCull;

// SplitMix64: small, fully specified, and independent of any library's random engine.
class Sequence {
public:
    std::uint64_t Next() {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1), 53 random bits.
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1p-53; }
    std::size_t Index(std::size_t count) { return static_cast<std::size_t>(Next() % count); }

private:
    std::uint64_t state_ = kSeed;
};

struct ValueRange {
    std::vector<double> boundaries;  // the cut-offs and their neighbours
    double low;
    double high;
};

// Ages at which a chart, a table interval or a reference changes, and just beside them.
const std::vector<double> kBoundaryAges = {
    -1.0, -0.01, -1e-9, 0.0, 0.25, 0.49, 0.5, 0.51, 1.0, 10.5, 12.0, 23.5, 23.999, 24.0, 24.25, 24.4,
    24.5, 24.75, 35.4, 35.49, 35.5, 35.9, 35.99, 36.0, 36.0001, 36.01, 36.5, 40.0, 47.9, 47.999, 48.0,
    48.0001, 54.0, 59.99, 60.0, 102.5, 120.0, 191.9, 191.99, 192.0, 239.4, 239.5, 239.6, 239.99, 240.0,
    240.01, 300.0, 1000.0};

// The WHO's Z-scores of its value-at-Z functions: 0, the +-3 where the restricted form begins, +-5 and
// beyond, a curve's end far below, and the sentinel.
const ValueRange kWhoZRange = {{0.0, -0.0, 2.0, 3.0, -3.0, 3.0000001, -3.0000001, 5.0, -5.0, 8.0, -30.0, -10000.0, 1e12},
                               -5.0, 5.0};

// The WHO Child Growth Standards' functions draw from their own tables' ranges, birth to 5 years: the
// days 0.0164 months (0.499 days) and 0.0165 (0.502), 23.9999 months (day 730) and 24 (day 731),
// 60.9938 (day 1856, the last) and 60.9939; the ends of weight-for-length (45 to 110 cm) and
// weight-for-height (65 to 120 cm) and a length between two rows; measurements of 0 and below, and far
// out on either side, where the restricted Z-score takes over.
ValueRange WhoRangeFor(const std::string& name) {
    if (name == "ageMonths") {
        return {{-0.01, 0.0, 0.0164, 0.0165, 1.0, 12.0, 23.98, 23.9999, 24.0, 36.0, 48.0, 60.0, 60.9938, 60.9939,
                 61.0, 100.0},
                -1.0, 62.0};
    }
    if (name == "lengthOrHeightCm" || name == "lengthCm" || name == "heightCm") {
        return {{-1.0, 0.0, 44.99, 45.0, 45.05, 64.99, 65.0, 86.0, 109.99, 110.0, 110.01, 119.95, 120.0, 120.01},
                40.0, 125.0};
    }
    if (name == "weightKg") return {{-1.0, 0.0, 0.3, 1.0, 3.3464, 12.0, 40.0}, 0.5, 30.0};
    if (name == "z") return kWhoZRange;
    if (name == "ofcCm") return {{-1.0, 0.0, 25.0, 34.4618, 49.9652, 60.0}, 28.0, 56.0};
    return {{-1.0, 0.0, 6.0, 13.4069, 16.0189, 40.0}, 8.0, 30.0};  // bmi
}

// The 2017 AAP blood-pressure functions: the completed years at 1, 2, 13 and 18 years and a month before
// each; heights at a table column (boys of 1 year, 77.2 and 87.9 cm; boys of 10, 141.3 cm), beside one,
// and outside every column; pressures at 0 and below and at the tables' thresholds.
ValueRange Bp2017RangeFor(const std::string& name) {
    if (name == "ageMonths") {
        return {{-1.0, 0.0, 11.99, 12.0, 23.99, 24.0, 120.0, 155.99, 156.0, 215.99, 216.0, 300.0}, 6.0, 222.0};
    }
    if (name == "heightCm") return {{-1.0, 0.0, 50.0, 77.2, 77.21, 87.9, 141.3, 141.29, 173.7, 250.0}, 70.0, 200.0};
    return {{-10.0, 0.0, 0.001, 54.0, 80.0, 89.0, 90.0, 98.0, 112.0, 120.0, 130.0, 140.0}, 30.0, 180.0};
}

// Arm circumference and the skinfolds, days 91 to 1856: 2.9733 months is day 90 and 2.973305954825462 day
// 91, the first; otherwise the WHO standards' ages.
ValueRange WhoSkinfoldRangeFor(const std::string& name) {
    if (name == "ageMonths") {
        return {{-0.01, 0.0, 2.97, 2.9733, 2.973305954825462, 2.99, 3.0, 12.0, 24.0, 60.9938, 60.9939, 61.0},
                2.0, 62.0};
    }
    if (name == "z") return kWhoZRange;
    if (name == "armCm") return {{-1.0, 0.0, 5.0, 13.4779, 16.9004, 30.0}, 9.0, 22.0};
    return {{-1.0, 0.0, 1.0, 7.692, 9.7658, 30.0}, 3.0, 20.0};  // tricepsMm, subscapularMm
}

// The WHO Reference 2007, 61 to 228 months (weight to 120): the ends, just beside them, whole months and
// the month between; heights, weights and BMIs of 5 to 19 years.
ValueRange Who2007RangeFor(const std::string& name) {
    if (name == "ageMonths") {
        return {{-1.0, 60.0, 60.99, 61.0, 61.5, 100.25, 119.99, 120.0, 120.01, 120.5, 227.5, 228.0, 228.01, 229.0},
                58.0, 232.0};
    }
    if (name == "z") return kWhoZRange;
    if (name == "heightCm") return {{-1.0, 0.0, 110.2647, 176.5432, 250.0}, 95.0, 195.0};
    if (name == "weightKg") return {{-1.0, 0.0, 18.2579, 31.8578, 120.0}, 12.0, 60.0};
    return {{-1.0, 0.0, 15.2641, 22.1883, 45.0}, 11.0, 35.0};  // bmi
}

ValueRange RangeFor(const std::string& name) {
    if (name == "ageMonths") return {kBoundaryAges, -2.0, 300.0};
    // The ends of the weight-for-length (45 to 103.5 cm) and weight-for-stature (77 to 121.5 cm) charts too.
    if (name == "heightCm" || name == "lengthCm") {
        return {{-1.0, 0.0, 5.0, 5.0001, 44.999, 45.0, 45.5, 76.999, 77.0, 86.0, 95.0, 103.5, 103.50001, 121.5,
                 121.50001, 176.0},
                40.0, 200.0};
    }
    if (name == "weightKg") return {{-70.0, -1.0, 0.0, 3.5, 12.0, 13.51, 70.0}, 1.0, 120.0};
    if (name == "bmi") return {{1.999, 2.0, 2.001, 16.2, 199.999, 200.0, 200.001}, 10.0, 40.0};
    if (name == "ofcCm") return {{-0.5, 0.0, 34.7115617, 48.0}, 30.0, 55.0};
    // The parents' heights of the mid-parental height; a daughter's target at 0 or below.
    if (name == "fatherCm" || name == "motherCm") return {{-1.0, 0.0, 6.0, 6.5, 150.0, 180.0, 1e308}, 140.0, 200.0};
    if (name == "bpMmHg") return {{-10.0, 0.0, 0.001, 70.0, 100.0, 120.0}, 40.0, 180.0};
    if (name == "heartRate") return {{-5.0, 0.0, 1e-6, 70.0, 80.9226, 100.0}, 40.0, 220.0};
    if (name == "respRate") return {{-3.0, 0.0, 1e-6, 15.0, 25.0, 40.0}, 8.0, 80.0};
    if (name == "inches" || name == "pounds") return {{-1.0, 0.0, 2.2, 10.0, 100.0}, -10.0, 400.0};
    // The Z of VFromZLMS, the bare transform, stays clear of -10000: there Wine's exp, which the add-in
    // takes from the C runtime DLL, returns 1 + x for x below about -1024 instead of 0.
    if (name == "Z") {
        return {{0.0, -0.0, 0.0005, 0.125, -0.125, 1.35633, -1.35633, 3.28, 3.29, -3.29, -3.2901, 4.09, 4.1, 1e12},
                -5.0, 5.0};
    }
    // With the extended BMI's 95th percentile and cap, a curve's end and the sentinel as a Z-score.
    if (name == "z") {
        return {{0.0, -0.0, 0.0005, 0.125, -0.125, 1.35633, -1.35633, 1.6448536269514722, 3.28, 3.29, -3.29,
                 -3.2901, 4.09, 4.1, 6.2, 8.21, 8.2100001, -10000.0, 1e12},
                -5.0, 5.0};
    }
    if (name == "L") return {{0.0, 0.009, -0.0099, 0.01, -0.01, 0.5, 1.0, -1.0, -2.0}, -3.0, 3.0};
    if (name == "M") return {{0.0, 10.0, 16.57502768, 49.98888408}, 2.0, 200.0};
    if (name == "S") return {{0.0, 0.05, 0.1}, 0.02, 0.2};
    return {{0.0, 1.0, 10.0, 12.0, -5.0}, 0.0, 200.0};  // an LMS measurement value
}

// The INTERGROWTH-21st functions and corrected age: gestations around 24+0, the switch at 33+0 and 37+0 and
// the ends, gestational days whole and not; newborn and preterm measurements from far below to far above
// their curves, 0, and beyond the 1000 accepted; percentiles at and near 0 and 100; postmenstrual ages and
// the weight-for-length lengths at their ends.
ValueRange IgRangeFor(const std::string& name) {
    if (name == "gaWeeks") return {{23.0, 23.99, 24.0, 32.0, 32.99, 33.0, 36.0, 37.0, 40.0, 42.0, 42.01}, 24.0, 42.0};
    if (name == "gaDays") return {{-1.0, 0.0, 0.5, 3.0, 5.99, 6.0, 6.01}, 0.0, 6.0};
    if (name == "pmaWeeks") return {{26.99, 27.0, 33.0, 40.0, 52.0, 64.0, 64.01}, 27.0, 64.0};
    if (name == "lengthCm") return {{-1.0, 0.0, 34.99, 35.0, 35.05, 48.0, 65.0, 65.01, 1000.0, 1000.5}, 28.0, 62.0};
    if (name == "hcCm") return {{-1.0, 0.0, 20.0, 34.3, 1000.0, 1001.0}, 20.0, 45.0};
    if (name == "weightKg") return {{-1.0, 0.0, 0.2, 0.785, 3.5, 1000.0, 1000.5}, 0.3, 7.0};
    if (name == "percentile") return {{-1.0, 0.0, 1e-9, 0.01, 3.0, 10.0, 50.0, 90.0, 99.99, 100.0}, 0.1, 99.9};
    return {kBoundaryAges, -2.0, 60.0};  // ageMonths
}

ValueRange RangeOf(const WorksheetFunction& function, const std::string& name) {
    const std::string_view functionName(function.name);
    if (functionName.starts_with("BP2017")) return Bp2017RangeFor(name);
    if (functionName.starts_with("Ig") || functionName == "CorrectedAgeMonths") return IgRangeFor(name);
    if (functionName.starts_with("Who2007")) return Who2007RangeFor(name);
    if (functionName.starts_with("WhoArm") || functionName.starts_with("WhoTriceps") ||
        functionName.starts_with("WhoSubscapular")) {
        return WhoSkinfoldRangeFor(name);
    }
    return functionName.starts_with("Who") ? WhoRangeFor(name) : RangeFor(name);
}

// A rough typical child, piecewise linear in age (months) or length (cm): what a measurement near the
// middle of its chart looks like, where real data lies and where the LMS forms cancel most.
struct Knot {
    double at;
    double value;
};

double Interpolated(const std::vector<Knot>& knots, double at) {
    if (at <= knots.front().at) return knots.front().value;
    for (std::size_t i = 1; i < knots.size(); ++i) {
        if (at <= knots[i].at) {
            const double share = (at - knots[i - 1].at) / (knots[i].at - knots[i - 1].at);
            return knots[i - 1].value + share * (knots[i].value - knots[i - 1].value);
        }
    }
    return knots.back().value;
}

const std::vector<Knot> kTypicalLength = {{0, 50}, {12, 75}, {24, 87}, {60, 110}, {120, 138}, {192, 170}, {240, 172}};
const std::vector<Knot> kTypicalWeight = {{0, 3.4}, {12, 9.6}, {24, 12.3}, {60, 18.5}, {120, 32}, {192, 60}, {240, 66}};
const std::vector<Knot> kTypicalHead = {{0, 35}, {12, 46}, {24, 48.5}, {36, 49.5}, {60, 51}};
const std::vector<Knot> kTypicalBmi = {{0, 13.4}, {12, 17}, {24, 16.4}, {60, 15.4}, {120, 17}, {192, 21}, {240, 22.5}};
const std::vector<Knot> kTypicalArm = {{3, 14}, {12, 15.5}, {24, 16}, {60, 17}};
const std::vector<Knot> kTypicalTriceps = {{3, 9.7}, {12, 9}, {24, 8.5}, {60, 8}};
const std::vector<Knot> kTypicalSubscapular = {{3, 7.7}, {12, 6.8}, {24, 6.3}, {60, 5.7}};
const std::vector<Knot> kTypicalHeartRate = {{0, 140}, {24, 110}, {120, 85}, {240, 75}};
const std::vector<Knot> kTypicalRespRate = {{0, 45}, {24, 28}, {120, 20}, {240, 16}};

// Roughly normal, mean 0 and SD 1 (a sum of four uniforms), with no libm call, the same everywhere.
double RoughlyNormal(Sequence& sequence) {
    return (sequence.Unit() + sequence.Unit() + sequence.Unit() + sequence.Unit() - 2.0) * 1.7320508075688772;
}

// A plausible value of the argument for the ones drawn before it (the age, or the length that a weight
// is for), as a relative spread around the typical child; 0 when it has none.
double PlausibleArgument(const std::string& name, double age, double length, Sequence& sequence) {
    double typical = 0.0;
    double spread = 0.0;
    if (name == "heightCm" || name == "lengthCm" || name == "lengthOrHeightCm") {
        typical = Interpolated(kTypicalLength, age), spread = 0.045;
    } else if (name == "weightKg" && length > 0.0) {
        // Weight for length: a BMI of about 16 at that length.
        typical = 16.0 * length * length / 10000.0, spread = 0.12;
    } else if (name == "weightKg") {
        typical = Interpolated(kTypicalWeight, age), spread = 0.14;
    } else if (name == "ofcCm") {
        typical = Interpolated(kTypicalHead, age), spread = 0.035;
    } else if (name == "bmi") {
        typical = Interpolated(kTypicalBmi, age), spread = 0.12;
    } else if (name == "armCm") {
        typical = Interpolated(kTypicalArm, age), spread = 0.08;
    } else if (name == "tricepsMm") {
        typical = Interpolated(kTypicalTriceps, age), spread = 0.2;
    } else if (name == "subscapularMm") {
        typical = Interpolated(kTypicalSubscapular, age), spread = 0.2;
    } else if (name == "fatherCm") {
        typical = 176.0, spread = 0.04;
    } else if (name == "motherCm") {
        typical = 163.0, spread = 0.04;
    } else if (name == "heartRate") {
        typical = Interpolated(kTypicalHeartRate, age), spread = 0.15;
    } else if (name == "respRate") {
        typical = Interpolated(kTypicalRespRate, age), spread = 0.2;
    } else if (name == "bpMmHg") {
        typical = 100.0, spread = 0.15;
    }
    return typical * (1.0 + spread * RoughlyNormal(sequence));
}

double RoundedToTwoDecimals(double value) { return static_cast<double>(static_cast<std::int64_t>(value * 100.0)) / 100.0; }

// The earlier arguments of a call that a plausible measurement depends on.
struct Drawn {
    double age = 0.0;
    double length = 0.0;  // of weight for length or height; 0 for the age charts
};

// A third of the arguments sit on a boundary, a third are drawn from the range, and a third are a
// plausible measurement for the age (or length); half of the drawn ones are rounded to two decimals as
// measurements are usually written.
double NumberArgument(const ValueRange& range, const std::string& name, const Drawn& drawn, Sequence& sequence) {
    const std::uint64_t kind = sequence.Next() % 3;
    if (kind == 0) return range.boundaries[sequence.Index(range.boundaries.size())];
    double value = range.low + (range.high - range.low) * sequence.Unit();
    if (kind == 2) {
        const double plausible = PlausibleArgument(name, drawn.age, drawn.length, sequence);
        if (plausible > 0.0) value = plausible;
    }
    return sequence.Next() % 2 == 0 ? RoundedToTwoDecimals(value) : value;
}

// Mostly TRUE and FALSE; sometimes a number, which the host turns into TRUE when nonzero (256 and 0.5
// are TRUE), so the add-in must receive 1 or 0, never the number's low byte.
std::string BooleanArgument(Sequence& sequence) {
    static const char* const kValues[] = {"TRUE", "FALSE", "TRUE", "FALSE", "0", "1", "2", "256", "0.5", "-1"};
    return kValues[sequence.Index(std::size(kValues))];
}

std::string NumberText(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string Call(const WorksheetFunction& function, Sequence& sequence) {
    std::string line = function.name;
    line += '(';
    Drawn drawn;
    for (int i = 0; i < function.argumentCount; ++i) {
        if (i > 0) line += ", ";
        if (ArgumentKindOf(function, i) == ArgumentKind::Boolean) {
            line += BooleanArgument(sequence);
            continue;
        }
        const std::string name = function.arguments[i].name;
        const double value = NumberArgument(RangeOf(function, name), name, drawn, sequence);
        if (name == "ageMonths") drawn.age = value;
        // The length or height a weight is for, where it comes before the weight and no age does.
        if (name != "ageMonths" && drawn.age == 0.0 && name.ends_with("Cm")) drawn.length = value;
        line += NumberText(value);
    }
    return line + ')';
}

}  // namespace
}  // namespace somatrix

// Written to a file in binary mode, so the lines end the same on every platform.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: corpus_generator OUTPUT\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "corpus_generator: cannot write %s\n", argv[1]);
        return 2;
    }
    somatrix::Sequence sequence;
    for (const somatrix::WorksheetFunction& function : somatrix::WorksheetFunctionTable) {
        for (int i = 0; i < somatrix::kCallsPerFunction; ++i) {
            std::fprintf(out, "%s\n", Call(function, sequence).c_str());
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
