// vital_rates.cpp - HRZ and RRZ against closed-form log-normal age references of heart and respiratory rate.
#include "growth_calculator.h"
#include "operation_inputs.h"
#include "vital_rate_references.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace somatrix {
namespace {

constexpr double kHalf = 0.5;

// The heart-rate reference depends on whole years alone, 4 to 16, so its mean and deviation are worked out
// once for each year, by the same expressions in the same order: the same doubles, and no polynomial on
// every call.
struct HeartRateReference {
    double mean;
    double sd;
};

constexpr HeartRateReference HeartRateReferenceAt(double y) noexcept {
    const double t = y - kHeartAgeCentreYears;
    const double mean = ((kHeartMeanPerCentredYear2 - t * kHeartMeanPerCentredYear3) * t) * t -
                        y * kHeartMeanPerYear + kHeartMeanConstant;
    return {mean, y * kHeartSdPerYear + kHeartSdConstant};
}

constexpr int kMaxWholeAgeYears = static_cast<int>(kMaxAgeYears);
constexpr std::array<HeartRateReference, kMaxWholeAgeYears + 1> kHeartRateReferenceByYear = [] {
    std::array<HeartRateReference, kMaxWholeAgeYears + 1> references{};
    for (int y = 0; y <= kMaxWholeAgeYears; ++y) references[y] = HeartRateReferenceAt(y);
    return references;
}();

}  // namespace

double GrowthCalculator::HRZ(double ageMonths, double heartRate) const noexcept {
    if (IsAtMostOrNaN(heartRate, 0.0) || IsBelowOrNaN(ageMonths, kOlderChildStartAgeMonths)) return InvalidZ;
    // Whole years, 4 to 16: capped before the conversion, so a huge age never becomes an integer, and
    // truncated, which for these positive years is the floor.
    const double years = ageMonths * kYearsPerMonth;
    const int y = static_cast<int>(years < kMaxAgeYears ? years : kMaxAgeYears);
    const HeartRateReference& reference = kHeartRateReferenceByYear[y];
    return (std::log10(heartRate) - reference.mean) / reference.sd;
}

double GrowthCalculator::RRZ(double ageMonths, double respRate) const noexcept {
    if (IsAtMostOrNaN(respRate, 0.0) || IsBelowOrNaN(ageMonths, 0.0)) return InvalidZ;
    if (ageMonths < kOlderChildStartAgeMonths) {
        const double m = std::min(ageMonths, kInfantRespHoldAgeMonths);
        const double mean = (m * kInfantRespMeanPerMonth2 - kInfantRespMeanPerMonth) * m + kInfantRespMeanConstant;
        const double sd = kInfantRespSdConstant - m * kInfantRespSdPerMonth;
        return (std::log10(respRate) - mean) / sd;
    }
    const double y = std::min(ageMonths * kYearsPerMonth, kMaxAgeYears);
    const double upper = std::log10(kUpperRespLimitConstant - kUpperRespLimitPerYear * y);
    const double lower = std::log10(kLowerRespLimitConstant - kLowerRespLimitPerYear * y);
    const double mean = (lower + upper) * kHalf;
    const double sd = (upper - lower) * kSdPerLimitSpan;
    return (std::log10(respRate + kRespRateOffset) - mean) / sd;
}

}  // namespace somatrix
