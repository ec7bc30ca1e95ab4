// design_estimates.cpp - the linearised variance of a ratio estimate. The estimate r = Y / X of a domain has
// the influence (Y_c - r X_c) / X of unit c, 0 for a unit without rows in the domain; its variance is the sum
// over strata of n_h / (n_h - 1) times the squared deviations of the unit values from their stratum mean,
// n_h counting every unit of the stratum in the sample. A stratum of one unit adds its value squared: it is
// centred on the sample's mean influence, which is 0 (survey's lonely.psu = "adjust").
#include "design_estimates.h"

#include "interval_t.h"

#include <cmath>
#include <limits>
#include <vector>

namespace somatrix {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct StratumMoments {
    double sum = 0.0;     // of the unit influences, times X
    double squares = 0.0; // of their squares, times X²
    bool seen = false;
};

struct DomainTotals {
    double weight = 0.0;
    double value = 0.0;
    double rows = 0.0;
    double units = 0.0;  // with a row of weight above 0
    double strata = 0.0;
};

DomainTotals Totals(const DesignSums& sums, const std::vector<DesignSums::UnitSums>& domain, std::size_t family,
                    std::size_t numerator) {
    DomainTotals totals;
    const std::size_t at = sums.FamilyOffset(family);
    std::vector<bool> stratumSeen(sums.Strata(), false);
    for (const DesignSums::UnitSums& unit : domain) {
        const double* block = unit.sums + at;
        totals.weight += block[0];
        totals.rows += block[1];
        totals.value += block[2 + numerator];
        if (block[1] == 0.0) continue;
        const std::uint32_t stratum = sums.Kind() == PsuKind::Rows ? unit.unit : sums.StratumOfUnit(unit.unit);
        // Rows as units: the block counts the stratum's rows in the domain.
        totals.units += sums.Kind() == PsuKind::Rows ? block[1] : 1.0;
        if (!stratumSeen[stratum]) {
            stratumSeen[stratum] = true;
            totals.strata += 1.0;
        }
    }
    return totals;
}

// The variance of r, times X².
double ScaledVariance(const DesignSums& sums, const std::vector<DesignSums::UnitSums>& domain, std::size_t family,
                      std::size_t numerator, double r) {
    const std::size_t at = sums.FamilyOffset(family);
    const std::size_t count = sums.Layout().numerators[family];
    std::vector<StratumMoments> strata(sums.Strata());
    for (const DesignSums::UnitSums& unit : domain) {
        const double* block = unit.sums + at;
        if (block[1] == 0.0) continue;
        if (sums.Kind() == PsuKind::Rows) {
            StratumMoments& stratum = strata[unit.unit];
            const double* squares = block + 2 + count;
            stratum.sum += block[2 + numerator] - r * block[0];
            stratum.squares += squares[2 + 2 * numerator] - 2.0 * r * squares[1 + 2 * numerator] + r * r * squares[0];
            stratum.seen = true;
        } else {
            StratumMoments& stratum = strata[sums.StratumOfUnit(unit.unit)];
            const double influence = block[2 + numerator] - r * block[0];
            stratum.sum += influence;
            stratum.squares += influence * influence;
            stratum.seen = true;
        }
    }
    double variance = 0.0;
    for (std::uint32_t h = 0; h < strata.size(); ++h) {
        if (!strata[h].seen) continue;
        const double units = static_cast<double>(sums.UnitsInStratum(h));
        if (units > 1.0) {
            const double mean = strata[h].sum / units;
            variance += units / (units - 1.0) * (strata[h].squares - units * mean * mean);
        } else {
            variance += strata[h].squares;
        }
    }
    return variance;
}

// The t value of the intervals: most estimates in a row share their degrees of freedom.
double IntervalT(double degreesOfFreedom) {
    thread_local double lastDf = 0.0;
    thread_local double lastT = 0.0;
    if (degreesOfFreedom != lastDf) {
        lastDf = degreesOfFreedom;
        lastT = StudentTUpperQuantile(0.5 * (1.0 - kConfidenceLevel), degreesOfFreedom);
    }
    return lastT;
}

double Logit(double p) noexcept { return std::log(p / (1.0 - p)); }
double Expit(double x) noexcept { return 1.0 / (1.0 + std::exp(-x)); }

}  // namespace

Estimate EstimateRatio(const DesignSums& sums, const std::vector<DesignSums::UnitSums>& domain, std::size_t family,
                       std::size_t numerator, EstimateKind kind) {
    const DomainTotals totals = Totals(sums, domain, family, numerator);
    Estimate estimate{kNaN, kNaN, kNaN, kNaN, totals.weight, static_cast<std::uint64_t>(totals.rows),
                      totals.units - totals.strata};
    if (!(totals.weight > 0.0)) return estimate;
    const double r = totals.value / totals.weight;
    estimate.value = r;
    const double variance = ScaledVariance(sums, domain, family, numerator, r);
    estimate.standardError = std::sqrt(variance > 0.0 ? variance : 0.0) / totals.weight;
    if (!(estimate.degreesOfFreedom >= 1.0)) return estimate;
    const double t = IntervalT(estimate.degreesOfFreedom);
    if (kind == EstimateKind::Mean) {
        estimate.lower = r - t * estimate.standardError;
        estimate.upper = r + t * estimate.standardError;
    } else if (r <= 0.0 || r >= 1.0) {
        // No row differs from the others: the interval is the share itself.
        estimate.lower = estimate.upper = r;
    } else {
        const double logitError = estimate.standardError / (r * (1.0 - r));
        estimate.lower = Expit(Logit(r) - t * logitError);
        estimate.upper = Expit(Logit(r) + t * logitError);
    }
    return estimate;
}

double EstimateStandardDeviation(const DesignSums& sums, const std::vector<DesignSums::UnitSums>& domain,
                                 std::size_t family, std::size_t numerator) {
    const DomainTotals values = Totals(sums, domain, family, numerator);
    const DomainTotals squares = Totals(sums, domain, family, numerator + 1);
    if (!(values.rows >= 2.0) || !(values.weight > 0.0)) return kNaN;
    const double mean = values.value / values.weight;
    const double variance = (squares.value - mean * values.value) / values.weight;
    return std::sqrt((variance > 0.0 ? variance : 0.0) * values.rows / (values.rows - 1.0));
}

}  // namespace somatrix
