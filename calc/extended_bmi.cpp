// extended_bmi.cpp - the CDC's extended BMI-for-age (2022): BmiExtZ, BmiExtPercentile, BmiPct95, BmiExtFromZ,
// and BMI as the CDC reports it beside them: BmiPctMedian, BmiDistMedian, BmiCategory.
// Up to the 95th percentile the 2000 BMI chart's LMS scores; above it the percentile is
// 90 + 10·Φ((BMI - P95) / sigma), sigma a quadratic in age, and the Z-score Φ⁻¹ of that. Φ is exact here,
// not the 2000 charts' one-decimal normal-area table, and the percentile is not rounded.
#include "bmi_categories.h"
#include "growth_calculator.h"
#include "normal_distribution.h"
#include "operation_inputs.h"

#include <algorithm>
#include <cmath>

namespace somatrix {
namespace {

constexpr double kPercentBelowTail = 90.0;                 // the tail's percentiles run from 90 + 10·0.5 = 95
constexpr double kPercentOfTail = 10.0;
constexpr double kTailShare = 0.1;                         // 1 - percentile / 100 = kTailShare · Φ(-d)
// Where the percentile is too close to 100 for its Z-score to be told apart, the CDC gives this Z-score.
constexpr double kMaxExtendedZ = 8.21;

// BmiCategory's numbers for the CDC's categories (bmi_categories.h).
enum BmiCategoryNumber { kUnderweight = 1, kHealthyWeight, kOverweight, kObesityClass1, kObesityClass2, kObesityClass3 };

// Sigma of the tail in kg/m2: a + b·y + c·y² in age y in years.
struct SigmaRegression {
    double a, b, c;
};
constexpr SigmaRegression kBoySigma{0.3728, 0.5196, -0.0091};
constexpr SigmaRegression kGirlSigma{0.8334, 0.3712, -0.0011};

struct ExtendedBmiReference {
    Lms lms;
    double p95;    // the BMI at the 95th percentile of the 2000 chart
    double sigma;  // of the tail above it
};

// The reference at an age of 24 to 240 months, the ages the CDC publishes it for; false outside them.
bool ReferenceAt(const GrowthCalculator& calculator, HostBool isMale, double ageMonths,
                 ExtendedBmiReference& reference) noexcept {
    if (IsBelowOrNaN(ageMonths, kChildChartStartAgeMonths) || IsAboveOrNaN(ageMonths, kChildChartEndAgeMonths)) {
        return false;
    }
    if (!calculator.ChartLms(ChartCodeFor(kBmiForAgeCode, isMale), ageMonths, reference.lms)) return false;
    const Lms& lms = reference.lms;
    reference.p95 = calculator.VFromZLMS(kZAt95thPercentile, lms.L, lms.M, lms.S);
    const SigmaRegression& s = IsTrue(isMale) ? kBoySigma : kGirlSigma;
    const double years = ageMonths * kYearsPerMonth;
    reference.sigma = s.a + s.b * years + s.c * years * years;
    return true;
}

// The scores at a reference: zAt, ZFromVLMS of the BMI on the reference's LMS, is needed only up to P95.
double ExtendedZ(const ExtendedBmiReference& ref, double bmi, double zAt) noexcept {
    if (bmi <= ref.p95) return FiniteOr(zAt, InvalidZ);
    // Z = Φ⁻¹(percentile / 100) taken from the upper tail, 1 - percentile / 100 = 0.1·Φ(-d), which erfc
    // holds to full relative accuracy where the percentile itself has rounded to 100.
    const double d = (bmi - ref.p95) / ref.sigma;
    const double z = -NormalQuantile(kTailShare * NormalCdf(-d));
    return FiniteOr(std::min(z, kMaxExtendedZ), InvalidZ);
}

double ExtendedPercentile(const ExtendedBmiReference& ref, double bmi, double zAt) noexcept {
    if (bmi <= ref.p95) return FiniteOr(kPercentPerUnit * NormalCdf(zAt), InvalidPct);
    const double d = (bmi - ref.p95) / ref.sigma;
    return FiniteOr(kPercentBelowTail + kPercentOfTail * NormalCdf(d), InvalidPct);
}

double PercentOfP95(const ExtendedBmiReference& ref, double bmi) noexcept {
    return FiniteOr(kPercentPerUnit * bmi / ref.p95, InvalidZ);
}

double LmsZ(const GrowthCalculator& calculator, const ExtendedBmiReference& ref, double bmi) noexcept {
    return bmi <= ref.p95 ? calculator.ZFromVLMS(bmi, ref.lms.L, ref.lms.M, ref.lms.S) : 0.0;
}

double PercentOfMedian(const ExtendedBmiReference& ref, double bmi) noexcept {
    return FiniteOr(kPercentPerUnit * bmi / ref.lms.M, InvalidZ);
}

double DistanceFromMedian(const ExtendedBmiReference& ref, double bmi) noexcept {
    return FiniteOr(bmi - ref.lms.M, InvalidZ);
}

// By the unrounded percentile the CDC classifies on: a BMI whose one-decimal percentile shows 85.0 may lie
// below the 85th.
double CategoryOf(const ExtendedBmiReference& ref, double bmi, double percentile) noexcept {
    if (!(percentile >= kUnderweightBelowPercentile)) return kUnderweight;
    if (percentile < kOverweightFromPercentile) return kHealthyWeight;
    if (percentile < kObesityFromPercentile) return kOverweight;
    const double percentOfP95 = PercentOfP95(ref, bmi);
    if (percentOfP95 >= kClass3FromPercentOfP95 || bmi >= kClass3FromBmi) return kObesityClass3;
    if (percentOfP95 >= kClass2FromPercentOfP95 || bmi >= kClass2FromBmi) return kObesityClass2;
    return kObesityClass1;
}

// The six scores of a row at a reference, given ZFromVLMS of the BMI up to P95.
ExtendedBmiScores ScoresAt(const ExtendedBmiReference& ref, double bmi, double zAt) noexcept {
    const double percentile = ExtendedPercentile(ref, bmi, zAt);
    return {ExtendedZ(ref, bmi, zAt),           percentile,
            PercentOfP95(ref, bmi),             PercentOfMedian(ref, bmi),
            DistanceFromMedian(ref, bmi),       CategoryOf(ref, bmi, percentile)};
}

constexpr ExtendedBmiScores kRejectedScores{InvalidZ, InvalidPct, InvalidZ, InvalidZ, InvalidZ, InvalidCategory};

}  // namespace

double GrowthCalculator::BmiExtZ(HostBool isMale, double ageMonths, double bmi) const noexcept {
    ExtendedBmiReference ref;
    if (IsOutsideBmiBounds(bmi) || !ReferenceAt(*this, isMale, ageMonths, ref)) return InvalidZ;
    return ExtendedZ(ref, bmi, LmsZ(*this, ref, bmi));
}

double GrowthCalculator::BmiExtPercentile(HostBool isMale, double ageMonths, double bmi) const noexcept {
    ExtendedBmiReference ref;
    if (IsOutsideBmiBounds(bmi) || !ReferenceAt(*this, isMale, ageMonths, ref)) return InvalidPct;
    return ExtendedPercentile(ref, bmi, LmsZ(*this, ref, bmi));
}

double GrowthCalculator::BmiPct95(HostBool isMale, double ageMonths, double bmi) const noexcept {
    ExtendedBmiReference ref;
    if (IsOutsideBmiBounds(bmi) || !ReferenceAt(*this, isMale, ageMonths, ref)) return InvalidZ;
    return PercentOfP95(ref, bmi);
}

ExtendedBmiScores GrowthCalculator::ScoreExtendedBmi(HostBool isMale, double ageMonths, double bmi) const noexcept {
    ExtendedBmiReference ref;
    if (IsOutsideBmiBounds(bmi) || !ReferenceAt(*this, isMale, ageMonths, ref)) return kRejectedScores;
    return ScoresAt(ref, bmi, LmsZ(*this, ref, bmi));
}

ExtendedBmiScores GrowthCalculator::ScoreExtendedBmiFromZ(HostBool isMale, double ageMonths, double bmi,
                                                          double bmiZ) const noexcept {
    ExtendedBmiReference ref;
    if (IsOutsideBmiBounds(bmi) || !ReferenceAt(*this, isMale, ageMonths, ref)) return kRejectedScores;
    // Where the reference holds, BmiZ read the same chart at the same age: its score is ZFromVLMS of the
    // BMI on the same L, M and S.
    return ScoresAt(ref, bmi, bmi <= ref.p95 ? bmiZ : 0.0);
}

double GrowthCalculator::BmiExtFromZ(HostBool isMale, double ageMonths, double z) const noexcept {
    ExtendedBmiReference ref;
    // BmiExtZ gives no Z-score above its cap, so there is no BMI to give back for one.
    if (IsAtMostOrNaN(z, InvalidZ) || IsAboveOrNaN(z, kMaxExtendedZ) || !ReferenceAt(*this, isMale, ageMonths, ref)) {
        return InvalidMeasurement;
    }
    double bmi;
    if (z <= kZAt95thPercentile) {
        bmi = VFromZLMS(z, ref.lms.L, ref.lms.M, ref.lms.S);
    } else {
        // BMI = P95 + sigma·Φ⁻¹((percentile - 90) / 10), with 1 - (percentile - 90) / 10 = 10·Φ(-z) held
        // directly rather than as the difference of two numbers near 1.
        const double d = -NormalQuantile(kPercentOfTail * NormalCdf(-z));
        bmi = ref.p95 + ref.sigma * d;
    }
    return std::isfinite(bmi) && bmi > 0.0 ? bmi : InvalidMeasurement;
}

double GrowthCalculator::BmiPctMedian(HostBool isMale, double ageMonths, double bmi) const noexcept {
    ExtendedBmiReference ref;
    if (IsOutsideBmiBounds(bmi) || !ReferenceAt(*this, isMale, ageMonths, ref)) return InvalidZ;
    return PercentOfMedian(ref, bmi);
}

double GrowthCalculator::BmiDistMedian(HostBool isMale, double ageMonths, double bmi) const noexcept {
    ExtendedBmiReference ref;
    if (IsOutsideBmiBounds(bmi) || !ReferenceAt(*this, isMale, ageMonths, ref)) return InvalidZ;
    return DistanceFromMedian(ref, bmi);
}

double GrowthCalculator::BmiCategory(HostBool isMale, double ageMonths, double bmi) const noexcept {
    ExtendedBmiReference ref;
    if (IsOutsideBmiBounds(bmi) || !ReferenceAt(*this, isMale, ageMonths, ref)) return InvalidCategory;
    return CategoryOf(ref, bmi, ExtendedPercentile(ref, bmi, LmsZ(*this, ref, bmi)));
}

}  // namespace somatrix
