// student_t.cpp - T(t) = I_x(df/2, 1/2) / 2 for t < 0 with x = df / (df + t²), the incomplete beta by its
// continued fraction evaluated with the modified Lentz method (W. H. Press et al., Numerical Recipes, the
// chapter on incomplete beta functions), and T⁻¹ by safeguarded Newton steps on T.
#include "student_t.h"

#include <cmath>
#include <limits>

namespace somatrix {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265358979323846;

// The continued fraction stops where a step changes it by less than this; it converges in a few dozen steps
// where x < (a + 1) / (a + b + 2), which the caller ensures by the symmetry I_x(a, b) = 1 - I_y(b, a).
constexpr double kFractionTolerance = 1e-16;
constexpr int kMaxFractionSteps = 1000;
// Keeps the Lentz method's divisors off zero.
constexpr double kTiny = 1e-300;

constexpr double kMaxBetaArguments = 171.0;
constexpr double kMaxDegreesOfFreedom = 340.0;

double AwayFromZero(double d) noexcept { return std::fabs(d) < kTiny ? kTiny : d; }

// The continued fraction of I_x(a, b) / (x^a y^b / (a B(a, b))).
double BetaFraction(double x, double a, double b) noexcept {
    const double sum = a + b;
    double c = 1.0;
    double d = 1.0 / AwayFromZero(1.0 - sum * x / (a + 1.0));
    double h = d;
    for (int m = 1; m <= kMaxFractionSteps; ++m) {
        const double m2 = 2.0 * m;
        const double even = m * (b - m) * x / ((a - 1.0 + m2) * (a + m2));
        d = 1.0 / AwayFromZero(1.0 + even * d);
        c = AwayFromZero(1.0 + even / c);
        h *= d * c;
        const double odd = -(a + m) * (sum + m) * x / ((a + m2) * (a + 1.0 + m2));
        d = 1.0 / AwayFromZero(1.0 + odd * d);
        c = AwayFromZero(1.0 + odd / c);
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1.0) < kFractionTolerance) break;
    }
    return h;
}

// I_x(a, b) from x, y = 1 - x and powers = x^a y^b, which the caller computes where it knows them best.
double IncompleteBeta(double x, double y, double a, double b, double powers) noexcept {
    if (x == 0.0) return 0.0;
    if (y == 0.0) return 1.0;
    // x^a y^b / B(a, b), with B(a, b) = Γ(a)Γ(b)/Γ(a + b).
    const double front = powers * std::tgamma(a + b) / (std::tgamma(a) * std::tgamma(b));
    if (x < (a + 1.0) / (a + b + 2.0)) return front * BetaFraction(x, a, b) / a;
    return 1.0 - front * BetaFraction(y, b, a) / b;
}

// The t density, for the Newton steps of the quantile.
double StudentTDensity(double t, double df) noexcept {
    const double half = 0.5 * df;
    const double norm = std::tgamma(half + 0.5) / (std::tgamma(half) * std::sqrt(df * kPi));
    return norm * std::pow(1.0 + t * t / df, -(half + 0.5));
}

// The lower tail T(t) for t <= 0.
double LowerTail(double t, double df) noexcept {
    const double t2 = t * t;
    if (std::isinf(t2)) return 0.0;
    // x = df / (df + t²) and its complement, each from its own quotient.
    const double x = df / (df + t2);
    const double y = t2 / (df + t2);
    const double a = 0.5 * df;
    // x^a: near 1, where x's own rounding would be raised to the power a, as exp(-a ln(1 + t²/df)); in the
    // tail by pow, whose error stays near one ulp however small the power is.
    const double xPower = t2 < df ? std::exp(-a * std::log1p(t2 / df)) : std::pow(x, a);
    return 0.5 * IncompleteBeta(x, y, a, 0.5, xPower * std::sqrt(y));
}

// The t <= 0 at which the lower tail is p (0 < p <= 1/2).
double LowerQuantile(double p, double df) noexcept {
    if (p == 0.5) return 0.0;
    // Bracket [low, high] with T(low) <= p < T(high); T is convex below 0, so Newton from the right of the
    // root approaches it from the right, and a step outside the bracket is replaced by bisection.
    double high = 0.0;
    double low = -1.0;
    while (LowerTail(low, df) > p) {
        high = low;
        low *= 2.0;
        if (std::isinf(low)) return -kInf;
    }
    double t = high;
    for (int i = 0; i < kMaxFractionSteps; ++i) {
        const double f = LowerTail(t, df) - p;
        if (f == 0.0) return t;
        (f > 0.0 ? high : low) = t;
        double next = t - f / StudentTDensity(t, df);
        if (!(next > low && next < high)) next = 0.5 * (low + high);
        if (std::fabs(next - t) <= 4.0 * std::numeric_limits<double>::epsilon() * std::fabs(t)) return next;
        t = next;
    }
    return t;
}

}  // namespace

double RegularizedIncompleteBeta(double x, double y, double a, double b) noexcept {
    if (!(x >= 0.0 && x <= 1.0 && y >= 0.0 && y <= 1.0 && a > 0.0 && b > 0.0 && a + b < kMaxBetaArguments)) {
        return kNaN;
    }
    return IncompleteBeta(x, y, a, b, std::pow(x, a) * std::pow(y, b));
}

double StudentTCdf(double t, double df) noexcept {
    if (std::isnan(t) || !(df > 0.0 && df < kMaxDegreesOfFreedom)) return kNaN;
    return t <= 0.0 ? LowerTail(t, df) : 1.0 - LowerTail(-t, df);
}

double StudentTQuantile(double p, double df) noexcept {
    if (!(p >= 0.0 && p <= 1.0) || !(df > 0.0 && df < kMaxDegreesOfFreedom)) return kNaN;
    if (p == 0.0) return -kInf;
    if (p == 1.0) return kInf;
    return p <= 0.5 ? LowerQuantile(p, df) : -LowerQuantile(1.0 - p, df);
}

}  // namespace somatrix
