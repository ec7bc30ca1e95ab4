// student_t.cpp - Student's t quantile: Newton's method on the upper tail, which is half the regularised
// incomplete beta function I_x(df/2, 1/2) at x = df / (df + t²); from 1000 degrees of freedom on, the
// Cornish-Fisher expansion about the normal quantile, whose first neglected term is below 10^-14 there (the
// beta function's logarithms lose digits to cancellation at such degrees of freedom).
#include "student_t.h"

#include "normal_distribution.h"

#include <cmath>
#include <numbers>
#include <limits>

namespace somatrix {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kExpansionFromDf = 1000.0;
constexpr int kMaxFractionTerms = 100000;
constexpr int kMaxNewtonSteps = 60;
constexpr double kTiny = 1e-300;
constexpr double kEpsilon = 1e-16;

// The continued fraction of the incomplete beta function (the modified Lentz method).
double BetaContinuedFraction(double a, double b, double x) noexcept {
    const double qab = a + b;
    const double qap = a + 1.0;
    const double qam = a - 1.0;
    double c = 1.0;
    double d = 1.0 - qab * x / qap;
    if (std::fabs(d) < kTiny) d = kTiny;
    d = 1.0 / d;
    double h = d;
    for (int m = 1; m <= kMaxFractionTerms; ++m) {
        const double m2 = 2.0 * m;
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1.0 / d;
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1.0 / d;
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1.0) < kEpsilon) break;
    }
    return h;
}

// The share of the distribution above t >= 0.
double UpperTail(double t, double df) noexcept {
    const double a = 0.5 * df;
    const double b = 0.5;
    const double x = df / (df + t * t);
    const double oneMinusX = t * t / (df + t * t);
    const double logFront = std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) +
                            b * std::log1p(-x);
    const double front = std::exp(logFront);
    // I_x(a, b) directly where its fraction converges, else 1 - I_(1-x)(b, a).
    if (x < (a + 1.0) / (a + b + 2.0)) return 0.5 * front * BetaContinuedFraction(a, b, x) / a;
    return 0.5 * (1.0 - front * BetaContinuedFraction(b, a, oneMinusX) / b);
}

double Density(double t, double df) noexcept {
    const double logDensity = std::lgamma(0.5 * (df + 1.0)) - std::lgamma(0.5 * df) -
                              0.5 * std::log(df * std::numbers::pi) - 0.5 * (df + 1.0) * std::log1p(t * t / df);
    return std::exp(logDensity);
}

// Abramowitz and Stegun 26.7.5.
double CornishFisher(double z, double df) noexcept {
    const double z2 = z * z;
    const double g1 = (z2 + 1.0) * z / 4.0;
    const double g2 = ((5.0 * z2 + 16.0) * z2 + 3.0) * z / 96.0;
    const double g3 = (((3.0 * z2 + 19.0) * z2 + 17.0) * z2 - 15.0) * z / 384.0;
    const double g4 = ((((79.0 * z2 + 776.0) * z2 + 1482.0) * z2 - 1920.0) * z2 - 945.0) * z / 92160.0;
    return z + (g1 + (g2 + (g3 + g4 / df) / df) / df) / df;
}

}  // namespace

double StudentTUpperQuantile(double upperTail, double df) noexcept {
    if (!(upperTail > 0.0 && upperTail <= 0.5) || !(df >= 1.0)) return kNaN;
    if (upperTail == 0.5) return 0.0;
    const double z = -NormalQuantile(upperTail);
    if (df >= kExpansionFromDf) return CornishFisher(z, df);
    // One and two degrees of freedom have closed forms.
    if (df == 1.0) return std::tan(std::numbers::pi * (0.5 - upperTail));
    if (df == 2.0) return (1.0 - 2.0 * upperTail) * std::sqrt(2.0 / (4.0 * upperTail * (1.0 - upperTail)));
    double t = CornishFisher(z, df);
    if (!(t > 0.0) || !std::isfinite(t)) t = z;
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        const double change = (UpperTail(t, df) - upperTail) / Density(t, df);
        double next = t + change;
        if (next <= 0.0) next = 0.5 * t;
        const bool done = std::fabs(next - t) <= 4.0 * std::numeric_limits<double>::epsilon() * next;
        t = next;
        if (done) break;
    }
    return t;
}

}  // namespace somatrix
