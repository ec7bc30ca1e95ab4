// biv_flags.cpp - the cut-offs for biologically implausible values: the CDC's on the modified Z-score,
// the WHO's on its Z-score.
#include "biv_flags.h"

#include "growth_calculator.h"
#include "who_standards.h"

namespace somatrix {
namespace {

// Takes lowZ and highZ unchanged from the chart's own limits, so a change in what WhoFlagLimitsOf
// returns moves the flags too.
BivCutOffs WhoCutOffs(WhoChart chart) noexcept {
    const WhoFlagLimits limits = WhoFlagLimitsOf(chart);
    return {limits.lowZ, limits.highZ};
}

}  // namespace

// The switch has no default, so a compiler that warns on unhandled enumerators can point out a new
// BivMeasure without a case; otherwise it would silently get the limits after the switch.
BivCutOffs BivCutOffsFor(BivMeasure measure) noexcept {
    switch (measure) {
        case BivMeasure::Height:
        case BivMeasure::Length: return {-5.0, 4.0};
        case BivMeasure::Weight: return {-5.0, 8.0};
        case BivMeasure::OFC: return {-5.0, 5.0};
        // The low limit is tighter here than for weight alone: -4.5 is flagged low for Bmi but is
        // plausible for Weight.
        case BivMeasure::Bmi:
        case BivMeasure::WeightForLength:
        case BivMeasure::WeightForStature: return {-4.0, 8.0};
        case BivMeasure::WhoLengthHeight: return WhoCutOffs(WhoChart::LengthHeightForAge);
        case BivMeasure::WhoWeight: return WhoCutOffs(WhoChart::WeightForAge);
        case BivMeasure::WhoOFC: return WhoCutOffs(WhoChart::HeadCircumferenceForAge);
        case BivMeasure::WhoBmi: return WhoCutOffs(WhoChart::BmiForAge);
        case BivMeasure::WhoWeightForLength: return WhoCutOffs(WhoChart::WeightForLength);
        case BivMeasure::WhoWeightForHeight: return WhoCutOffs(WhoChart::WeightForHeight);
        case BivMeasure::WhoArm: return WhoCutOffs(WhoChart::ArmCircumferenceForAge);
        case BivMeasure::WhoTriceps: return WhoCutOffs(WhoChart::TricepsSkinfoldForAge);
        case BivMeasure::WhoSubscapular: return WhoCutOffs(WhoChart::SubscapularSkinfoldForAge);
        case BivMeasure::Who2007Height: return WhoCutOffs(WhoChart::HeightForAge2007);
        case BivMeasure::Who2007Weight: return WhoCutOffs(WhoChart::WeightForAge2007);
        case BivMeasure::Who2007Bmi: return WhoCutOffs(WhoChart::BmiForAge2007);
    }
    return {-5.0, 8.0};  // not reached: every measure is listed
}

int BivFlag(BivMeasure measure, double modifiedZ) noexcept {
    // The negated test catches NaN as well, since any comparison with NaN is false. It must come
    // first, or InvalidZ itself would be compared with the low limit as if it were a score.
    if (!(modifiedZ > InvalidZ)) return kBivPlausible;
    const BivCutOffs cutOffs = BivCutOffsFor(measure);
    // Both comparisons are strict: for Height, -5.0 and 4.0 are plausible, -5.1 gives kBivLow and
    // 4.1 gives kBivHigh.
    if (modifiedZ < cutOffs.low) return kBivLow;
    if (modifiedZ > cutOffs.high) return kBivHigh;
    return kBivPlausible;
}

}  // namespace somatrix
