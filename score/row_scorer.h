// row_scorer.h - the score columns that apply to a mapping, and the cells of one row.
#pragma once

#include "column_mapping.h"
#include "growth_calculator.h"
#include "output_buffer.h"
#include "percentile_text.h"

#include <vector>

namespace somatrix {

// The appended columns, in the order they appear; named after the worksheet functions.
enum class Score {
    BmiCompute, BmiZ, BmiPercentile, HtZ, HtPercentile, LenPercentile, WtPercentile, OFCPercentile,
    BPZ_systolic, BPZ_diastolic, BPI, HRZ, RRZ,
};
inline constexpr int kScoreCount = 13;

const char* ScoreName(Score score) noexcept;

// A value read from a row; absent when the field is empty or its column is not mapped.
struct Reading {
    bool present = false;
    double value = 0.0;
};

// One row's inputs, in the units the worksheet functions take.
struct ScoreInputs {
    bool hasSex = false;
    HostBool isMale = 0;
    Reading ageMonths, heightCm, lengthCm, weightKg, ofcCm, bmi, sbpMmHg, dbpMmHg, heartRate, respRate;
};

class RowScorer {
public:
    // keepSentinels writes the functions' rejection values (-10000, -1, 0) instead of empty cells.
    RowScorer(const ColumnMapping& mapping, bool keepSentinels);

    const std::vector<Score>& Scores() const noexcept { return scores_; }

    // Each cell is written after a comma, so that the cells follow the row's own fields.
    void WriteHeaderCells(OutputBuffer& output) const;
    void WriteCells(const ScoreInputs& inputs, OutputBuffer& output);
    void WriteEmptyCells(OutputBuffer& output) const;

private:
    GrowthCalculator calculator_;
    PercentileText percentileText_;
    std::vector<Score> scores_;
    bool computeBmi_ = false;
    bool keepSentinels_ = false;
};

}  // namespace somatrix
