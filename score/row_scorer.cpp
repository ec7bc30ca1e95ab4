// row_scorer.cpp - calling the worksheet functions for one row and writing their results.
#include "row_scorer.h"

#include "formula.h"

namespace somatrix {
namespace {

enum class ResultKind { Bmi, Z, Percentile };

struct ScoreEntry {
    Score score;
    const char* name;
    ResultKind kind;
};

// In the order of Score.
constexpr ScoreEntry kScores[kScoreCount] = {
    {Score::BmiCompute, "BmiCompute", ResultKind::Bmi},
    {Score::BmiZ, "BmiZ", ResultKind::Z},
    {Score::BmiPercentile, "BmiPercentile", ResultKind::Percentile},
    {Score::HtZ, "HtZ", ResultKind::Z},
    {Score::HtPercentile, "HtPercentile", ResultKind::Percentile},
    {Score::LenPercentile, "LenPercentile", ResultKind::Percentile},
    {Score::WtPercentile, "WtPercentile", ResultKind::Percentile},
    {Score::OFCPercentile, "OFCPercentile", ResultKind::Percentile},
    {Score::BPZ_systolic, "BPZ_systolic", ResultKind::Z},
    {Score::BPZ_diastolic, "BPZ_diastolic", ResultKind::Z},
    {Score::BPI, "BPI", ResultKind::Z},
    {Score::HRZ, "HRZ", ResultKind::Z},
    {Score::RRZ, "RRZ", ResultKind::Z},
};

const ScoreEntry& Entry(Score score) noexcept { return kScores[static_cast<int>(score)]; }

// A Z-score counts only above InvalidZ; a percentile is 0 to 100 and InvalidPct otherwise; BmiCompute
// gives 0 for what it rejects. NaN is never a valid result.
bool IsValidResult(ResultKind kind, double value) noexcept {
    switch (kind) {
    case ResultKind::Bmi:
        return value > 0.0;
    case ResultKind::Z:
        return value > InvalidZ;
    case ResultKind::Percentile:
        break;
    }
    return value >= 0.0;
}

}  // namespace

const char* ScoreName(Score score) noexcept { return Entry(score).name; }

RowScorer::RowScorer(const ColumnMapping& mapping, bool keepSentinels) : keepSentinels_(keepSentinels) {
    const bool sexAge = mapping.Has(Input::Sex) && mapping.HasAge();
    const bool height = mapping.Has(Input::Height);
    const bool weight = mapping.Has(Input::Weight);
    computeBmi_ = !mapping.Has(Input::Bmi) && height && weight;
    const bool bmi = mapping.Has(Input::Bmi) || computeBmi_;

    const bool applies[kScoreCount] = {
        computeBmi_,
        sexAge && bmi,
        sexAge && bmi,
        sexAge && height,
        sexAge && height,
        sexAge && mapping.Has(Input::Length),
        sexAge && weight,
        sexAge && mapping.Has(Input::Head),
        sexAge && height && mapping.Has(Input::Sbp),
        sexAge && height && mapping.Has(Input::Dbp),
        sexAge && height && mapping.Has(Input::Sbp),
        mapping.HasAge() && mapping.Has(Input::Hr),
        mapping.HasAge() && mapping.Has(Input::Rr),
    };
    for (int i = 0; i < kScoreCount; ++i) {
        if (applies[i]) scores_.push_back(static_cast<Score>(i));
    }
}

bool RowScorer::Compute(Score score, const ScoreInputs& in, const Reading& bmi, double& result) const noexcept {
    const GrowthCalculator& c = calculator_;
    const bool sexAge = in.hasSex && in.ageMonths.present;
    const double age = in.ageMonths.value;
    switch (score) {
    case Score::BmiCompute:
        if (!bmi.present) return false;
        result = bmi.value;
        return true;
    case Score::BmiZ:
        if (!sexAge || !bmi.present) return false;
        result = c.BmiZ(in.isMale, age, bmi.value);
        return true;
    case Score::BmiPercentile:
        if (!sexAge || !bmi.present) return false;
        result = c.BmiPercentile(in.isMale, age, bmi.value);
        return true;
    case Score::HtZ:
        if (!sexAge || !in.heightCm.present) return false;
        result = c.HtZ(in.isMale, age, in.heightCm.value);
        return true;
    case Score::HtPercentile:
        if (!sexAge || !in.heightCm.present) return false;
        result = c.HtPercentile(in.isMale, age, in.heightCm.value);
        return true;
    case Score::LenPercentile:
        if (!sexAge || !in.lengthCm.present) return false;
        result = c.LenPercentile(in.isMale, age, in.lengthCm.value);
        return true;
    case Score::WtPercentile:
        if (!sexAge || !in.weightKg.present) return false;
        result = c.WtPercentile(in.isMale, age, in.weightKg.value);
        return true;
    case Score::OFCPercentile:
        if (!sexAge || !in.ofcCm.present) return false;
        result = c.OFCPercentile(in.isMale, age, in.ofcCm.value);
        return true;
    case Score::BPZ_systolic:
        if (!sexAge || !in.heightCm.present || !in.sbpMmHg.present) return false;
        result = c.BPZ(in.isMale, age, in.heightCm.value, 1, in.sbpMmHg.value);
        return true;
    case Score::BPZ_diastolic:
        if (!sexAge || !in.heightCm.present || !in.dbpMmHg.present) return false;
        result = c.BPZ(in.isMale, age, in.heightCm.value, 0, in.dbpMmHg.value);
        return true;
    case Score::BPI:
        if (!sexAge || !in.heightCm.present || !in.sbpMmHg.present) return false;
        result = c.BPI(in.isMale, age, in.heightCm.value, in.sbpMmHg.value);
        return true;
    case Score::HRZ:
        if (!in.ageMonths.present || !in.heartRate.present) return false;
        result = c.HRZ(age, in.heartRate.value);
        return true;
    case Score::RRZ:
        if (!in.ageMonths.present || !in.respRate.present) return false;
        result = c.RRZ(age, in.respRate.value);
        return true;
    }
    return false;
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
    // Room for every cell at its longest, so that each is formatted straight into the output.
    char* const begin = output.Reserve(scores_.size() * (1 + kMaxNumberText));
    char* cell = begin;
    for (Score score : scores_) {
        *cell++ = ',';
        double result = 0.0;
        if (!Compute(score, inputs, bmi, result)) continue;
        const ResultKind kind = Entry(score).kind;
        if (!keepSentinels_ && !IsValidResult(kind, result)) continue;
        cell += kind == ResultKind::Percentile ? percentileText_.Format(result, cell) : FormatNumber(result, cell);
    }
    output.Commit(static_cast<std::size_t>(cell - begin));
}

void RowScorer::WriteEmptyCells(OutputBuffer& output) const {
    for (std::size_t i = 0; i < scores_.size(); ++i) output.Put(',');
}

}  // namespace somatrix
