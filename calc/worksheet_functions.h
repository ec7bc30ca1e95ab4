// worksheet_functions.h - the worksheet functions, held once: the add-in's exports, forwarders and
// registration, the command line, the fuzzer, the Wine comparison and the benchmarks all follow this table.
#pragma once

#include "growth_calculator.h"

#include <cstddef>
#include <limits>
#include <array>

namespace somatrix {

inline constexpr int kMaxWorksheetArguments = 5;

// The first functions of the table keep the export ordinals 1 to 17 and their registration order; the
// add-in's own three exports hold 18 to 20, and every function added after the seventeen takes the next
// ordinal from 21 in table order.
inline constexpr int kFirstFunctionCount = 17;
inline constexpr int kLifecycleExportCount = 3;
inline constexpr int kFirstAddedOrdinal = kFirstFunctionCount + kLifecycleExportCount + 1;

// One argument as the host hands it over: a double for type letter 'B', a boolean slot for 'A'.
struct WorksheetValue {
    double number = 0.0;
    HostBool flag = 0;
};

struct WorksheetArgument {
    const char* name;  // as in the calculator: ageMonths, heightCm, isMale
    const char* unit;  // "months", "cm", "TRUE = male"
    const char* help;  // what the argument is, its unit and the range accepted, for the Insert Function dialog
};

// How the host hands an argument over: type letter 'B' a double, 'A' a 32-bit boolean slot.
enum class ArgumentKind { Number, Boolean };

// The libm functions a result passes through without being rounded afterwards. The add-in takes them from
// the C runtime DLL and the native build from the GNU C library, which may round differently.
enum class Libm {
    None,       // no libm call, or one rounded away (percentiles): identical everywhere
    PowLogExp,  // the LMS transforms and what ends in them
    Log10,      // the log-normal vital-rate references
    Erfc,       // the exact normal distribution (the extended BMI), with pow, log and exp
    PowGap,     // pow, then the gap from the median to a curve 2 SD out (the modified Z-scores), which
                // cancels: each unit of the curve becomes up to 1 / (2 S) units of the score
    Expm1Erfc,  // log, expm1, log1p and erfc: the WHO's skewed charts' Z-scores, restricted beyond +-3,
                // and the WHO's percentiles, 100·Φ(Z) of the exact normal distribution
};

// What a worksheet function returns; the scorer writes and the tests compare each kind by its own rule.
enum class ResultKind {
    Percentile,   // 0 to 100 in steps of 0.1, InvalidPct when rejected
    ZScore,       // InvalidZ when rejected
    Measurement,  // in the unit of the measurement: cm, kg, kg/m2
    Ratio,        // a measurement over a reference value
    ExactPercentile,  // 0 to 100 as computed, not rounded to the table's steps; InvalidPct when rejected
    Category,     // a whole number naming a class (a stage), InvalidCategory when rejected
};

// The sentinel of a function that rejects nothing.
inline constexpr double kNoSentinel = std::numeric_limits<double>::quiet_NaN();

struct WorksheetFunction {
    const char* name;      // the export, the registered procedure and the name typed in cells
    const char* typeText;  // the host's notation: result letter, '!' for volatile, one letter an argument
    int ordinal;           // the export ordinal of the add-in
    int argumentCount;
    WorksheetArgument arguments[kMaxWorksheetArguments];
    const char* result;    // what the function returns, with its range
    const char* rejected;  // what rejected input returns
    ResultKind kind;
    Libm libm;
    double sentinel;       // what rejected input returns, kNoSentinel if nothing is rejected
    const char* help;      // one line for the Insert Function dialog
    double (*invoke)(const GrowthCalculator& calculator, const WorksheetValue* args) noexcept;
};

// The host's type text of every function: 'B' (a double result), '!' (volatile), then one letter an
// argument. The one place it is read; the table's rows are checked against it when they are compiled.
inline constexpr int kTypeTextArgumentsStart = 2;

constexpr ArgumentKind ArgumentKindOf(const WorksheetFunction& function, int index) noexcept {
    return function.typeText[kTypeTextArgumentsStart + index] == 'A' ? ArgumentKind::Boolean : ArgumentKind::Number;
}

// What the arguments take of the stack of a 32-bit stdcall entry point, which its symbol carries (@bytes).
constexpr int ArgumentBytes(const WorksheetFunction& function) noexcept {
    int bytes = 0;
    for (int i = 0; i < function.argumentCount; ++i) {
        bytes += static_cast<int>(ArgumentKindOf(function, i) == ArgumentKind::Boolean ? sizeof(HostBool) : sizeof(double));
    }
    return bytes;
}

// False for a function that rejects nothing (its sentinel is kNoSentinel, a NaN).
constexpr bool HasSentinel(const WorksheetFunction& function) noexcept { return function.sentinel == function.sentinel; }

// The rows of WorksheetFunctionTable, with the arguments several of them share.
namespace worksheet_table {

inline constexpr const char* kNeverRejected = "nothing rejected; infinities and NaN pass through";

inline constexpr WorksheetArgument kIsMale{"isMale", "TRUE = male",
                                           "TRUE for a boy, FALSE for a girl; a nonzero number counts as TRUE, 0 or a blank cell as FALSE (for a sex coded 1 = boy, 2 = girl write B2=1)"};
inline constexpr WorksheetArgument kAgeMonths{"ageMonths", "months", "Age in months, fractions allowed"};
inline constexpr WorksheetArgument kChildAge{"ageMonths", "months",
                                             "Age in months, 24 or more; ages past 240 are scored at 240"};
inline constexpr WorksheetArgument kInfantAge{"ageMonths", "months", "Age in months, 0 to 36"};
inline constexpr WorksheetArgument kWeightForAgeAge{
    "ageMonths", "months", "Age in months, 0 or more: the infant chart to 36, the 2 to 20 years chart above"};
inline constexpr WorksheetArgument kBmi{"bmi", "kg/m2", "Body-mass index in kg/m2, 2 to 200"};
inline constexpr WorksheetArgument kHeightCm{"heightCm", "cm", "Standing height (stature) in cm"};
inline constexpr WorksheetArgument kBpHeightCm{"heightCm", "cm", "Standing height in cm, above 0"};
inline constexpr WorksheetArgument kBpAge{"ageMonths", "months", "Age in months, 0 or more (the regression covers 1 to 17 years)"};
inline constexpr WorksheetArgument kL{"L", "power", "The Box-Cox power L of the reference"};
inline constexpr WorksheetArgument kM{"M", "median", "The median M of the reference"};
inline constexpr WorksheetArgument kS{"S", "CV", "The coefficient of variation S of the reference"};
inline constexpr WorksheetArgument kLengthCm{"lengthCm", "cm", "Recumbent length in cm, 0 or more"};
inline constexpr WorksheetArgument kStatureCm{"heightCm", "cm", "Standing height (stature) in cm, 0 or more"};
inline constexpr WorksheetArgument kWeightKg{"weightKg", "kg", "Weight in kg, 0 or more"};
inline constexpr WorksheetArgument kOfcCm{"ofcCm", "cm", "Head circumference in cm, 0 or more"};
inline constexpr WorksheetArgument kWeightForLengthLength{"lengthCm", "cm", "Recumbent length in cm, 45 to 103.5"};
inline constexpr WorksheetArgument kWeightForStatureHeight{"heightCm", "cm", "Standing height (stature) in cm, 77 to 121.5"};
inline constexpr WorksheetArgument kExtendedBmiAge{"ageMonths", "months", "Age in months, 24 to 240"};
inline constexpr WorksheetArgument kZ{"z", "Z-score", "The Z-score, above -10000"};
inline constexpr WorksheetArgument kExtendedZ{"z", "Z-score", "The Z-score, above -10000 and at most 8.21"};

// The WHO Child Growth Standards (2006): an age is scored on its day of the daily tables.
inline constexpr WorksheetArgument kWhoAge{
    "ageMonths", "months", "Age in months, 0 to 60.99: scored on its day (months x 30.4375 rounded half up), days 0 to 1856"};
inline constexpr WorksheetArgument kWhoLengthOrHeightCm{
    "lengthOrHeightCm", "cm", "Recumbent length in cm under 24 months (to day 730), standing height from 24 months; above 0"};
inline constexpr WorksheetArgument kWhoWeightKg{"weightKg", "kg", "Weight in kg, above 0"};
inline constexpr WorksheetArgument kWhoOfcCm{"ofcCm", "cm", "Head circumference in cm, above 0"};
inline constexpr WorksheetArgument kWhoBmi{"bmi", "kg/m2", "Body-mass index in kg/m2, above 0"};
inline constexpr WorksheetArgument kWhoLengthCm{"lengthCm", "cm", "Recumbent length in cm, 45 to 110"};
inline constexpr WorksheetArgument kWhoHeightCm{"heightCm", "cm", "Standing height in cm, 65 to 120"};
inline constexpr const char* kWhoByAgeInvalidZ =
    "-10000 (InvalidZ) when ageMonths < 0 or past day 1856 (60.99 months), or the measurement <= 0";
inline constexpr const char* kWhoByAgeInvalidPct =
    "-1 (InvalidPct) when ageMonths < 0 or past day 1856 (60.99 months), or the measurement <= 0";

// The 2017 AAP blood-pressure tables: a row a completed year of age, columns by height.
inline constexpr WorksheetArgument kBp2017Age{
    "ageMonths", "months", "Age in months, 12 to under 216: its completed year, 1 to 17, is the table's row"};
inline constexpr WorksheetArgument kBp2017HeightCm{
    "heightCm", "cm", "Height in cm, above 0: linear between the table's height columns, the end column's value outside them"};
inline constexpr WorksheetArgument kIsSystolic{"isSystolic", "TRUE = systolic", "TRUE for a systolic pressure, FALSE for a diastolic"};
inline constexpr WorksheetArgument kBp2017MmHg{
    "bpMmHg", "mmHg", "Blood pressure in mmHg, above 0, systolic or diastolic as isSystolic says"};
inline constexpr const char* kBp2017InvalidValue =
    "0 when ageMonths < 12 or >= 216, or heightCm <= 0 or infinite";
inline constexpr const char* kBp2017InvalidZ =
    "-10000 (InvalidZ) when ageMonths < 12 or >= 216, heightCm <= 0, or bpMmHg <= 0; infinities too";
inline constexpr const char* kBp2017InvalidPct =
    "-1 (InvalidPct) when ageMonths < 12 or >= 216, heightCm <= 0, or bpMmHg <= 0; infinities too";

// The worksheet functions in registration order: row i is registered i-th and a refused row is reported
// with index i. A new function is a new row at the end; calc/worksheet_functions.cpp says what follows.
inline constexpr auto kRows = std::to_array<WorksheetFunction>({
    {"CmFromIn", "B!B", 2, 1, {{"inches", "in", "Length in inches, any number"}}, "centimetres", kNeverRejected,
     ResultKind::Measurement, Libm::None, kNoSentinel, "Converts inches to centimetres (2.54 cm to the inch)",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept { return c.CmFromIn(a[0].number); }},
    {"KgFromLb", "B!B", 3, 1, {{"pounds", "lb", "Weight in pounds, any number"}}, "kilograms, 2.2 lb to the kg",
     kNeverRejected, ResultKind::Measurement, Libm::None, kNoSentinel, "Converts pounds to kilograms, 2.2 lb to the kg",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept { return c.KgFromLb(a[0].number); }},
    {"PctFromZ", "B!B", 1, 1, {{"z", "Z-score", "Z-score, any number (+inf gives 100, -inf 0)"}}, "percentile 0 to 100, one decimal",
     "nothing rejected; +inf gives 100, -inf 0, NaN NaN", ResultKind::Percentile, Libm::None, kNoSentinel,
     "Percentile (0 to 100, one decimal) of a Z-score, from the growth charts' normal-area table",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept { return c.PctFromZ(a[0].number); }},
    {"BmiCompute", "B!BB", 4, 2,
     {{"heightCm", "cm", "Height in cm, above 5"}, {"weightKg", "kg", "Weight in kg, above 0"}}, "BMI in kg/m2",
     "0 when heightCm <= 5 or weightKg <= 0", ResultKind::Measurement, Libm::None, 0.0,
     "Body-mass index in kg/m2 from height and weight; 0 for a height of 5 cm or less or a weight of 0 or less",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BmiCompute(a[0].number, a[1].number);
     }},
    {"BmiPercentile", "B!ABB", 5, 3, {kIsMale, kChildAge, kBmi},
     "BMI-for-age percentile 0 to 100", "-1 (InvalidPct) when bmi < 2 or > 200 or ageMonths < 24",
     ResultKind::Percentile, Libm::None, InvalidPct,
     "BMI-for-age percentile (CDC 2000, 2 to 20 years), one decimal; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BmiPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"LenPercentile", "B!ABB", 7, 3,
     {kIsMale, kInfantAge, kLengthCm},
     "length-for-age percentile 0 to 100",
     "-1 (InvalidPct) when ageMonths < 0 or > 36, or lengthCm < 0", ResultKind::Percentile, Libm::None, InvalidPct,
     "Length-for-age percentile (CDC 2000, birth to 36 months), one decimal; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.LenPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"HtPercentile", "B!ABB", 6, 3, {kIsMale, kChildAge, kStatureCm},
     "stature-for-age percentile 0 to 100", "-1 (InvalidPct) when ageMonths < 24 or heightCm < 0",
     ResultKind::Percentile, Libm::None, InvalidPct,
     "Stature-for-age percentile (CDC 2000, 2 to 20 years), one decimal; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.HtPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"WtPercentile", "B!ABB", 8, 3, {kIsMale, kWeightForAgeAge, kWeightKg},
     "weight-for-age percentile 0 to 100 (infant chart to 36 months)",
     "-1 (InvalidPct) when ageMonths < 0 or weightKg < 0", ResultKind::Percentile, Libm::None, InvalidPct,
     "Weight-for-age percentile (CDC 2000, birth to 20 years), one decimal; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WtPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"OFCPercentile", "B!ABB", 9, 3,
     {kIsMale, kInfantAge, kOfcCm},
     "head-circumference-for-age percentile 0 to 100",
     "-1 (InvalidPct) when ageMonths < 0 or > 36, or ofcCm < 0", ResultKind::Percentile, Libm::None, InvalidPct,
     "Head-circumference-for-age percentile (CDC 2000, birth to 36 months), one decimal; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.OFCPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"BmiZ", "B!ABB", 10, 3, {kIsMale, kChildAge, kBmi}, "BMI-for-age Z-score",
     "-10000 (InvalidZ) when bmi < 2 or > 200 or ageMonths < 24", ResultKind::ZScore, Libm::PowLogExp, InvalidZ,
     "BMI-for-age Z-score (CDC 2000, 2 to 20 years); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BmiZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"HtZ", "B!ABB", 11, 3, {kIsMale, kChildAge, kStatureCm},
     "stature-for-age Z-score", "-10000 (InvalidZ) when ageMonths < 24 or heightCm < 0", ResultKind::ZScore, Libm::PowLogExp,
     InvalidZ, "Stature-for-age Z-score (CDC 2000, 2 to 20 years); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.HtZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"BPZ", "B!ABBAB", 14, 5,
     {kIsMale, kBpAge, kBpHeightCm, {"isSystolic", "TRUE = systolic", "TRUE for a systolic pressure, FALSE for a diastolic"},
      {"bpMmHg", "mmHg", "Blood pressure in mmHg, systolic or diastolic as isSystolic says"}},
     "blood-pressure Z-score", "-10000 (InvalidZ) when ageMonths < 0 or heightCm <= 0", ResultKind::ZScore, Libm::PowLogExp,
     InvalidZ, "Blood-pressure Z-score for age, sex and height (NHBPEP Fourth Report, 2004); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BPZ(a[0].flag, a[1].number, a[2].number, a[3].flag, a[4].number);
     }},
    {"HRZ", "B!BB", 12, 2,
     {{"ageMonths", "months", "Age in months, 48 or more"}, {"heartRate", "beats/min", "Heart rate in beats a minute, above 0"}},
     "heart-rate Z-score", "-10000 (InvalidZ) when heartRate <= 0 or ageMonths < 48", ResultKind::ZScore, Libm::Log10,
     InvalidZ, "Heart-rate Z-score for age, from 4 years; -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.HRZ(a[0].number, a[1].number);
     }},
    {"RRZ", "B!BB", 13, 2,
     {{"ageMonths", "months", "Age in months, 0 or more"}, {"respRate", "breaths/min", "Respiratory rate in breaths a minute, above 0"}},
     "respiratory-rate Z-score", "-10000 (InvalidZ) when respRate <= 0 or ageMonths < 0", ResultKind::ZScore, Libm::Log10,
     InvalidZ, "Respiratory-rate Z-score for age; -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.RRZ(a[0].number, a[1].number);
     }},
    {"BPI", "B!ABBB", 17, 4,
     {kIsMale, kBpAge, kBpHeightCm, {"bpMmHg", "mmHg, systolic", "Systolic blood pressure in mmHg, above 0"}},
     "systolic pressure over its 95th percentile",
     "-10000 (InvalidZ) when ageMonths < 0, bpMmHg <= 0 or heightCm <= 0", ResultKind::Ratio, Libm::PowLogExp, InvalidZ,
     "Systolic pressure over its 95th percentile for age, sex and height (NHBPEP Fourth Report); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BPI(a[0].flag, a[1].number, a[2].number, a[3].number);
     }},
    {"VFromZLMS", "B!BBBB", 16, 4, {{"Z", "Z-score", "The Z-score"}, kL, kM, kS},
     "the measurement at Z, in the unit of M", kNeverRejected, ResultKind::Measurement, Libm::PowLogExp, kNoSentinel,
     "The measurement at a Z-score of an LMS reference, in the unit of M",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.VFromZLMS(a[0].number, a[1].number, a[2].number, a[3].number);
     }},
    {"ZFromVLMS", "B!BBBB", 15, 4, {{"value", "unit of M", "The measurement, in the unit of M"}, kL, kM, kS},
     "Z-score of value", kNeverRejected, ResultKind::ZScore, Libm::PowLogExp, kNoSentinel,
     "The LMS Z-score of a measurement against an LMS reference",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.ZFromVLMS(a[0].number, a[1].number, a[2].number, a[3].number);
     }},
    {"LenZ", "B!ABB", 21, 3, {kIsMale, kInfantAge, kLengthCm}, "length-for-age Z-score",
     "-10000 (InvalidZ) when ageMonths < 0 or > 36, or lengthCm < 0", ResultKind::ZScore, Libm::PowLogExp, InvalidZ,
     "Length-for-age Z-score (CDC 2000, birth to 36 months); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.LenZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"WtZ", "B!ABB", 22, 3, {kIsMale, kWeightForAgeAge, kWeightKg}, "weight-for-age Z-score (infant chart to 36 months)",
     "-10000 (InvalidZ) when ageMonths < 0 or weightKg < 0", ResultKind::ZScore, Libm::PowLogExp, InvalidZ,
     "Weight-for-age Z-score (CDC 2000, birth to 20 years); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WtZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"OFCZ", "B!ABB", 23, 3, {kIsMale, kInfantAge, kOfcCm}, "head-circumference-for-age Z-score",
     "-10000 (InvalidZ) when ageMonths < 0 or > 36, or ofcCm < 0", ResultKind::ZScore, Libm::PowLogExp, InvalidZ,
     "Head-circumference-for-age Z-score (CDC 2000, birth to 36 months); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.OFCZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"WtLenZ", "B!ABB", 24, 3, {kIsMale, kWeightForLengthLength, kWeightKg}, "weight-for-length Z-score",
     "-10000 (InvalidZ) when lengthCm < 45 or > 103.5, or weightKg < 0", ResultKind::ZScore, Libm::PowLogExp, InvalidZ,
     "Weight-for-length Z-score (CDC 2000, recumbent length 45 to 103.5 cm); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WtLenZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"WtLenPercentile", "B!ABB", 25, 3, {kIsMale, kWeightForLengthLength, kWeightKg}, "weight-for-length percentile 0 to 100",
     "-1 (InvalidPct) when lengthCm < 45 or > 103.5, or weightKg < 0", ResultKind::Percentile, Libm::None, InvalidPct,
     "Weight-for-length percentile (CDC 2000, recumbent length 45 to 103.5 cm), one decimal; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WtLenPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"WtHtZ", "B!ABB", 26, 3, {kIsMale, kWeightForStatureHeight, kWeightKg}, "weight-for-stature Z-score",
     "-10000 (InvalidZ) when heightCm < 77 or > 121.5, or weightKg < 0", ResultKind::ZScore, Libm::PowLogExp, InvalidZ,
     "Weight-for-stature Z-score (CDC 2000, standing height 77 to 121.5 cm); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WtHtZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"WtHtPercentile", "B!ABB", 27, 3, {kIsMale, kWeightForStatureHeight, kWeightKg}, "weight-for-stature percentile 0 to 100",
     "-1 (InvalidPct) when heightCm < 77 or > 121.5, or weightKg < 0", ResultKind::Percentile, Libm::None, InvalidPct,
     "Weight-for-stature percentile (CDC 2000, standing height 77 to 121.5 cm), one decimal; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WtHtPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"BmiExtZ", "B!ABB", 28, 3, {kIsMale, kExtendedBmiAge, kBmi}, "extended BMI-for-age Z-score, at most 8.21",
     "-10000 (InvalidZ) when bmi < 2 or > 200, or ageMonths < 24 or > 240", ResultKind::ZScore, Libm::Erfc, InvalidZ,
     "Extended BMI-for-age Z-score (CDC 2022, 2 to 20 years), for BMI above the 95th percentile too; -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BmiExtZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"BmiExtPercentile", "B!ABB", 29, 3, {kIsMale, kExtendedBmiAge, kBmi}, "extended BMI-for-age percentile 0 to 100, not rounded",
     "-1 (InvalidPct) when bmi < 2 or > 200, or ageMonths < 24 or > 240", ResultKind::ExactPercentile, Libm::Erfc, InvalidPct,
     "Extended BMI-for-age percentile (CDC 2022, 2 to 20 years), not rounded; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BmiExtPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"BmiPct95", "B!ABB", 30, 3, {kIsMale, kExtendedBmiAge, kBmi}, "BMI as a percentage of the 95th percentile",
     "-10000 (InvalidZ) when bmi < 2 or > 200, or ageMonths < 24 or > 240", ResultKind::Ratio, Libm::PowLogExp, InvalidZ,
     "BMI as a percentage of the BMI-for-age 95th percentile (CDC 2022, 2 to 20 years); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BmiPct95(a[0].flag, a[1].number, a[2].number);
     }},
    {"LenFromZ", "B!ABB", 31, 3, {kIsMale, kInfantAge, kZ}, "length in cm at the Z-score",
     "0 when ageMonths < 0 or > 36, z <= -10000, or no length lies at z", ResultKind::Measurement, Libm::PowLogExp, InvalidMeasurement,
     "Length-for-age at a Z-score, in cm (CDC 2000, birth to 36 months); 0 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.LenFromZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"HtFromZ", "B!ABB", 32, 3, {kIsMale, kChildAge, kZ}, "stature in cm at the Z-score",
     "0 when ageMonths < 24, z <= -10000, or no stature lies at z", ResultKind::Measurement, Libm::PowLogExp, InvalidMeasurement,
     "Stature-for-age at a Z-score, in cm (CDC 2000, 2 to 20 years); 0 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.HtFromZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"WtFromZ", "B!ABB", 33, 3, {kIsMale, kWeightForAgeAge, kZ}, "weight in kg at the Z-score (infant chart to 36 months)",
     "0 when ageMonths < 0, z <= -10000, or no weight lies at z", ResultKind::Measurement, Libm::PowLogExp, InvalidMeasurement,
     "Weight-for-age at a Z-score, in kg (CDC 2000, birth to 20 years); 0 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WtFromZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"OFCFromZ", "B!ABB", 34, 3, {kIsMale, kInfantAge, kZ}, "head circumference in cm at the Z-score",
     "0 when ageMonths < 0 or > 36, z <= -10000, or no circumference lies at z", ResultKind::Measurement, Libm::PowLogExp, InvalidMeasurement,
     "Head-circumference-for-age at a Z-score, in cm (CDC 2000, birth to 36 months); 0 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.OFCFromZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"BmiFromZ", "B!ABB", 35, 3, {kIsMale, kChildAge, kZ}, "BMI in kg/m2 at the Z-score",
     "0 when ageMonths < 24, z <= -10000, or no BMI lies at z", ResultKind::Measurement, Libm::PowLogExp, InvalidMeasurement,
     "BMI-for-age at a Z-score, in kg/m2 (CDC 2000, 2 to 20 years); 0 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BmiFromZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"BmiExtFromZ", "B!ABB", 36, 3, {kIsMale, kExtendedBmiAge, kExtendedZ}, "BMI in kg/m2 at the extended BMI Z-score",
     "0 when ageMonths < 24 or > 240, z <= -10000 or > 8.21, or no BMI lies at z", ResultKind::Measurement, Libm::Erfc, InvalidMeasurement,
     "BMI at an extended BMI-for-age Z-score, in kg/m2 (CDC 2022, 2 to 20 years); 0 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BmiExtFromZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"HtModZ", "B!ABB", 37, 3, {kIsMale, kChildAge, kStatureCm}, "modified Z-score of stature for age",
     "-10000 (InvalidZ) when ageMonths < 24 or heightCm < 0", ResultKind::ZScore, Libm::PowGap, InvalidZ,
     "Modified Z-score of stature for age, for spotting implausible values (CDC 2000, 2 to 20 years); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.HtModZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"LenModZ", "B!ABB", 38, 3, {kIsMale, kInfantAge, kLengthCm}, "modified Z-score of length for age",
     "-10000 (InvalidZ) when ageMonths < 0 or > 36, or lengthCm < 0", ResultKind::ZScore, Libm::PowGap, InvalidZ,
     "Modified Z-score of length for age, for spotting implausible values (CDC 2000, birth to 36 months); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.LenModZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"WtModZ", "B!ABB", 39, 3, {kIsMale, kWeightForAgeAge, kWeightKg}, "modified Z-score of weight for age",
     "-10000 (InvalidZ) when ageMonths < 0 or weightKg < 0", ResultKind::ZScore, Libm::PowGap, InvalidZ,
     "Modified Z-score of weight for age, for spotting implausible values (CDC 2000, birth to 20 years); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WtModZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"OFCModZ", "B!ABB", 40, 3, {kIsMale, kInfantAge, kOfcCm}, "modified Z-score of head circumference for age",
     "-10000 (InvalidZ) when ageMonths < 0 or > 36, or ofcCm < 0", ResultKind::ZScore, Libm::PowGap, InvalidZ,
     "Modified Z-score of head circumference for age, for spotting implausible values (CDC 2000, birth to 36 months); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.OFCModZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"BmiModZ", "B!ABB", 41, 3, {kIsMale, kChildAge, kBmi}, "modified Z-score of BMI for age",
     "-10000 (InvalidZ) when bmi < 2 or > 200 or ageMonths < 24", ResultKind::ZScore, Libm::PowGap, InvalidZ,
     "Modified Z-score of BMI for age, for spotting implausible values (CDC 2000, 2 to 20 years); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BmiModZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"WtLenModZ", "B!ABB", 42, 3, {kIsMale, kWeightForLengthLength, kWeightKg}, "modified Z-score of weight for length",
     "-10000 (InvalidZ) when lengthCm < 45 or > 103.5, or weightKg < 0", ResultKind::ZScore, Libm::PowGap, InvalidZ,
     "Modified Z-score of weight for length, for spotting implausible values (CDC 2000, 45 to 103.5 cm); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WtLenModZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"WtHtModZ", "B!ABB", 43, 3, {kIsMale, kWeightForStatureHeight, kWeightKg}, "modified Z-score of weight for stature",
     "-10000 (InvalidZ) when heightCm < 77 or > 121.5, or weightKg < 0", ResultKind::ZScore, Libm::PowGap, InvalidZ,
     "Modified Z-score of weight for stature, for spotting implausible values (CDC 2000, 77 to 121.5 cm); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WtHtModZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"WhoLenHtZ", "B!ABB", 44, 3, {kIsMale, kWhoAge, kWhoLengthOrHeightCm}, "length/height-for-age Z-score (WHO)",
     kWhoByAgeInvalidZ, ResultKind::ZScore, Libm::None, InvalidZ,
     "Length/height-for-age Z-score (WHO Child Growth Standards 2006, birth to 5 years): recumbent length under 24 months, standing height from 24; -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WhoLenHtZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"WhoLenHtPercentile", "B!ABB", 45, 3, {kIsMale, kWhoAge, kWhoLengthOrHeightCm},
     "length/height-for-age percentile 0 to 100, unrounded (WHO)", kWhoByAgeInvalidPct, ResultKind::ExactPercentile,
     Libm::Expm1Erfc, InvalidPct,
     "Length/height-for-age percentile (WHO Child Growth Standards 2006, birth to 5 years), unrounded: recumbent length under 24 months, standing height from 24; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WhoLenHtPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"WhoWtZ", "B!ABB", 46, 3, {kIsMale, kWhoAge, kWhoWeightKg}, "weight-for-age Z-score (WHO)", kWhoByAgeInvalidZ,
     ResultKind::ZScore, Libm::Expm1Erfc, InvalidZ,
     "Weight-for-age Z-score (WHO Child Growth Standards 2006, birth to 5 years); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WhoWtZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"WhoWtPercentile", "B!ABB", 47, 3, {kIsMale, kWhoAge, kWhoWeightKg},
     "weight-for-age percentile 0 to 100, unrounded (WHO)", kWhoByAgeInvalidPct, ResultKind::ExactPercentile,
     Libm::Expm1Erfc, InvalidPct,
     "Weight-for-age percentile (WHO Child Growth Standards 2006, birth to 5 years), unrounded; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WhoWtPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"WhoOFCZ", "B!ABB", 48, 3, {kIsMale, kWhoAge, kWhoOfcCm}, "head-circumference-for-age Z-score (WHO)",
     kWhoByAgeInvalidZ, ResultKind::ZScore, Libm::None, InvalidZ,
     "Head-circumference-for-age Z-score (WHO Child Growth Standards 2006, birth to 5 years); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WhoOFCZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"WhoOFCPercentile", "B!ABB", 49, 3, {kIsMale, kWhoAge, kWhoOfcCm},
     "head-circumference-for-age percentile 0 to 100, unrounded (WHO)", kWhoByAgeInvalidPct,
     ResultKind::ExactPercentile, Libm::Expm1Erfc, InvalidPct,
     "Head-circumference-for-age percentile (WHO Child Growth Standards 2006, birth to 5 years), unrounded; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WhoOFCPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"WhoBmiZ", "B!ABB", 50, 3, {kIsMale, kWhoAge, kWhoBmi}, "BMI-for-age Z-score (WHO)", kWhoByAgeInvalidZ,
     ResultKind::ZScore, Libm::Expm1Erfc, InvalidZ,
     "BMI-for-age Z-score (WHO Child Growth Standards 2006, birth to 5 years); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WhoBmiZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"WhoBmiPercentile", "B!ABB", 51, 3, {kIsMale, kWhoAge, kWhoBmi},
     "BMI-for-age percentile 0 to 100, unrounded (WHO)", kWhoByAgeInvalidPct, ResultKind::ExactPercentile,
     Libm::Expm1Erfc, InvalidPct,
     "BMI-for-age percentile (WHO Child Growth Standards 2006, birth to 5 years), unrounded; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WhoBmiPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"WhoWtLenZ", "B!ABB", 52, 3, {kIsMale, kWhoLengthCm, kWhoWeightKg}, "weight-for-length Z-score (WHO)",
     "-10000 (InvalidZ) when lengthCm < 45 or > 110, or weightKg <= 0", ResultKind::ZScore, Libm::Expm1Erfc,
     InvalidZ, "Weight-for-length Z-score (WHO Child Growth Standards 2006, 45 to 110 cm); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WhoWtLenZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"WhoWtLenPercentile", "B!ABB", 53, 3, {kIsMale, kWhoLengthCm, kWhoWeightKg},
     "weight-for-length percentile 0 to 100, unrounded (WHO)",
     "-1 (InvalidPct) when lengthCm < 45 or > 110, or weightKg <= 0", ResultKind::ExactPercentile, Libm::Expm1Erfc,
     InvalidPct,
     "Weight-for-length percentile (WHO Child Growth Standards 2006, 45 to 110 cm), unrounded; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WhoWtLenPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"WhoWtHtZ", "B!ABB", 54, 3, {kIsMale, kWhoHeightCm, kWhoWeightKg}, "weight-for-height Z-score (WHO)",
     "-10000 (InvalidZ) when heightCm < 65 or > 120, or weightKg <= 0", ResultKind::ZScore, Libm::Expm1Erfc,
     InvalidZ, "Weight-for-height Z-score (WHO Child Growth Standards 2006, 65 to 120 cm); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WhoWtHtZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"WhoWtHtPercentile", "B!ABB", 55, 3, {kIsMale, kWhoHeightCm, kWhoWeightKg},
     "weight-for-height percentile 0 to 100, unrounded (WHO)",
     "-1 (InvalidPct) when heightCm < 65 or > 120, or weightKg <= 0", ResultKind::ExactPercentile, Libm::Expm1Erfc,
     InvalidPct,
     "Weight-for-height percentile (WHO Child Growth Standards 2006, 65 to 120 cm), unrounded; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WhoWtHtPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"BP2017P90", "B!ABBA", 56, 4, {kIsMale, kBp2017Age, kBp2017HeightCm, kIsSystolic},
     "the table's 90th percentile of blood pressure at the height, mmHg", kBp2017InvalidValue, ResultKind::Measurement,
     Libm::None, InvalidMeasurement,
     "90th percentile of systolic or diastolic blood pressure for age, sex and height, mmHg (AAP 2017 tables, 1 to 17 years); 0 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BP2017P90(a[0].flag, a[1].number, a[2].number, a[3].flag);
     }},
    {"BP2017P95", "B!ABBA", 57, 4, {kIsMale, kBp2017Age, kBp2017HeightCm, kIsSystolic},
     "the table's 95th percentile of blood pressure at the height, mmHg", kBp2017InvalidValue, ResultKind::Measurement,
     Libm::None, InvalidMeasurement,
     "95th percentile of systolic or diastolic blood pressure for age, sex and height, mmHg (AAP 2017 tables, 1 to 17 years); 0 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BP2017P95(a[0].flag, a[1].number, a[2].number, a[3].flag);
     }},
    {"BP2017P95Plus12", "B!ABBA", 58, 4, {kIsMale, kBp2017Age, kBp2017HeightCm, kIsSystolic},
     "the table's 95th percentile + 12 mmHg at the height, mmHg", kBp2017InvalidValue, ResultKind::Measurement,
     Libm::None, InvalidMeasurement,
     "95th percentile + 12 mmHg of systolic or diastolic blood pressure for age, sex and height (AAP 2017 tables, 1 to 17 years), the stage 2 threshold; 0 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BP2017P95Plus12(a[0].flag, a[1].number, a[2].number, a[3].flag);
     }},
    {"BP2017Percentile", "B!ABBAB", 59, 5, {kIsMale, kBp2017Age, kBp2017HeightCm, kIsSystolic, kBp2017MmHg},
     "blood-pressure percentile 0 to 100, unrounded, from a normal fitted to the table's 50th, 90th and 95th",
     kBp2017InvalidPct, ResultKind::ExactPercentile, Libm::Erfc, InvalidPct,
     "Blood-pressure percentile for age, sex and height (AAP 2017 tables, 1 to 17 years), from a normal fitted to the 50th, 90th and 95th; approximate: classify with BP2017Stage; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BP2017Percentile(a[0].flag, a[1].number, a[2].number, a[3].flag, a[4].number);
     }},
    {"BP2017Z", "B!ABBAB", 60, 5, {kIsMale, kBp2017Age, kBp2017HeightCm, kIsSystolic, kBp2017MmHg},
     "blood-pressure Z-score on a normal fitted to the table's 50th, 90th and 95th", kBp2017InvalidZ,
     ResultKind::ZScore, Libm::None, InvalidZ,
     "Blood-pressure Z-score for age, sex and height (AAP 2017 tables, 1 to 17 years), from a normal fitted to the 50th, 90th and 95th; -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BP2017Z(a[0].flag, a[1].number, a[2].number, a[3].flag, a[4].number);
     }},
    {"BP2017Stage", "B!ABBBB", 61, 5,
     {kIsMale, kBp2017Age, kBp2017HeightCm, {"sbpMmHg", "mmHg, systolic", "Systolic blood pressure in mmHg, above 0"},
      {"dbpMmHg", "mmHg, diastolic", "Diastolic blood pressure in mmHg, above 0"}},
     "0 normal, 1 elevated, 2 stage 1, 3 stage 2 hypertension: the higher of systolic and diastolic",
     "-1 (InvalidCategory) when ageMonths < 12 or >= 216, heightCm <= 0, or a pressure <= 0; infinities too",
     ResultKind::Category, Libm::None, InvalidCategory,
     "Blood-pressure stage (AAP 2017, 1 to 17 years): 0 normal, 1 elevated, 2 stage 1, 3 stage 2 hypertension; the table's percentile or the adult value, whichever is lower, under 13 years, adult thresholds from 13; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BP2017Stage(a[0].flag, a[1].number, a[2].number, a[3].number, a[4].number);
     }},
});

}  // namespace worksheet_table

inline constexpr const auto& WorksheetFunctionTable = worksheet_table::kRows;
inline constexpr int kWorksheetFunctionCount = static_cast<int>(WorksheetFunctionTable.size());

// Case-insensitive lookup by name, as the spreadsheet matches function names; null if unknown.
const WorksheetFunction* FindWorksheetFunction(const char* name, std::size_t length) noexcept;

}  // namespace somatrix
