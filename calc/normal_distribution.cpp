// normal_distribution.cpp - Φ through erfc, which keeps its relative accuracy far into the lower tail.
#include "normal_distribution.h"

#include <cmath>

namespace somatrix {
namespace {

constexpr double kInverseSqrt2 = 0.70710678118654752440;

}  // namespace

double NormalCdf(double z) noexcept { return 0.5 * std::erfc(-z * kInverseSqrt2); }

}  // namespace somatrix
