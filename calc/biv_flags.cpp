// biv_flags.cpp - the CDC's cut-offs for biologically implausible values, on the modified Z-score.
#include "biv_flags.h"

#include "growth_calculator.h"

namespace somatrix {

BivCutOffs BivCutOffsFor(BivMeasure measure) noexcept {
    switch (measure) {
        case BivMeasure::Height:
        case BivMeasure::Length: return {-5.0, 4.0};
        case BivMeasure::Weight: return {-5.0, 8.0};
        case BivMeasure::OFC: return {-5.0, 5.0};
        case BivMeasure::Bmi:
        case BivMeasure::WeightForLength:
        case BivMeasure::WeightForStature: return {-4.0, 8.0};
    }
    return {-5.0, 8.0};  // not reached: every measure is listed
}

int BivFlag(BivMeasure measure, double modifiedZ) noexcept {
    if (!(modifiedZ > InvalidZ)) return kBivPlausible;
    const BivCutOffs cutOffs = BivCutOffsFor(measure);
    if (modifiedZ < cutOffs.low) return kBivLow;
    if (modifiedZ > cutOffs.high) return kBivHigh;
    return kBivPlausible;
}

}  // namespace somatrix
