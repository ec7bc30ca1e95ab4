// intergrowth_preterm.cpp - the INTERGROWTH-21st equations of mu and sigma, and the postnatal growth of
// preterm infants scored on them: weight, length and head circumference by postmenstrual age (27 to 64
// weeks), weight for length (35 to 65 cm).
// Reference: J. Villar et al., Postnatal growth standards for preterm infants: the Preterm Postnatal
// Follow-up Study of the INTERGROWTH-21st Project, Lancet Glob Health 3 (2015) e681-e691.
#include "growth_calculator.h"
#include "intergrowth.h"
#include "normal_distribution.h"
#include "operation_inputs.h"

#include <cmath>

namespace somatrix {
namespace {

// x must be above 0, since some terms take its logarithm or reciprocal; the ranges checked by the
// callers ensure this. The logarithm is natural.
double TermAt(IgTerm term, bool male, double x) noexcept {
    switch (term) {
    case IgTerm::One: return 1.0;
    case IgTerm::X: return x;
    case IgTerm::SqrtX: return std::sqrt(x);
    case IgTerm::X2: return x * x;
    case IgTerm::X3: return x * x * x;
    case IgTerm::InvSqrtX: return 1.0 / std::sqrt(x);
    case IgTerm::InvX: return 1.0 / x;
    case IgTerm::InvX2: return 1.0 / (x * x);
    case IgTerm::InvXLnX: return std::log(x) / x;
    case IgTerm::InvX2LnX: return std::log(x) / (x * x);
    case IgTerm::X3LnX: return x * x * x * std::log(x);
    // An indicator: its coefficient is added for boys and contributes nothing for girls.
    case IgTerm::Male: return male ? 1.0 : 0.0;
    }
    // Reached only by a value outside the listed terms, which then adds nothing to the sum.
    return 0.0;
}

// Evaluates a linear combination of terms, reading exactly count entries; a count of 0 gives 0.
double SumOfTerms(const IgTermCoefficient* terms, int count, bool male, double x) noexcept {
    double sum = 0.0;
    for (int i = 0; i < count; ++i) sum += terms[i].coefficient * TermAt(terms[i].term, male, x);
    return sum;
}

constexpr IgScore kRejected{InvalidZ, InvalidPct};

}  // namespace

// Sex enters twice: it selects the table row, and it is passed on for any Male term within that
// row.
IgNormal IgEquationAt(IgEquationId equation, bool male, double x) noexcept {
    const IgEquation& e = IgEquationTable[static_cast<int>(equation)][male ? 0 : 1];
    const double sigmaSum = SumOfTerms(e.sigma, e.sigmaTerms, male, x);
    // The sigma terms may describe sigma itself, its square or its logarithm. A sum of 0.04 gives
    // 0.2 as a variance, and a sum of -2 gives about 0.135 as a log; any other form uses the sum
    // unchanged. A negative variance sum would make sigma NaN.
    double sigma = sigmaSum;
    if (e.sigmaForm == IgSigmaForm::Variance) sigma = std::sqrt(sigmaSum);
    if (e.sigmaForm == IgSigmaForm::LogSigma) sigma = std::exp(sigmaSum);
    return {SumOfTerms(e.mu, e.muTerms, male, x), sigma};
}

// Checks neither x nor value, so callers do that first; on the log scale value must be above 0.
// With mu 1.0 and sigma 0.2 on that scale, a value of 3.32 has log 1.2, so Z is 1 and the
// percentile about 84.1.
IgScore IgEquationScore(IgEquationId equation, bool male, double x, double value) noexcept {
    const IgNormal normal = IgEquationAt(equation, male, x);
    const bool logScale = IgEquationTable[static_cast<int>(equation)][0].logScale;
    const double z = FiniteOr(((logScale ? std::log(value) : value) - normal.mu) / normal.sigma, InvalidZ);
    // InvalidZ doubles as a lower bound: a Z replaced by it, or at or below it, gets InvalidPct
    // instead of a percentile near 0.
    return {z, z > InvalidZ ? kPercentPerUnit * NormalCdf(z) : InvalidPct};
}

// Both end weeks are accepted, and decimal weeks enter the equation as they are, without the floor
// to completed days used for newborns. Pass only equations in weeks; weight for length expects
// decimetres.
IgScore IgPretermScore(IgEquationId equation, bool male, double pmaWeeks, double value) noexcept {
    if (IsBelowOrNaN(pmaWeeks, kIgFirstPmaWeek) || IsAboveOrNaN(pmaWeeks, kIgLastPmaWeek)) return kRejected;
    if (!IsIgMeasurement(value)) return kRejected;
    return IgEquationScore(equation, male, pmaWeeks, value);
}

namespace {

// The limits apply to centimetres, before the conversion: 50 cm passes the check and enters the
// equation as 5.0. Without the division the powers and logarithms of x would be taken at ten times
// the intended length.
IgScore WeightForLengthScore(HostBool isMale, double lengthCm, double weightKg) noexcept {
    if (IsBelowOrNaN(lengthCm, kIgFirstWflLengthCm) || IsAboveOrNaN(lengthCm, kIgLastWflLengthCm)) return kRejected;
    if (!IsIgMeasurement(weightKg)) return kRejected;
    return IgEquationScore(IgEquationId::PostnatalWeightForLength, IsTrue(isMale), lengthCm / kCmPerDm, weightKg);
}

}  // namespace

// The methods by age differ only in the equation they name; range checks and invalid results come
// from IgPretermScore.
double GrowthCalculator::IgPretermWtZ(HostBool isMale, double pmaWeeks, double weightKg) const noexcept {
    return IgPretermScore(IgEquationId::PostnatalWeight, IsTrue(isMale), pmaWeeks, weightKg).z;
}
double GrowthCalculator::IgPretermWtPercentile(HostBool isMale, double pmaWeeks, double weightKg) const noexcept {
    return IgPretermScore(IgEquationId::PostnatalWeight, IsTrue(isMale), pmaWeeks, weightKg).percentile;
}
double GrowthCalculator::IgPretermLenZ(HostBool isMale, double pmaWeeks, double lengthCm) const noexcept {
    return IgPretermScore(IgEquationId::PostnatalLength, IsTrue(isMale), pmaWeeks, lengthCm).z;
}
double GrowthCalculator::IgPretermLenPercentile(HostBool isMale, double pmaWeeks, double lengthCm) const noexcept {
    return IgPretermScore(IgEquationId::PostnatalLength, IsTrue(isMale), pmaWeeks, lengthCm).percentile;
}
double GrowthCalculator::IgPretermHCZ(HostBool isMale, double pmaWeeks, double hcCm) const noexcept {
    return IgPretermScore(IgEquationId::PostnatalHeadCircumference, IsTrue(isMale), pmaWeeks, hcCm).z;
}
double GrowthCalculator::IgPretermHCPercentile(HostBool isMale, double pmaWeeks, double hcCm) const noexcept {
    return IgPretermScore(IgEquationId::PostnatalHeadCircumference, IsTrue(isMale), pmaWeeks, hcCm).percentile;
}
// Takes no age: the length alone places the infant on the equation, so its limits replace the
// postmenstrual ones.
double GrowthCalculator::IgPretermWtLenZ(HostBool isMale, double lengthCm, double weightKg) const noexcept {
    return WeightForLengthScore(isMale, lengthCm, weightKg).z;
}
double GrowthCalculator::IgPretermWtLenPercentile(HostBool isMale, double lengthCm, double weightKg) const noexcept {
    return WeightForLengthScore(isMale, lengthCm, weightKg).percentile;
}

}  // namespace somatrix
