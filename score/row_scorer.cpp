// row_scorer.cpp - calling the worksheet functions for one row and writing their results.
#include "row_scorer.h"

#include "formula.h"

#include <cmath>

namespace somatrix {
namespace {

enum class CellKind { Bmi, Z, Percentile };

// The inputs a score needs, as bits.
enum Need : unsigned {
    kSex = 1u << 0, kAge = 1u << 1, kBmi = 1u << 2, kHeight = 1u << 3, kLength = 1u << 4, kWeight = 1u << 5,
    kHead = 1u << 6, kSbp = 1u << 7, kDbp = 1u << 8, kHr = 1u << 9, kRr = 1u << 10,
};

using ScoreCall = double (*)(const GrowthCalculator& c, const ScoreInputs& in, double bmi) noexcept;

struct ScoreEntry {
    const char* name;
    CellKind kind;
    unsigned needs;
    ScoreCall call;
    // A percentile of the same chart, age and value as an earlier Z-score column: that column, else -1.
    // Wherever its function returns a finite score above InvalidZ, that score is the chart's ChartZ
    // and this percentile is PctFromZ of it, so the chart is read once for both.
    int sameChartZ = -1;
};

constexpr HostBool kSystolic = 1;
constexpr HostBool kDiastolic = 0;

// In the order of Score. The bmi is the row's own or, without a bmi column, BmiCompute's.
constexpr ScoreEntry kScores[kScoreCount] = {
    {"BmiCompute", CellKind::Bmi, kHeight | kWeight,
     [](const GrowthCalculator& c, const ScoreInputs& in, double) noexcept {
         return c.BmiCompute(in.heightCm.value, in.weightKg.value);
     }},
    {"BmiZ", CellKind::Z, kSex | kAge | kBmi,
     [](const GrowthCalculator& c, const ScoreInputs& in, double bmi) noexcept {
         return c.BmiZ(in.isMale, in.ageMonths.value, bmi);
     }},
    {"BmiPercentile", CellKind::Percentile, kSex | kAge | kBmi,
     [](const GrowthCalculator& c, const ScoreInputs& in, double bmi) noexcept {
         return c.BmiPercentile(in.isMale, in.ageMonths.value, bmi);
     },
     static_cast<int>(Score::BmiZ)},
    {"HtZ", CellKind::Z, kSex | kAge | kHeight,
     [](const GrowthCalculator& c, const ScoreInputs& in, double) noexcept {
         return c.HtZ(in.isMale, in.ageMonths.value, in.heightCm.value);
     }},
    {"HtPercentile", CellKind::Percentile, kSex | kAge | kHeight,
     [](const GrowthCalculator& c, const ScoreInputs& in, double) noexcept {
         return c.HtPercentile(in.isMale, in.ageMonths.value, in.heightCm.value);
     },
     static_cast<int>(Score::HtZ)},
    {"LenPercentile", CellKind::Percentile, kSex | kAge | kLength,
     [](const GrowthCalculator& c, const ScoreInputs& in, double) noexcept {
         return c.LenPercentile(in.isMale, in.ageMonths.value, in.lengthCm.value);
     }},
    {"WtPercentile", CellKind::Percentile, kSex | kAge | kWeight,
     [](const GrowthCalculator& c, const ScoreInputs& in, double) noexcept {
         return c.WtPercentile(in.isMale, in.ageMonths.value, in.weightKg.value);
     }},
    {"OFCPercentile", CellKind::Percentile, kSex | kAge | kHead,
     [](const GrowthCalculator& c, const ScoreInputs& in, double) noexcept {
         return c.OFCPercentile(in.isMale, in.ageMonths.value, in.ofcCm.value);
     }},
    {"BPZ_systolic", CellKind::Z, kSex | kAge | kHeight | kSbp,
     [](const GrowthCalculator& c, const ScoreInputs& in, double) noexcept {
         return c.BPZ(in.isMale, in.ageMonths.value, in.heightCm.value, kSystolic, in.sbpMmHg.value);
     }},
    {"BPZ_diastolic", CellKind::Z, kSex | kAge | kHeight | kDbp,
     [](const GrowthCalculator& c, const ScoreInputs& in, double) noexcept {
         return c.BPZ(in.isMale, in.ageMonths.value, in.heightCm.value, kDiastolic, in.dbpMmHg.value);
     }},
    {"BPI", CellKind::Z, kSex | kAge | kHeight | kSbp,
     [](const GrowthCalculator& c, const ScoreInputs& in, double) noexcept {
         return c.BPI(in.isMale, in.ageMonths.value, in.heightCm.value, in.sbpMmHg.value);
     }},
    {"HRZ", CellKind::Z, kAge | kHr,
     [](const GrowthCalculator& c, const ScoreInputs& in, double) noexcept {
         return c.HRZ(in.ageMonths.value, in.heartRate.value);
     }},
    {"RRZ", CellKind::Z, kAge | kRr,
     [](const GrowthCalculator& c, const ScoreInputs& in, double) noexcept {
         return c.RRZ(in.ageMonths.value, in.respRate.value);
     }},
};

const ScoreEntry& Entry(Score score) noexcept { return kScores[static_cast<int>(score)]; }

// A Z-score counts only above InvalidZ; a percentile is 0 to 100 and InvalidPct otherwise; BmiCompute
// gives 0 for what it rejects. NaN is never a valid result.
bool IsValidResult(CellKind kind, double value) noexcept {
    switch (kind) {
    case CellKind::Bmi:
        return value > 0.0;
    case CellKind::Z:
        return value > InvalidZ;
    case CellKind::Percentile:
        break;
    }
    return value >= 0.0;
}

unsigned Bit(bool present, Need need) noexcept { return present ? need : 0u; }

// The inputs a row has, apart from its bmi.
unsigned PresentInputs(const ScoreInputs& in) noexcept {
    return Bit(in.hasSex, kSex) | Bit(in.ageMonths.present, kAge) | Bit(in.heightCm.present, kHeight) |
           Bit(in.lengthCm.present, kLength) | Bit(in.weightKg.present, kWeight) | Bit(in.ofcCm.present, kHead) |
           Bit(in.sbpMmHg.present, kSbp) | Bit(in.dbpMmHg.present, kDbp) | Bit(in.heartRate.present, kHr) |
           Bit(in.respRate.present, kRr);
}

}  // namespace

const char* ScoreName(Score score) noexcept { return Entry(score).name; }

RowScorer::RowScorer(const ColumnMapping& mapping, bool keepSentinels) : keepSentinels_(keepSentinels) {
    computeBmi_ = !mapping.Has(Input::Bmi) && mapping.Has(Input::Height) && mapping.Has(Input::Weight);
    const unsigned mapped = Bit(mapping.Has(Input::Sex), kSex) | Bit(mapping.HasAge(), kAge) |
                            Bit(mapping.Has(Input::Bmi) || computeBmi_, kBmi) |
                            Bit(mapping.Has(Input::Height), kHeight) | Bit(mapping.Has(Input::Length), kLength) |
                            Bit(mapping.Has(Input::Weight), kWeight) | Bit(mapping.Has(Input::Head), kHead) |
                            Bit(mapping.Has(Input::Sbp), kSbp) | Bit(mapping.Has(Input::Dbp), kDbp) |
                            Bit(mapping.Has(Input::Hr), kHr) | Bit(mapping.Has(Input::Rr), kRr);
    for (int i = 0; i < kScoreCount; ++i) {
        const Score score = static_cast<Score>(i);
        // BmiCompute is there to give the BMI scores their input, not to repeat a bmi column.
        if (score == Score::BmiCompute && !computeBmi_) continue;
        if ((mapped & kScores[i].needs) == kScores[i].needs) scores_.push_back(score);
    }
}

void RowScorer::WriteHeaderCells(OutputBuffer& output) const {
    for (Score score : scores_) {
        output.Put(',');
        output.Write(ScoreName(score));
    }
}

void RowScorer::WriteCells(const ScoreInputs& inputs, OutputBuffer& output) {
    Reading bmi = inputs.bmi;
    if (computeBmi_ && inputs.heightCm.present && inputs.weightKg.present) {
        bmi = {true, calculator_.BmiCompute(inputs.heightCm.value, inputs.weightKg.value)};
    }
    const unsigned present = PresentInputs(inputs) | Bit(bmi.present, kBmi);
    double results[kScoreCount];
    unsigned scored = 0;  // bit i: results[i] holds score i's result for this row
    // Room for every cell at its longest, so that each is formatted straight into the output.
    char* const begin = output.Reserve(scores_.size() * (1 + kMaxNumberText));
    char* cell = begin;
    for (Score score : scores_) {
        *cell++ = ',';
        const int index = static_cast<int>(score);
        const ScoreEntry& entry = kScores[index];
        if ((present & entry.needs) != entry.needs) continue;
        double result;
        if (entry.sameChartZ >= 0 && (scored >> entry.sameChartZ & 1u) != 0 &&
            std::isfinite(results[entry.sameChartZ]) && results[entry.sameChartZ] > InvalidZ) {
            result = calculator_.PctFromZ(results[entry.sameChartZ]);
        } else {
            result = entry.call(calculator_, inputs, bmi.value);
        }
        results[index] = result;
        scored |= 1u << index;
        if (!keepSentinels_ && !IsValidResult(entry.kind, result)) continue;
        cell += entry.kind == CellKind::Percentile ? percentileText_.Format(result, cell)
                                                     : FormatNumber(result, cell);
    }
    output.Commit(static_cast<std::size_t>(cell - begin));
}

void RowScorer::WriteEmptyCells(OutputBuffer& output) const {
    for (std::size_t i = 0; i < scores_.size(); ++i) output.Put(',');
}

}  // namespace somatrix
