// vital_rates.cpp - HRZ and RRZ against closed-form log-normal age references of heart and respiratory rate.
#include "growth_calculator.h"
#include "operation_inputs.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace somatrix {
namespace {

constexpr double kOlderChildStartAgeMonths = 48.0;  // lowest age of HRZ; RRZ changes reference here
constexpr double kInfantRespHoldAgeMonths = 36.0;   // the infant respiratory reference stays at 36 months
constexpr double kMaxAgeYears = 16.0;

// Heart rate: log10 is normal with a mean and deviation in whole years y, t = y - 10.
constexpr double kHeartAgeCentreYears = 10.0;
constexpr double kHeartMeanConstant = 1.941;
constexpr double kHeartMeanPerYear = 0.003293;       // of -y
constexpr double kHeartMeanPerCentredYear2 = 0.000652;  // of t^2
constexpr double kHeartMeanPerCentredYear3 = 0.0002861;  // of -t^3
constexpr double kHeartSdConstant = 0.04745;
constexpr double kHeartSdPerYear = 0.001709;

// Respiratory rate below 48 months: log10 is normal with a mean and deviation in months m.
constexpr double kInfantRespMeanConstant = 1.6801;
constexpr double kInfantRespMeanPerMonth = 0.01189;    // of -m
constexpr double kInfantRespMeanPerMonth2 = 0.000134;  // of m^2
constexpr double kInfantRespSdConstant = 0.08592;
constexpr double kInfantRespSdPerMonth = 0.0004301;    // of -m

// Respiratory rate from 48 months: limits in breaths/min that fall linearly with fractional years, standing
// at the 2.5th and 97.5th percentiles of log10(rate + 0.25).
constexpr double kLowerRespLimitConstant = 21.95;
constexpr double kLowerRespLimitPerYear = 0.7239;
constexpr double kUpperRespLimitConstant = 28.56;
constexpr double kUpperRespLimitPerYear = 0.6051;
constexpr double kRespRateOffset = 0.25;
constexpr double kHalf = 0.5;
constexpr double kSdPerLimitSpan = 0.25510672846754034;  // the double nearest 1 / (2 x 1.9599639845)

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
