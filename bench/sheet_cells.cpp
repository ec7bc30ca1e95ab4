// sheet_cells.cpp - realistic worksheet arguments for one function, drawn once, and the libm calls they need.
#include "sheet_cells.h"

#include "normal_distribution.h"
#include "operation_inputs.h"
#include "tables/reference_tables.h"
#include "vital_rate_references.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string_view>

namespace somatrix::bench {
namespace {

// Every chart code: the infant charts' and the child charts', each male code followed by the female.
constexpr int kChartCodeCount = (kLastInfantCode - kFirstInfantCode + 1) + (kLastChildCode - kFirstChildCode + 1);
constexpr std::array<int, kChartCodeCount> kChartCodes = [] {
    std::array<int, kChartCodeCount> codes{};
    std::size_t i = 0;
    for (int code = kFirstInfantCode; code <= kLastInfantCode; ++code) codes[i++] = code;
    for (int code = kFirstChildCode; code <= kLastChildCode; ++code) codes[i++] = code;
    return codes;
}();

constexpr int kInfantLastRow = kInfantChartTableRows - 1;
constexpr int kChildLastRow = kChildChartTableRows - 1;

// Measurements lie within three standard deviations of the median, as nearly all of a sheet's do.
constexpr double kMaxDrawnZ = 3.0;

class Draw {
public:
    explicit Draw(unsigned seed) : engine_(seed) {}

    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(engine_); }
    double Z() { return std::clamp(std::normal_distribution<double>(0.0, 1.0)(engine_), -kMaxDrawnZ, kMaxDrawnZ); }
    HostBool Flag() { return std::bernoulli_distribution(0.5)(engine_) ? 1u : 0u; }
    bool Chance(double share) { return std::bernoulli_distribution(share)(engine_); }
    int Index(int count) { return std::uniform_int_distribution<int>(0, count - 1)(engine_); }

    const GrowthCalculator calculator{};

private:
    std::mt19937_64 engine_;
};

Lms RowLms(const GrowthCalculator& calculator, int code, int row) {
    const bool infant = code < kStatureForAgeCode;
    const int column = ChartLColumn(infant ? code : code - kChildChartCodeBase);
    return {calculator.ChartEntry(infant, row, column), calculator.ChartEntry(infant, row, column + 1),
            calculator.ChartEntry(infant, row, column + 2)};
}

// The chart row nearest the age: close enough to the interpolated parameters to give the same range.
Lms NearestLms(const GrowthCalculator& calculator, int code, double ageMonths) {
    const bool infant = code < kStatureForAgeCode;
    const int month = static_cast<int>(ageMonths + 0.5);
    const int row = infant ? std::min(month, kInfantLastRow)
                           : std::min(month - static_cast<int>(kChildChartStartAgeMonths), kChildLastRow);
    return RowLms(calculator, code, row);
}

void AddZFromVLMSFloor(double value, const Lms& lms, LibmCalls& floor) {
    const double r = value / lms.M;
    if (UsesLogForm(lms.L)) {
        floor.log.push_back(r);
    } else {
        floor.pow.emplace_back(r, lms.L);
    }
}

void AddVFromZLMSFloor(double z, const Lms& lms, LibmCalls& floor) {
    if (UsesLogForm(lms.L)) {
        floor.exp.push_back(z * lms.S);
    } else {
        floor.pow.emplace_back(1.0 + z * lms.L * lms.S, 1.0 / lms.L);
    }
}

// A measurement at a drawn Z-score on the chart at that age; its libm call goes to the floor.
double DrawMeasurement(Draw& draw, int code, double ageMonths, LibmCalls& floor) {
    const Lms lms = NearestLms(draw.calculator, code, ageMonths);
    double value;
    do {
        value = draw.calculator.VFromZLMS(draw.Z(), lms.L, lms.M, lms.S);
    } while (!(value > 0.0 && std::isfinite(value)));  // far out, a strongly skewed chart has no measurement
    AddZFromVLMSFloor(value, lms, floor);
    return value;
}

Lms RandomChartRow(Draw& draw) {
    const int code = kChartCodes[draw.Index(static_cast<int>(std::size(kChartCodes)))];
    const int rows = (code < kStatureForAgeCode ? kInfantLastRow : kChildLastRow) + 1;
    return RowLms(draw.calculator, code, draw.Index(rows));
}

void SetNumbers(CellArguments& cell, std::initializer_list<double> numbers) {
    std::size_t i = 0;
    for (double number : numbers) cell[i++].number = number;
}

// sex, age, measurement on one chart pair, ages uniform over [low, high).
void DrawGrowthCell(Draw& draw, CellArguments& cell, LibmCalls& floor, int maleCode, double low, double high) {
    const HostBool isMale = draw.Flag();
    const double age = draw.Uniform(low, high);
    cell[0].flag = isMale;
    cell[1].number = age;
    cell[2].number = DrawMeasurement(draw, maleCode + (isMale ? 0 : 1), age, floor);
}

// A height of a child of that age, scored on the length chart below 36 months as the operations do.
double DrawHeight(Draw& draw, HostBool isMale, double age, LibmCalls& floor) {
    const int sex = isMale ? 0 : 1;
    if (ScoresHeightOnLengthChart(age)) return DrawMeasurement(draw, kLengthForAgeCode + sex, age, floor) - kHeightOffsetCm;
    return DrawMeasurement(draw, kStatureForAgeCode + sex, std::min(age, kChildChartEndAgeMonths), floor);
}

// Blood pressure is taken from one year on; the reference ends at 17 years.
constexpr double kBpLowAgeMonths = 12.0;
constexpr double kBpHighAgeMonths = 216.0;

void DrawBpCell(Draw& draw, CellArguments& cell, LibmCalls& floor, bool withSystolicFlag) {
    const HostBool isMale = draw.Flag();
    const double age = draw.Uniform(kBpLowAgeMonths, kBpHighAgeMonths);
    const HostBool systolic = withSystolicFlag ? draw.Flag() : 1u;
    cell[0].flag = isMale;
    cell[1].number = age;
    cell[2].number = DrawHeight(draw, isMale, age, floor);
    const double bp = systolic ? 105.0 + 12.0 * draw.Z() : 62.0 + 11.0 * draw.Z();
    if (withSystolicFlag) {
        cell[3].flag = systolic;
        cell[4].number = bp;
    } else {
        cell[3].number = bp;
    }
}

using DrawCell = void (*)(Draw&, CellArguments&, LibmCalls&);

struct FunctionDraw {
    std::string_view function;
    DrawCell draw;
};

constexpr FunctionDraw kFunctionDraws[] = {
    {"PctFromZ", [](Draw& d, CellArguments& c, LibmCalls&) { c[0].number = 1.5 * d.Z(); }},
    {"ZFromVLMS",
     [](Draw& d, CellArguments& c, LibmCalls& f) {
         const Lms lms = RandomChartRow(d);
         const double value = d.calculator.VFromZLMS(d.Z(), lms.L, lms.M, lms.S);
         SetNumbers(c, {value, lms.L, lms.M, lms.S});
         AddZFromVLMSFloor(value, lms, f);
     }},
    {"VFromZLMS",
     [](Draw& d, CellArguments& c, LibmCalls& f) {
         const Lms lms = RandomChartRow(d);
         const double z = d.Z();
         SetNumbers(c, {z, lms.L, lms.M, lms.S});
         AddVFromZLMSFloor(z, lms, f);
     }},
    {"CmFromIn", [](Draw& d, CellArguments& c, LibmCalls&) { c[0].number = d.Uniform(18.0, 75.0); }},
    {"KgFromLb", [](Draw& d, CellArguments& c, LibmCalls&) { c[0].number = d.Uniform(5.0, 250.0); }},
    {"BmiCompute",
     [](Draw& d, CellArguments& c, LibmCalls&) {
         const double heightCm = d.Uniform(75.0, 195.0);
         const double heightM = heightCm / 100.0;
         SetNumbers(c, {heightCm, d.Uniform(13.0, 32.0) * heightM * heightM});
     }},
    {"BmiZ", [](Draw& d, CellArguments& c, LibmCalls& f) { DrawGrowthCell(d, c, f, kBmiForAgeCode, kChildChartStartAgeMonths, kChildChartEndAgeMonths); }},
    {"BmiPercentile",
     [](Draw& d, CellArguments& c, LibmCalls& f) { DrawGrowthCell(d, c, f, kBmiForAgeCode, kChildChartStartAgeMonths, kChildChartEndAgeMonths); }},
    {"HtZ", [](Draw& d, CellArguments& c, LibmCalls& f) { DrawGrowthCell(d, c, f, kStatureForAgeCode, kChildChartStartAgeMonths, kChildChartEndAgeMonths); }},
    {"HtPercentile",
     [](Draw& d, CellArguments& c, LibmCalls& f) { DrawGrowthCell(d, c, f, kStatureForAgeCode, kChildChartStartAgeMonths, kChildChartEndAgeMonths); }},
    {"LenPercentile",
     [](Draw& d, CellArguments& c, LibmCalls& f) { DrawGrowthCell(d, c, f, kLengthForAgeCode, 0.0, kInfantChartEndAgeMonths); }},
    {"WtPercentile",
     [](Draw& d, CellArguments& c, LibmCalls& f) {
         // Infants and children in one column: the operation switches charts at 36 months.
         const HostBool isMale = d.Flag();
         const double age = d.Uniform(0.0, kChildChartEndAgeMonths);
         const int maleCode = ScoresWeightOnInfantChart(age) ? kInfantWeightForAgeCode : kChildWeightForAgeCode;
         c[0].flag = isMale;
         c[1].number = age;
         c[2].number = DrawMeasurement(d, maleCode + (isMale ? 0 : 1), age, f);
     }},
    {"OFCPercentile",
     [](Draw& d, CellArguments& c, LibmCalls& f) { DrawGrowthCell(d, c, f, kHeadCircumferenceForAgeCode, 0.0, kInfantChartEndAgeMonths); }},
    {"BPZ", [](Draw& d, CellArguments& c, LibmCalls& f) { DrawBpCell(d, c, f, true); }},
    {"BPI", [](Draw& d, CellArguments& c, LibmCalls& f) { DrawBpCell(d, c, f, false); }},
    {"HRZ",
     [](Draw& d, CellArguments& c, LibmCalls& f) {
         const double rate = d.Uniform(55.0, 140.0);
         SetNumbers(c, {d.Uniform(kOlderChildStartAgeMonths, 216.0), rate});
         f.log10.push_back(rate);
     }},
    {"RRZ",
     [](Draw& d, CellArguments& c, LibmCalls& f) {
         // From birth: one logarithm below 48 months, three from 48 months (the rate and both limits).
         const double age = d.Uniform(0.0, 216.0);
         if (age < kOlderChildStartAgeMonths) {
             const double rate = d.Uniform(20.0, 60.0);
             SetNumbers(c, {age, rate});
             f.log10.push_back(rate);
             return;
         }
         const double rate = d.Uniform(12.0, 32.0);
         const double years = std::min(age * kYearsPerMonth, kMaxAgeYears);
         SetNumbers(c, {age, rate});
         f.log10.push_back(rate + kRespRateOffset);
         f.log10.push_back(kUpperRespLimitConstant - kUpperRespLimitPerYear * years);
         f.log10.push_back(kLowerRespLimitConstant - kLowerRespLimitPerYear * years);
     }},
};


// The rows with no draw of their own above draw each argument from the range it accepts. A sex is either at
// even odds; the Z-score of a measurement at a Z-score is a drawn Z; the measurement a row scores is the one
// at a drawn Z-score on the row's own chart, found through the first Z-score row of the table with the same
// arguments (the row itself, or HtZ for HtModZ, WhoWtZ for WhoWtPercentile); any other number is uniform
// over its range, within the everyday span of its unit.
struct UnitSpan {
    std::string_view unit;
    double low, high;
};
constexpr UnitSpan kEverydaySpans[] = {{"months", 0.0, 240.0}, {"cm", 45.0, 190.0},  {"kg", 2.0, 100.0},
                                       {"kg/m2", 12.0, 35.0},  {"mmHg", 55.0, 130.0}, {"beats/min", 55.0, 140.0},
                                       {"breaths/min", 12.0, 60.0}};

struct Span {
    double low, high;
};

// The argument's range within the everyday span of its unit.
Span EverydaySpan(const WorksheetArgument& argument) {
    Span span{argument.low, argument.high};
    for (const UnitSpan& everyday : kEverydaySpans) {
        if (everyday.unit != argument.unit) continue;
        span = {std::max(span.low, everyday.low), std::min(span.high, everyday.high)};
    }
    if (!std::isfinite(span.low) || !std::isfinite(span.high)) return {0.5, 2.0};
    return span;
}

bool SameArgument(const WorksheetArgument& a, const WorksheetArgument& b) {
    return std::string_view(a.name) == b.name && std::string_view(a.unit) == b.unit && a.low == b.low &&
           a.high == b.high;
}

bool SameArguments(const WorksheetFunction& a, const WorksheetFunction& b) {
    if (a.argumentCount != b.argumentCount || std::string_view(a.typeText) != b.typeText) return false;
    for (int i = 0; i < a.argumentCount; ++i) {
        if (!SameArgument(a.arguments[i], b.arguments[i])) return false;
    }
    return true;
}

// The Z-score row whose chart scores the row's measurement; null where there is none.
const WorksheetFunction* ZScoreRowOf(const WorksheetFunction& function) {
    for (const WorksheetFunction& row : WorksheetFunctionTable) {
        if (row.kind == ResultKind::ZScore && SameArguments(row, function)) return &row;
    }
    return nullptr;
}

bool IsZScoreArgument(const WorksheetArgument& argument) { return std::string_view(argument.unit) == "Z-score"; }

constexpr int kBisections = 40;

// The measurement (the last argument) at which the Z-score row gives z, the other arguments as in cell: the
// Z-score rises with the measurement, and a rejected measurement lies below the lowest accepted.
double MeasurementAtZ(const WorksheetFunction& zRow, CellArguments& cell, double z) {
    const int last = zRow.argumentCount - 1;
    const Span everyday = EverydaySpan(zRow.arguments[last]);
    double low = std::max(zRow.arguments[last].low, everyday.low / 4.0);
    double high = std::min(zRow.arguments[last].high, everyday.high * 4.0);
    for (int i = 0; i < kBisections; ++i) {
        const double middle = 0.5 * (low + high);
        cell[last].number = middle;
        const double score = zRow.invoke(GrowthCalculator{}, cell.data());
        (score == zRow.sentinel || score < z ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

// The libm class whose calls the row cannot avoid: a percentile rounded to the table's steps is identical
// everywhere (Libm::None) but still takes the calls of its Z-score.
Libm FloorClassOf(const WorksheetFunction& function, const WorksheetFunction* zRow) {
    if (function.kind == ResultKind::Percentile && zRow != nullptr) return zRow->libm;
    return function.libm;
}

// The calls of the row's libm class for one accepted cell at Z-score z, on the L, M and S of a chart row
// drawn at random: the LMS score (pow, or log in the log form) or the measurement at z (pow or exp); the
// modified Z-score's curve 2 SD out; the extended BMI's 95th percentile and score, and its erfc; the WHO's
// log and expm1, and erfc for a percentile; one log10 for a vital rate.
void AddClassFloor(Draw& draw, const WorksheetFunction& function, Libm libm, double z, LibmCalls& floor) {
    const Lms lms = RandomChartRow(draw);
    const bool givesMeasurement = function.kind == ResultKind::Measurement || function.kind == ResultKind::Ratio;
    const double measurement = draw.calculator.VFromZLMS(z, lms.L, lms.M, lms.S);
    switch (libm) {
    case Libm::None:
        return;
    case Libm::PowLogExp:
        if (givesMeasurement) {
            AddVFromZLMSFloor(z, lms, floor);
        } else {
            AddZFromVLMSFloor(measurement, lms, floor);
        }
        return;
    case Libm::Log10:
        floor.log10.push_back(draw.Uniform(12.0, 140.0));
        return;
    case Libm::Erfc:
        AddVFromZLMSFloor(kZAt95thPercentile, lms, floor);
        AddZFromVLMSFloor(measurement, lms, floor);
        floor.erfc.push_back(-z * kInverseSqrt2);
        return;
    case Libm::PowGap:
        AddVFromZLMSFloor(z < 0.0 ? -2.0 : 2.0, lms, floor);
        return;
    case Libm::Expm1Erfc:
        floor.log.push_back(measurement / lms.M);
        floor.expm1.push_back(lms.L * std::log(measurement / lms.M));
        if (function.kind == ResultKind::ExactPercentile) floor.erfc.push_back(-z * kInverseSqrt2);
        return;
    case Libm::StudentT:
        // The skew t's power of its t argument, the log of the normal quantile, and erfc for a percentile.
        floor.pow.emplace_back(1.0 / (1.0 + z * z / 17.0), 8.5);
        floor.log.push_back(NormalCdf(-std::fabs(z)));
        if (function.kind == ResultKind::ExactPercentile) floor.erfc.push_back(-z * kInverseSqrt2);
        return;
    }
}

void DrawFromRanges(Draw& draw, const WorksheetFunction& function, const WorksheetFunction* zRow, CellArguments& cell,
                    LibmCalls& floor) {
    const double z = draw.Z();
    for (int i = 0; i < function.argumentCount; ++i) {
        const WorksheetArgument& argument = function.arguments[i];
        if (ArgumentKindOf(function, i) == ArgumentKind::Boolean) {
            cell[i].flag = draw.Flag();
        } else if (IsZScoreArgument(argument)) {
            cell[i].number = z;
        } else if (zRow != nullptr && i == function.argumentCount - 1) {
            cell[i].number = MeasurementAtZ(*zRow, cell, z);
        } else {
            const Span span = EverydaySpan(argument);
            cell[i].number = draw.Uniform(span.low, span.high);
        }
    }
    AddClassFloor(draw, function, FloorClassOf(function, zRow), z, floor);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One number of the cell moved past one end of its range, by 1% to 11% of its everyday span; false where no
// argument has an end.
bool MoveOutsideRange(Draw& draw, const WorksheetFunction& function, CellArguments& cell) {
    int bounded[kMaxWorksheetArguments];
    int count = 0;
    for (int i = 0; i < function.argumentCount; ++i) {
        const WorksheetArgument& argument = function.arguments[i];
        const bool number = ArgumentKindOf(function, i) == ArgumentKind::Number;
        if (number && (std::isfinite(argument.low) || std::isfinite(argument.high))) bounded[count++] = i;
    }
    if (count == 0) return false;
    const int i = bounded[draw.Index(count)];
    const WorksheetArgument& argument = function.arguments[i];
    const Span span = EverydaySpan(argument);
    const double step = (0.01 + 0.1 * draw.Uniform(0.0, 1.0)) * std::max(span.high - span.low, 1.0);
    const bool below = std::isfinite(argument.low) && (!std::isfinite(argument.high) || draw.Flag() != 0);
    // Past the largest finite double (a range of every finite number) lies only infinity.
    const double past = below ? argument.low - step : argument.high + step;
    cell[i].number = past != (below ? argument.low : argument.high) ? past : below ? -kInfinity : kInfinity;
    return true;
}

constexpr int kMaxDrawAttempts = 100;

void Append(LibmCalls& floor, const LibmCalls& calls) {
    floor.pow.insert(floor.pow.end(), calls.pow.begin(), calls.pow.end());
    floor.log.insert(floor.log.end(), calls.log.begin(), calls.log.end());
    floor.exp.insert(floor.exp.end(), calls.exp.begin(), calls.exp.end());
    floor.log10.insert(floor.log10.end(), calls.log10.begin(), calls.log10.end());
    floor.expm1.insert(floor.expm1.end(), calls.expm1.begin(), calls.expm1.end());
    floor.erfc.insert(floor.erfc.end(), calls.erfc.begin(), calls.erfc.end());
}

[[noreturn]] void StopOnCell(const WorksheetFunction& function, const CellArguments& cell, const char* what) {
    std::fprintf(stderr, "error: a cell of %s drawn as %s is not:", function.name, what);
    for (int i = 0; i < function.argumentCount; ++i) {
        std::fprintf(stderr, " %.17g", ArgumentKindOf(function, i) == ArgumentKind::Boolean
                                            ? static_cast<double>(cell[i].flag) : cell[i].number);
    }
    std::fputc('\n', stderr);
    std::exit(1);
}

}  // namespace

std::vector<ChildRecord> DrawChildRecords(std::size_t count, unsigned seed) {
    constexpr double kHighAgeMonths = 216.0;
    Draw draw(seed);
    LibmCalls unused;
    std::vector<ChildRecord> records(count);
    for (ChildRecord& record : records) {
        record.isMale = draw.Flag() != 0;
        record.ageMonths = draw.Uniform(0.0, kHighAgeMonths);
        const int sex = record.isMale ? 0 : 1;
        const double age = record.ageMonths;
        const bool infant = ScoresWeightOnInfantChart(age);
        record.heightCm = DrawHeight(draw, record.isMale, age, unused);
        record.lengthCm = infant ? DrawMeasurement(draw, kLengthForAgeCode + sex, age, unused) : record.heightCm;
        record.weightKg = DrawMeasurement(draw, (infant ? kInfantWeightForAgeCode : kChildWeightForAgeCode) + sex, age, unused);
        record.headCm = DrawMeasurement(draw, kHeadCircumferenceForAgeCode + sex, std::min(age, kInfantChartEndAgeMonths), unused);
        record.bmi = age >= kChildChartStartAgeMonths ? DrawMeasurement(draw, kBmiForAgeCode + sex, age, unused)
                                                 : draw.Uniform(14.0, 19.0);
        record.systolicMmHg = 105.0 + 12.0 * draw.Z();
        record.diastolicMmHg = 62.0 + 11.0 * draw.Z();
        record.heartRate = draw.Uniform(55.0, 140.0);
        record.respRate = age < kOlderChildStartAgeMonths ? draw.Uniform(20.0, 60.0) : draw.Uniform(12.0, 32.0);
    }
    return records;
}

SheetCells DrawSheetCells(std::string_view function, std::size_t count, unsigned seed, double rejectedShare) {
    const WorksheetFunction* row = FindWorksheetFunction(function.data(), function.size());
    if (row == nullptr) return {};
    DrawCell ownDraw = nullptr;
    for (const FunctionDraw& entry : kFunctionDraws) {
        if (entry.function == function) ownDraw = entry.draw;
    }
    const WorksheetFunction* zRow = ZScoreRowOf(*row);
    Draw draw(seed);
    SheetCells sheet;
    sheet.cells.resize(count);
    for (CellArguments& cell : sheet.cells) {
        const bool rejected = HasSentinel(*row) && draw.Chance(rejectedShare);
        LibmCalls calls;
        // Far out a chart may hold no measurement at the drawn Z-score (BmiFromZ at 3 for an older girl):
        // such a cell is drawn again, as a sheet's accepted cells are the ones its functions accept.
        for (int attempt = 0;; ++attempt) {
            calls = {};
            if (ownDraw != nullptr) {
                ownDraw(draw, cell, calls);
            } else {
                DrawFromRanges(draw, *row, zRow, cell, calls);
            }
            if (!HasSentinel(*row) || row->invoke(draw.calculator, cell.data()) != row->sentinel) break;
            if (attempt == kMaxDrawAttempts) StopOnCell(*row, cell, "accepted");
        }
        if (rejected) {
            const bool moved = MoveOutsideRange(draw, *row, cell);
            if (!moved || row->invoke(draw.calculator, cell.data()) != row->sentinel) StopOnCell(*row, cell, "rejected");
        } else {
            Append(sheet.floor, calls);
        }
    }
    return sheet;
}

}  // namespace somatrix::bench
