// minimal_chains.h - each chart operation's arithmetic and nothing more: the rows from the age, the
// interpolation, the LMS transform, the percentile's area and roundings, the blood-pressure polynomial.
// No rejection tests and no layers of calls: the shortest dependency chain from a cell's arguments to its
// result, timed beside the operation. On the benchmark's cells each gives the operation's double.
#pragma once

#include "growth_calculator.h"

namespace somatrix::bench {

double MinimalBmiZ(HostBool isMale, double ageMonths, double bmi) noexcept;
double MinimalBmiPercentile(HostBool isMale, double ageMonths, double bmi) noexcept;
double MinimalHtZ(HostBool isMale, double ageMonths, double heightCm) noexcept;
double MinimalHtPercentile(HostBool isMale, double ageMonths, double heightCm) noexcept;
double MinimalLenPercentile(HostBool isMale, double ageMonths, double lengthCm) noexcept;
double MinimalWtPercentile(HostBool isMale, double ageMonths, double weightKg) noexcept;
double MinimalOFCPercentile(HostBool isMale, double ageMonths, double ofcCm) noexcept;
double MinimalBPZ(HostBool isMale, double ageMonths, double heightCm, HostBool isSystolic, double bpMmHg) noexcept;
double MinimalBPI(HostBool isMale, double ageMonths, double heightCm, double bpMmHg) noexcept;

}  // namespace somatrix::bench
