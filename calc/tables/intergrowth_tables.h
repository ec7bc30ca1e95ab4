// intergrowth_tables.h - the INTERGROWTH-21st newborn size parameters by gestational day (skew t, from 33+0
// weeks) and the coefficients of the very-preterm newborn and the postnatal preterm growth equations.
#pragma once

namespace somatrix {

// The skew t (type 3) parameters of one gestational day and sex: location mu and scale sigma in the
// measurement's unit (kg or cm), skewness nu and degrees of freedom tau.
struct IgSkewT {
    double mu;
    double sigma;
    double nu;
    double tau;
};

// Newborn measures, in the order of the table's first index.
enum class IgNewbornMeasure : int { Weight, Length, HeadCircumference };
inline constexpr int kIgNewbornMeasures = 3;
inline constexpr int kIgSexes = 2;  // 0 boys, 1 girls

// The skew t holds from day 231 (33+0 weeks) to day 300 (42+6).
inline constexpr int kIgFirstSkewTDay = 231;
inline constexpr int kIgLastNewbornDay = 300;
inline constexpr int kIgSkewTDays = kIgLastNewbornDay - kIgFirstSkewTDay + 1;

// [measure][sex][day - 231].
extern const IgSkewT IgNewbornSkewTTable[kIgNewbornMeasures][kIgSexes][kIgSkewTDays];

// One term of an equation, a function of its variable x (and of the sex, for Male: 1 for a boy, 0 for a
// girl), as the equations write them.
enum class IgTerm : int { One, X, SqrtX, X2, X3, InvSqrtX, InvX, InvX2, InvXLnX, InvX2LnX, X3LnX, Male };

struct IgTermCoefficient {
    IgTerm term;
    double coefficient;
};

// What the sum of an equation's sigma terms gives: sigma itself, its square, or its natural log.
enum class IgSigmaForm : int { Sigma, Variance, LogSigma };

inline constexpr int kIgMaxTerms = 4;

// mu and sigma as sums of coefficient × term, in the terms' published order; logScale where they are those of
// the natural log of the measurement.
struct IgEquation {
    bool logScale;
    int muTerms;
    IgTermCoefficient mu[kIgMaxTerms];
    IgSigmaForm sigmaForm;
    int sigmaTerms;
    IgTermCoefficient sigma[kIgMaxTerms];
};

// The equations, in the order of the table's first index. The very-preterm ones take gestational age in
// weeks (days / 7), 24+0 to 32+6; the postnatal ones postmenstrual age in weeks, 27 to 64, and weight for
// length the length in decimetres, 3.5 to 6.5.
enum class IgEquationId : int {
    VeryPretermWeight,
    VeryPretermLength,
    VeryPretermHeadCircumference,
    PostnatalWeight,
    PostnatalLength,
    PostnatalHeadCircumference,
    PostnatalWeightForLength,
};
inline constexpr int kIgEquations = 7;

// [equation][sex].
extern const IgEquation IgEquationTable[kIgEquations][kIgSexes];

}  // namespace somatrix
