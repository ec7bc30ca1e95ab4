// bmi_categories.h - the CDC's BMI categories by BMI-for-age: below the 5th percentile underweight, below the
// 85th healthy weight, below the 95th overweight, then obesity class 1; class 2 (severe obesity) from 120% of
// the 95th percentile or BMI 35, class 3 from 140% or BMI 40.
#pragma once

namespace somatrix {

inline constexpr double kUnderweightBelowPercentile = 5.0;
inline constexpr double kOverweightFromPercentile = 85.0;
inline constexpr double kObesityFromPercentile = 95.0;
inline constexpr double kClass2FromPercentOfP95 = 120.0;
inline constexpr double kClass2FromBmi = 35.0;
inline constexpr double kClass3FromPercentOfP95 = 140.0;
inline constexpr double kClass3FromBmi = 40.0;

}  // namespace somatrix
