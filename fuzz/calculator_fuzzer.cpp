// calculator_fuzzer.cpp - every worksheet function and chart operation on arbitrary doubles and boolean
// slots, checked for the properties every caller relies on.
#include "fuzz_check.h"
#include "fuzz_values.h"

#include "growth_calculator.h"
#include "intergrowth.h"
#include "operation_inputs.h"
#include "normal_distribution.h"
#include "tables/reference_tables.h"
#include "who_standards.h"
#include "worksheet_functions.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

using namespace somatrix;
using namespace somatrix::fuzz;

// What a function promises about its result follows from its row: a function with a sentinel returns it
// for a NaN argument and a finite result for finite arguments; a percentile is a step of the table (or the
// sentinel, or NaN from a NaN where nothing is rejected), an exact percentile lies in 0 to 100; a
// measurement that rejects input is never negative. The bare transforms and conversions, which reject nothing, promise no more.

// A percentile and the Z-score it is made from, with the same arguments.
struct PercentileOfZ {
    const char* percentile;
    const char* z;
};
constexpr PercentileOfZ kPercentilesOfZ[] = {
    {"BmiPercentile", "BmiZ"}, {"HtPercentile", "HtZ"},      {"LenPercentile", "LenZ"},
    {"WtPercentile", "WtZ"},   {"OFCPercentile", "OFCZ"},    {"WtLenPercentile", "WtLenZ"},
    {"WtHtPercentile", "WtHtZ"},
};

const WorksheetFunction& FunctionNamed(const char* name) {
    const WorksheetFunction* function = FindWorksheetFunction(name, std::strlen(name));
    FUZZ_CHECK(function != nullptr);
    return *function;
}

// A percentile is a probability rounded to three decimals, times 100: (k / 1000) * 100 for k in 0..1000.
bool IsPercentileStep(double p) {
    if (!(p >= 0.0 && p <= 100.0)) return false;
    const long k = std::lround(p * 10.0);
    for (long step = k - 1; step <= k + 1; ++step) {
        if (step >= 0 && step <= 1000 && static_cast<double>(step) / 1000.0 * 100.0 == p) return true;
    }
    return false;
}

bool IsBoolean(const WorksheetFunction& function, int index) {
    return ArgumentKindOf(function, index) == ArgumentKind::Boolean;
}

void DrawArguments(FuzzedDataProvider& data, const WorksheetFunction& function, WorksheetValue* args) {
    for (int i = 0; i < function.argumentCount; ++i) {
        if (IsBoolean(function, i)) {
            args[i].flag = NextSlot(data);
        } else {
            args[i].number = NextDouble(data);
        }
    }
}

// Stops the run where a call breaks a property, naming the call as it would be typed in a cell.
void Require(bool holds, const char* property, const WorksheetFunction& function, const WorksheetValue* args,
             double result) {
    if (holds) return;
    std::fprintf(stderr, "%s(", function.name);
    for (int i = 0; i < function.argumentCount; ++i) {
        if (i > 0) std::fprintf(stderr, ", ");
        if (IsBoolean(function, i)) {
            std::fprintf(stderr, "%u", args[i].flag);
        } else {
            std::fprintf(stderr, "%.17g", args[i].number);
        }
    }
    std::fprintf(stderr, ") = %.17g breaks: %s\n", result, property);
    __builtin_trap();
}

void CheckWorksheetFunction(const GrowthCalculator& calculator, const WorksheetFunction& function,
                            const WorksheetValue* args) {
    const double result = function.invoke(calculator, args);
    bool anyNaN = false;
    bool allFinite = true;
    for (int i = 0; i < function.argumentCount; ++i) {
        if (IsBoolean(function, i)) continue;
        anyNaN = anyNaN || std::isnan(args[i].number);
        allFinite = allFinite && std::isfinite(args[i].number);
    }

    const bool rejects = HasSentinel(function);
    if (rejects) {
        if (anyNaN) {
            Require(SameResult(result, function.sentinel), "NaN gives the sentinel", function, args, result);
        }
        if (allFinite) {
            Require(std::isfinite(result), "finite input gives a finite result", function, args, result);
        }
    }
    if (function.kind == ResultKind::Percentile) {
        if (rejects) {
            Require(result == function.sentinel || IsPercentileStep(result), "a percentile step or the sentinel",
                    function, args, result);
        } else {
            Require(anyNaN ? std::isnan(result) : IsPercentileStep(result), "NaN or a percentile step", function,
                    args, result);
        }
    }
    if (function.kind == ResultKind::ExactPercentile) {
        Require(result == function.sentinel || (result >= 0.0 && result <= 100.0), "0 to 100 or the sentinel",
                function, args, result);
    }
    if (function.kind == ResultKind::Measurement && rejects) {
        Require(result == function.sentinel || !(result < 0.0), "a measurement is 0 or above", function, args, result);
    }
    if (function.kind == ResultKind::Category) {
        Require(result == function.sentinel || (result >= 0.0 && result == std::floor(result)),
                "a category is a whole number from 0, or the sentinel", function, args, result);
    }

    // Only the low byte of a boolean slot counts: any slot gives what 0 or 1 gives.
    WorksheetValue plain[kMaxWorksheetArguments];
    std::memcpy(plain, args, sizeof plain);
    bool anySlot = false;
    for (int i = 0; i < function.argumentCount; ++i) {
        if (!IsBoolean(function, i)) continue;
        anySlot = true;
        plain[i].flag = (args[i].flag & 0xFFu) != 0 ? 1u : 0u;
    }
    if (anySlot) {
        Require(SameResult(result, function.invoke(calculator, plain)), "only the low byte of a slot counts",
                function, args, result);
    }
}

// A percentile operation is its Z-score operation followed by PctFromZ, or InvalidPct where no score is;
// where the score overflows to +inf, the Z-score is rejected and the percentile keeps its limit, 100.
void CheckPercentileOfZ(const GrowthCalculator& calculator, const PercentileOfZ& pair, const WorksheetValue* args) {
    const double percentile = FunctionNamed(pair.percentile).invoke(calculator, args);
    const double z = FunctionNamed(pair.z).invoke(calculator, args);
    if (z > InvalidZ) {
        FUZZ_CHECK(SameResult(percentile, calculator.PctFromZ(z)));
    } else {
        FUZZ_CHECK(percentile == InvalidPct || (z == InvalidZ && percentile == 100.0));
    }
}

// The percentile never falls as the Z-score rises.
void CheckPercentileOrder(const GrowthCalculator& calculator, double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return;
    const double low = std::fmin(a, b);
    const double high = std::fmax(a, b);
    FUZZ_CHECK(calculator.PctFromZ(low) <= calculator.PctFromZ(high));
}

void CheckChartEntry(const GrowthCalculator& calculator, bool infant, int row, int column) {
    const double entry = calculator.ChartEntry(infant, row, column);
    const int rows = infant ? kInfantChartTableRows : kChildChartTableRows;
    const bool inside = row >= 0 && row < rows && column >= 0 && column < kChartTableColumns;
    FUZZ_CHECK(inside ? std::isfinite(entry) : std::isnan(entry));
}

void CheckChartScore(const GrowthCalculator& calculator, int code, double ageMonths, double value) {
    const double z = calculator.ChartZ(code, ageMonths, value);
    const bool infant = code >= kFirstInfantCode && code <= kLastInfantCode;
    const bool child = code >= kFirstChildCode && code <= kLastChildCode;
    const bool noRows = child && !(ageMonths >= kChildChartStartAgeMonths);
    if ((!infant && !child) || noRows || std::isnan(ageMonths) || std::isnan(value)) {
        FUZZ_CHECK(SameResult(z, InvalidZ));
    }
    const double percentile = calculator.ChartPercentile(code, ageMonths, value);
    FUZZ_CHECK(percentile == InvalidPct || IsPercentileStep(percentile));
    FUZZ_CHECK(SameResult(percentile, z > InvalidZ ? calculator.PctFromZ(z) : InvalidPct));
}

// A weight scored on a chart keyed by length: only codes 16 to 19 name one, and the percentile is the
// Z-score's, as on the age charts.
void CheckLengthChartScore(const GrowthCalculator& calculator, int code, double lengthCm, double weightKg) {
    const double z = calculator.ChartZByLength(code, lengthCm, weightKg);
    const bool lengthChart = code >= kFirstLengthChartCode && code <= kLastLengthChartCode;
    if (!lengthChart || std::isnan(lengthCm) || std::isnan(weightKg)) FUZZ_CHECK(SameResult(z, InvalidZ));
    const double percentile = calculator.ChartPercentileByLength(code, lengthCm, weightKg);
    FUZZ_CHECK(percentile == InvalidPct || IsPercentileStep(percentile));
    FUZZ_CHECK(SameResult(percentile, z > InvalidZ ? calculator.PctFromZ(z) : InvalidPct));
}

// A WHO score is InvalidZ or finite, InvalidZ for NaN; its percentile is 100·Φ of it; it never falls as the
// measurement rises (but for rounding where the restricted form takes over); a day is one of the tables'.
void CheckWhoScore(const GrowthCalculator& calculator, int chartIndex, HostBool isMale, double key, double a,
                   double b) {
    const WhoChart chart = static_cast<WhoChart>(chartIndex);
    const double z = calculator.WhoZ(chart, isMale, key, a);
    FUZZ_CHECK(z == InvalidZ || (std::isfinite(z) && z > InvalidZ));
    if (std::isnan(key) || std::isnan(a) || chartIndex < 0 || chartIndex >= kWhoChartCount) FUZZ_CHECK(z == InvalidZ);
    const double percentile = calculator.WhoPercentile(chart, isMale, key, a);
    FUZZ_CHECK(SameResult(percentile, z > InvalidZ ? 100.0 * NormalCdf(z) : InvalidPct));
    FUZZ_CHECK(percentile == InvalidPct || (percentile >= 0.0 && percentile <= 100.0));
    const double zb = calculator.WhoZ(chart, isMale, key, b);
    if (z > InvalidZ && zb > InvalidZ && a < b) FUZZ_CHECK(z <= zb + 1e-9 * std::fmax(1.0, std::fabs(zb)));
    int day = -1;
    if (WhoAgeDay(key, day)) FUZZ_CHECK(day >= 0 && day <= kWhoLastDay);
    const WhoFlagLimits limits = WhoFlagLimitsOf(chart);
    FUZZ_CHECK(limits.lowZ <= limits.highZ);
    static_cast<void>(WhoLenHtForAge(key, a, isMale != 0));
    // The measurement at a Z-score (b taken as one) is 0 or a finite measurement, and within ±5 its Z-score
    // gives b back.
    const double value = calculator.WhoValueAtZ(chart, isMale, key, b);
    FUZZ_CHECK(value == InvalidMeasurement || (std::isfinite(value) && value > 0.0));
    if (value > 0.0 && std::fabs(b) <= 5.0) FUZZ_CHECK(std::fabs(calculator.WhoZ(chart, isMale, key, value) - b) <= 1e-12);
}

// The CDC's BMI forms at one age: the category is one of 1 to 6 or the sentinel and never falls as the BMI
// rises; the percent of the median is above 100 exactly where the distance from it is above 0.
void CheckCdcBmiForms(const GrowthCalculator& calculator, HostBool isMale, double ageMonths, double a, double b) {
    const double category = calculator.BmiCategory(isMale, ageMonths, a);
    FUZZ_CHECK(category == InvalidCategory || (category >= 1.0 && category <= 6.0));
    const double other = calculator.BmiCategory(isMale, ageMonths, b);
    if (category != InvalidCategory && other != InvalidCategory && a < b) FUZZ_CHECK(category <= other);
    const double percent = calculator.BmiPctMedian(isMale, ageMonths, a);
    const double distance = calculator.BmiDistMedian(isMale, ageMonths, a);
    FUZZ_CHECK((percent == InvalidZ) == (distance == InvalidZ) && (percent == InvalidZ) == (category == InvalidCategory));
    if (percent != InvalidZ) FUZZ_CHECK((percent > 100.0) == (distance > 0.0));
}

// A newborn score at any gestation: its day is one of the tables' or the score is rejected; the percentile is
// within 0 to 100, the size category that of the percentile, and the measurement at the percentile scores
// back to it; the corrected age never exceeds the age nor falls below it by more than 24+0 weeks short of term.
void CheckNewbornScore(const GrowthCalculator& calculator, int measure, HostBool isMale, double weeks, double days,
                       double value) {
    int day = -1;
    const bool gestation = IgGestationalDay(weeks, days, day);
    if (gestation) FUZZ_CHECK(day >= kIgFirstNewbornDay && day <= kIgLastNewbornDay);
    const IgScore score =
        IgNewbornScore(static_cast<IgNewbornMeasure>(measure), IsTrue(isMale), gestation ? day : -1, value);
    FUZZ_CHECK(score.z == InvalidZ || (std::isfinite(score.z) && score.z > InvalidZ));
    FUZZ_CHECK(score.percentile == InvalidPct || (score.percentile >= 0.0 && score.percentile <= 100.0));
    if (!gestation || std::isnan(value)) FUZZ_CHECK(score.z == InvalidZ && score.percentile == InvalidPct);
    if (measure == static_cast<int>(IgNewbornMeasure::Weight)) {
        FUZZ_CHECK(calculator.IgSizeForGA(isMale, weeks, days, value) == IgSizeCategoryOf(score.percentile));
    }
    if (gestation && score.percentile > 1e-6 && score.percentile < 100.0 - 1e-6) {
        const double back = IgNewbornValue(static_cast<IgNewbornMeasure>(measure), IsTrue(isMale), day, score.percentile);
        if (back != InvalidMeasurement) FUZZ_CHECK(std::fabs(back - value) <= 1e-6 * std::fmax(1.0, value));
    }
    const double corrected = calculator.CorrectedAgeMonths(value, weeks, days);
    if (corrected != InvalidZ) {
        FUZZ_CHECK(corrected <= value && corrected >= value - (kTermDay - kIgFirstNewbornDay) / kDaysPerMonth);
    }
}

// The 2017 AAP tables at one sex, age and height: the 90th, 95th and 95th + 12 rise, or all three are
// rejected; the percentile is 100·Φ of the Z-score; the Z-score rises with the pressure; the stage is 0 to 3
// and never falls as a pressure rises.
void CheckBp2017(const GrowthCalculator& calculator, HostBool isMale, double ageMonths, double heightCm,
                 HostBool isSystolic, double a, double b) {
    const double p90 = calculator.BP2017P90(isMale, ageMonths, heightCm, isSystolic);
    const double p95 = calculator.BP2017P95(isMale, ageMonths, heightCm, isSystolic);
    const double p95Plus12 = calculator.BP2017P95Plus12(isMale, ageMonths, heightCm, isSystolic);
    if (p90 == InvalidMeasurement) {
        FUZZ_CHECK(p95 == InvalidMeasurement && p95Plus12 == InvalidMeasurement);
    } else {
        FUZZ_CHECK(p90 > 0.0 && p90 < p95 && p95 < p95Plus12);
    }
    const double z = calculator.BP2017Z(isMale, ageMonths, heightCm, isSystolic, a);
    const double percentile = calculator.BP2017Percentile(isMale, ageMonths, heightCm, isSystolic, a);
    FUZZ_CHECK(SameResult(percentile, z > InvalidZ ? 100.0 * NormalCdf(z) : InvalidPct));
    const double zb = calculator.BP2017Z(isMale, ageMonths, heightCm, isSystolic, b);
    if (z > InvalidZ && zb > InvalidZ && a < b) FUZZ_CHECK(z <= zb);
    const double stage = calculator.BP2017Stage(isMale, ageMonths, heightCm, a, b);
    FUZZ_CHECK(stage == InvalidCategory || stage == 0.0 || stage == 1.0 || stage == 2.0 || stage == 3.0);
    if (stage != InvalidCategory && a < b) {
        FUZZ_CHECK(calculator.BP2017Stage(isMale, ageMonths, heightCm, b, b) >= stage);
        FUZZ_CHECK(calculator.BP2017Stage(isMale, ageMonths, heightCm, a, a) <= stage);
    }
}

int NextCode(FuzzedDataProvider& data) {
    if (data.ConsumeBool()) return data.ConsumeIntegralInRange<int>(-2, kLastLengthChartCode + 1);
    return data.ConsumeIntegral<int>();
}

int NextIndex(FuzzedDataProvider& data, int size) {
    if (data.ConsumeBool()) return data.ConsumeIntegralInRange<int>(-2, size + 1);
    return data.ConsumeIntegral<int>();
}

// The steps after the worksheet functions, which take the first numbers, one a row of the table.
enum Step {
    kPercentileOfZ,
    kPercentileOrder,
    kChartEntry,
    kChartScore,
    kLengthChartScore,
    kWhoScore,
    kBp2017,
    kNewbornScore,
    kCdcBmiForms,
    kStepCount
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const GrowthCalculator calculator;
    while (data.remaining_bytes() > 0) {
        const int functions = static_cast<int>(WorksheetFunctionTable.size());
        const int draw = data.ConsumeIntegralInRange<int>(0, functions + kStepCount - 1);
        const int step = draw - functions;
        WorksheetValue args[kMaxWorksheetArguments] = {};
        if (draw < functions) {
            const WorksheetFunction& function = WorksheetFunctionTable[draw];
            DrawArguments(data, function, args);
            CheckWorksheetFunction(calculator, function, args);
        } else if (step == kPercentileOfZ) {
            const PercentileOfZ& pair =
                kPercentilesOfZ[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kPercentilesOfZ) - 1)];
            DrawArguments(data, FunctionNamed(pair.z), args);
            CheckPercentileOfZ(calculator, pair, args);
        } else if (step == kPercentileOrder) {
            const double a = NextDouble(data);
            CheckPercentileOrder(calculator, a, NextDouble(data));
        } else if (step == kChartEntry) {
            const bool infant = data.ConsumeBool();
            const int row = NextIndex(data, infant ? kInfantChartTableRows : kChildChartTableRows);
            CheckChartEntry(calculator, infant, row, NextIndex(data, kChartTableColumns));
        } else if (step == kChartScore) {
            const int code = NextCode(data);
            const double ageMonths = NextDouble(data);
            CheckChartScore(calculator, code, ageMonths, NextDouble(data));
        } else if (step == kLengthChartScore) {
            const int code = NextCode(data);
            const double lengthCm = NextDouble(data);
            CheckLengthChartScore(calculator, code, lengthCm, NextDouble(data));
        } else if (step == kBp2017) {
            const HostBool isMale = NextSlot(data);
            const double ageMonths = NextDouble(data);
            const double heightCm = NextDouble(data);
            const HostBool isSystolic = NextSlot(data);
            const double a = NextDouble(data);
            CheckBp2017(calculator, isMale, ageMonths, heightCm, isSystolic, a, NextDouble(data));
        } else if (step == kNewbornScore) {
            const int measure = data.ConsumeIntegralInRange<int>(0, kIgNewbornMeasures - 1);
            const HostBool isMale = NextSlot(data);
            const double weeks = NextDouble(data);
            const double days = NextDouble(data);
            CheckNewbornScore(calculator, measure, isMale, weeks, days, NextDouble(data));
        } else if (step == kCdcBmiForms) {
            const HostBool isMale = NextSlot(data);
            const double ageMonths = NextDouble(data);
            const double a = NextDouble(data);
            CheckCdcBmiForms(calculator, isMale, ageMonths, a, NextDouble(data));
        } else {
            const int chart = NextIndex(data, kWhoChartCount);
            const HostBool isMale = NextSlot(data);
            const double key = NextDouble(data);
            const double a = NextDouble(data);
            CheckWhoScore(calculator, chart, isMale, key, a, NextDouble(data));
        }
    }
    return 0;
}
