// biv_flags.h - biologically implausible values: the CDC's cut-offs on each measure's modified Z-score,
// and the WHO's limits on the Z-scores of its Child Growth Standards.
#pragma once

namespace somatrix {

enum class BivMeasure {
    Height, Length, Weight, OFC, Bmi, WeightForLength, WeightForStature,
    // The WHO's, on the Z-score itself (the restricted one beyond +-3 where the chart has it).
    WhoLengthHeight, WhoWeight, WhoOFC, WhoBmi, WhoWeightForLength, WhoWeightForHeight,
    WhoArm, WhoTriceps, WhoSubscapular, Who2007Height, Who2007Weight, Who2007Bmi,
};

// A modified Z-score strictly below low is implausibly low, strictly above high implausibly high.
struct BivCutOffs {
    double low;
    double high;
};

BivCutOffs BivCutOffsFor(BivMeasure measure) noexcept;

inline constexpr int kBivLow = -1;
inline constexpr int kBivPlausible = 0;
inline constexpr int kBivHigh = 1;

// kBivLow, kBivPlausible or kBivHigh for a modified Z-score of the measure. A modified Z that is no score
// (InvalidZ or NaN) is flagged neither way: the caller shows no flag where it shows no score.
int BivFlag(BivMeasure measure, double modifiedZ) noexcept;

}  // namespace somatrix
