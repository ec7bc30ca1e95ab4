// design_estimates.h - shares and means of a domain under a stratified sample of clusters drawn with
// replacement: the weighted estimate, its standard error by Taylor linearisation, and a 95% confidence
// interval on the design's degrees of freedom. They are the estimates of R's survey package for a design
// svydesign(ids = ~cluster, strata = ~stratum, weights = ~weight, nest = TRUE) (ids = ~1 without
// clusters) with options(survey.lonely.psu = "adjust"), on subset(design, domain): svymean for the
// estimate and its standard error, svyciprop(method = "logit") for a share's interval, confint(svymean,
// df = degf) for a mean's, and sqrt(svyvar) for a standard deviation.
#pragma once

#include "design_sums.h"

#include <cstdint>

namespace somatrix {

inline constexpr double kConfidenceLevel = 0.95;

struct Estimate {
    double value;          // NaN where the domain has no weight
    double standardError;  // NaN where it cannot be computed
    double lower;          // NaN without degrees of freedom
    double upper;
    double weightedN;  // the sum of the weights of the rows in the domain with the variable known
    std::uint64_t unweightedN;
    double degreesOfFreedom;  // the domain's units less its strata
};

enum class EstimateKind {
    Share,  // a numerator of 0 or 1: interval on the logit scale
    Mean,   // interval on the linear scale
};

// Estimate of numerator k of family f in a domain, from its sums (sums.DomainSums(domain)).
Estimate EstimateRatio(const DesignSums& sums, const std::vector<DesignSums::UnitSums>& domain, std::size_t family,
                       std::size_t numerator, EstimateKind kind);

// The weighted standard deviation of a variable whose value is numerator k and its square numerator k + 1:
// sqrt of the weighted variance times n / (n - 1), as svyvar; NaN for fewer than two rows.
double EstimateStandardDeviation(const DesignSums& sums, const std::vector<DesignSums::UnitSums>& domain,
                                 std::size_t family, std::size_t numerator);

}  // namespace somatrix
