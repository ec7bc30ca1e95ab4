// growth_calculator.h - the calculator behind every worksheet function: growth, blood pressure, vital rates.
#pragma once

#include <cstdint>

namespace somatrix {

// The host passes a boolean as one 32-bit slot; only its low byte counts (256 is FALSE).
using HostBool = std::uint32_t;

// Sentinels for rejected input. A Z-score is valid only where it is strictly greater than InvalidZ.
inline constexpr double InvalidZ = -10000.0;
inline constexpr double InvalidPct = -1.0;

// floor(x * 10^decimals + 0.5) / 10^decimals: halves go up, for negative x too.
double RoundHalfUp(double x, int decimals) noexcept;

// The L, M and S of a chart at one age.
struct Lms {
    double L = 0.0;
    double M = 0.0;
    double S = 0.0;
};

// Holds no data: every operation is a pure function of its arguments and the constant tables.
class GrowthCalculator {
public:
    // Z-score to percentile (0 to 100, one decimal) through the normal-area table.
    double PctFromZ(double z) const noexcept;

    // The bare LMS transforms; they validate nothing.
    double ZFromVLMS(double value, double L, double M, double S) const noexcept;
    double VFromZLMS(double Z, double L, double M, double S) const noexcept;

    // Conversions and body-mass index.
    double CmFromIn(double inches) const noexcept;
    double KgFromLb(double pounds) const noexcept;
    double BmiCompute(double heightCm, double weightKg) const noexcept;

    // Growth measurements against the CDC 2000 charts.
    double BmiZ(HostBool isMale, double ageMonths, double bmi) const noexcept;
    double BmiPercentile(HostBool isMale, double ageMonths, double bmi) const noexcept;
    double HtZ(HostBool isMale, double ageMonths, double heightCm) const noexcept;
    double HtPercentile(HostBool isMale, double ageMonths, double heightCm) const noexcept;
    double LenPercentile(HostBool isMale, double ageMonths, double lengthCm) const noexcept;
    double WtPercentile(HostBool isMale, double ageMonths, double weightKg) const noexcept;
    double OFCPercentile(HostBool isMale, double ageMonths, double ofcCm) const noexcept;

    // Blood pressure against the NHBPEP Fourth Report regression.
    double BPZ(HostBool isMale, double ageMonths, double heightCm, HostBool isSystolic,
               double bpMmHg) const noexcept;
    double BPI(HostBool isMale, double ageMonths, double heightCm, double bpMmHg) const noexcept;

    // Heart and respiratory rate against closed-form log-normal references.
    double HRZ(double ageMonths, double heartRate) const noexcept;
    double RRZ(double ageMonths, double respRate) const noexcept;

    // Chart access: infant selects InfantChartTable, else ChildChartTable. A cell outside the table gives NaN.
    double ChartEntry(bool infant, int row, int column) const noexcept;
    // The L, M and S of one chart (a ChartCode) at an age, interpolated between the rows that bracket it;
    // false for an unknown code or an age outside the chart (child charts hold ages past 240 at 240).
    bool ChartLms(int code, double ageMonths, Lms& lms) const noexcept;
    // Scores a measurement against one chart (a ChartCode) at an age; InvalidZ / InvalidPct if rejected.
    double ChartZ(int code, double ageMonths, double value) const noexcept;
    double ChartPercentile(int code, double ageMonths, double value) const noexcept;
};

}  // namespace somatrix
