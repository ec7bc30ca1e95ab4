// sheet_cells.cpp - realistic worksheet arguments for one function, drawn once, and the libm calls they need.
#include "sheet_cells.h"

#include "operation_inputs.h"
#include "tables/reference_tables.h"
#include "vital_rate_references.h"

#include <algorithm>
#include <cmath>
#include <random>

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
    if (std::fabs(lms.L) < kLogFormBand) {
        floor.log.push_back(r);
    } else {
        floor.pow.emplace_back(r, lms.L);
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

// A function without a draw of its own below: both sexes, and each number uniform over the everyday
// range of its unit. Its libm floor is not known, so none is measured beside it.
struct UnitRange {
    std::string_view unit;
    double low, high;
};
constexpr UnitRange kUnitRanges[] = {{"months", 0.0, 216.0}, {"cm", 50.0, 180.0},     {"kg", 3.0, 80.0},
                                     {"kg/m2", 13.0, 30.0},  {"mmHg", 55.0, 130.0},   {"Z-score", -3.0, 3.0}};

void DrawPlainCell(Draw& draw, const WorksheetFunction& function, CellArguments& cell) {
    for (int i = 0; i < function.argumentCount; ++i) {
        if (ArgumentKindOf(function, i) == ArgumentKind::Boolean) {
            cell[i].flag = draw.Flag();
            continue;
        }
        UnitRange range{"", 0.5, 2.0};
        for (const UnitRange& known : kUnitRanges) {
            if (known.unit == function.arguments[i].unit) range = known;
        }
        cell[i].number = draw.Uniform(range.low, range.high);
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
         if (std::fabs(lms.L) < kLogFormBand) {
             f.exp.push_back(z * lms.S);
         } else {
             f.pow.emplace_back(1.0 + z * lms.L * lms.S, 1.0 / lms.L);
         }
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

SheetCells DrawSheetCells(std::string_view function, std::size_t count, unsigned seed) {
    Draw draw(seed);
    SheetCells sheet;
    sheet.cells.resize(count);
    for (const FunctionDraw& entry : kFunctionDraws) {
        if (entry.function != function) continue;
        for (CellArguments& cell : sheet.cells) entry.draw(draw, cell, sheet.floor);
        return sheet;
    }
    const WorksheetFunction* row = FindWorksheetFunction(function.data(), function.size());
    if (row == nullptr) return {};
    for (CellArguments& cell : sheet.cells) DrawPlainCell(draw, *row, cell);
    return sheet;
}

}  // namespace somatrix::bench
