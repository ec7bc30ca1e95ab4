// vital_rate_references.h - the closed-form log-normal age references of heart and respiratory rate behind
// HRZ and RRZ, named once for the operations, their tests and the benchmarks.
#pragma once

namespace somatrix {

inline constexpr double kOlderChildStartAgeMonths = 48.0;  // lowest age of HRZ; RRZ changes reference here
inline constexpr double kInfantRespHoldAgeMonths = 36.0;   // the infant respiratory reference stays at 36 months
inline constexpr double kMaxAgeYears = 16.0;              // older ages are scored at 16 years

// Heart rate: log10 is normal with a mean and deviation in whole years y, t = y - 10.
inline constexpr double kHeartAgeCentreYears = 10.0;
inline constexpr double kHeartMeanConstant = 1.941;
inline constexpr double kHeartMeanPerYear = 0.003293;       // of -y
inline constexpr double kHeartMeanPerCentredYear2 = 0.000652;  // of t^2
inline constexpr double kHeartMeanPerCentredYear3 = 0.0002861;  // of -t^3
inline constexpr double kHeartSdConstant = 0.04745;
inline constexpr double kHeartSdPerYear = 0.001709;

// Respiratory rate below 48 months: log10 is normal with a mean and deviation in months m.
inline constexpr double kInfantRespMeanConstant = 1.6801;
inline constexpr double kInfantRespMeanPerMonth = 0.01189;    // of -m
inline constexpr double kInfantRespMeanPerMonth2 = 0.000134;  // of m^2
inline constexpr double kInfantRespSdConstant = 0.08592;
inline constexpr double kInfantRespSdPerMonth = 0.0004301;    // of -m

// Respiratory rate from 48 months: limits in breaths/min that fall linearly with fractional years, standing
// at the 2.5th and 97.5th percentiles of log10(rate + 0.25).
inline constexpr double kLowerRespLimitConstant = 21.95;
inline constexpr double kLowerRespLimitPerYear = 0.7239;
inline constexpr double kUpperRespLimitConstant = 28.56;
inline constexpr double kUpperRespLimitPerYear = 0.6051;
inline constexpr double kRespRateOffset = 0.25;
inline constexpr double kSdPerLimitSpan = 0.25510672846754034;  // the double nearest 1 / (2 x 1.9599639845)

}  // namespace somatrix
