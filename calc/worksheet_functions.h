// worksheet_functions.h - the worksheet functions, held once: the add-in's exports, forwarders and
// registration, the command line, the fuzzer, the Wine comparison and the benchmarks all follow this table.
#pragma once

#include "intergrowth.h"
#include "operation_inputs.h"
#include "vital_rate_references.h"
#include "who_standards.h"
#include "worksheet_row.h"

#include <array>
#include <cstddef>
#include <limits>

namespace somatrix {

// The first functions of the table keep the export ordinals 1 to 17 and their registration order; the
// add-in's own three exports hold 18 to 20, and every function added after the seventeen takes the next
// ordinal from 21 in table order.
inline constexpr int kFirstFunctionCount = 17;
// The add-in's own exports stand between the first seventeen functions and the added ones, so they
// take ordinals 18, 19 and 20. Another count here would move the ordinal of every added function,
// and a caller that binds by number would then reach a different function.
inline constexpr int kLifecycleExportCount = 3;
// 17 + 3 + 1 = 21, the ordinal of the row at index 17. It is worked out from the two counts, so
// that the three constants stay in step.
inline constexpr int kFirstAddedOrdinal = kFirstFunctionCount + kLifecycleExportCount + 1;

// The seventeen in registration order, each with the ordinal the host has always bound it by.
struct FirstFunction {
    // Compared with the row's name letter by letter and with case in NumberedRows, although the
    // lookup by name ignores case: "bmiz" here would stop the build.
    const char* name;
    // Not the place in the array: CmFromIn is registered first and exported as 2, while PctFromZ
    // is registered third and exported as 1.
    int ordinal;
};
// The place in this array is the registration order and the number beside each name is the export
// ordinal; neither can be worked out from the other. The numbers use each of 1 to 17 once.
// NumberedRows compares the names and their order with the table but takes the numbers as they
// stand, so an edited number has to be held against the other sixteen by hand.
inline constexpr FirstFunction kFirstFunctions[kFirstFunctionCount] = {
    {"CmFromIn", 2},   {"KgFromLb", 3},       {"PctFromZ", 1},      {"BmiCompute", 4}, {"BmiPercentile", 5},
    {"LenPercentile", 7}, {"HtPercentile", 6}, {"WtPercentile", 8}, {"OFCPercentile", 9}, {"BmiZ", 10},
    {"HtZ", 11},       {"BPZ", 14},           {"HRZ", 12},          {"RRZ", 13},       {"BPI", 17},
    {"VFromZLMS", 16}, {"ZFromVLMS", 15}};

// The export ordinal of the row at index in the table.
constexpr int OrdinalAt(std::size_t index) noexcept {
    // The first seventeen are looked up and the rest are counted: index 5 (LenPercentile) gives 7,
    // index 16 (ZFromVLMS) gives 15, index 17 (LenZ) gives 21 + 17 - 17 = 21 and index 18 (WtZ)
    // gives 22. A row put in among the added ones would raise the ordinal of each row after it by
    // one, which is why new rows go at the end.
    return index < static_cast<std::size_t>(kFirstFunctionCount)
               ? kFirstFunctions[index].ordinal
               : kFirstAddedOrdinal + static_cast<int>(index) - kFirstFunctionCount;
}

// Written out because std::strcmp cannot be called in a constant expression, and NumberedRows runs
// at compile time. Both names must end in '\0'. Only a is tested for its end: where b ends first,
// its '\0' differs from a's letter and the loop stops there, so neither name is read past its end.
constexpr bool SameName(const char* a, const char* b) noexcept {
    while (*a != '\0' && *a == *b) ++a, ++b;
    // Equal here means that both names ended together. "LenZ" against "LenPercentile" stops at 'Z'
    // and 'P' and is false; "Bmi" against "BmiZ" stops at '\0' and 'Z' and is false too, so a name
    // that merely begins another does not match it.
    return *a == *b;
}

// The rows with their ordinals set from their places; the table does not compile where its first
// seventeen are not the seventeen in their order.
template <std::size_t Count>
constexpr std::array<WorksheetFunction, Count> NumberedRows(std::array<WorksheetFunction, Count> rows) {
    // A throw reached while a constant is being worked out is a compile error, and kRows is
    // constexpr, so these throws stop the build and do not happen at run time. The count needs its
    // own test: a table cut to its first ten rows would pass the loop below, since each of the ten
    // is in its right place.
    if (Count < static_cast<std::size_t>(kFirstFunctionCount)) throw "the table begins with the seventeen";
    // One pass does both jobs: it checks the first seventeen rows and numbers all of them.
    for (std::size_t i = 0; i < Count; ++i) {
        // The test of the index must stay on the left. kFirstFunctions has no entry 17, and
        // reading one while working out a constant would stop the build at the first added row.
        if (i < static_cast<std::size_t>(kFirstFunctionCount) && !SameName(rows[i].name, kFirstFunctions[i].name)) {
            // Reached where one of the first seventeen rows is moved, renamed or pushed down by a
            // new one: with CmFromIn and KgFromLb swapped, the names already differ at i = 0. The
            // remedy is to put the rows back. Changing kFirstFunctions to suit the table would
            // silence the check and give functions other ordinals.
            throw "the first seventeen rows keep their registration order (kFirstFunctions)";
        }
        // Replaces whatever the row came with, so an ordinal written into a row by hand has no
        // effect. The array was passed by value, and it is this copy that is numbered.
        rows[i].ordinal = OrdinalAt(i);
    }
    // The numbered copy is what kRows holds; the rows as written there are the input only.
    return rows;
}

// The host's type text of every function: 'B' (a double result), '!' (volatile), then one letter an
// argument, as Row writes it from the operation's parameters.
inline constexpr int kTypeTextArgumentsStart = 2;

// The kind is read from the type text and not from a second list, so what the host is told about
// an argument and what the callers by number do with it cannot differ. The index counts from 0,
// must be below the function's argumentCount, and is not checked here.
constexpr ArgumentKind ArgumentKindOf(const WorksheetFunction& function, int index) noexcept {
    // Skips the 'B' of the result and the '!', so argument 0 is at position 2. For BmiZ, which
    // takes isMale, ageMonths and bmi, position 2 is 'A', a boolean, and positions 3 and 4 are
    // numbers. Every letter but 'A' counts as a number, so a parameter of a third kind would need
    // a case of its own here before a row could use it.
    return function.typeText[kTypeTextArgumentsStart + index] == 'A' ? ArgumentKind::Boolean : ArgumentKind::Number;
}

// A number in a boolean slot as the host converts a cell before the call: nonzero is TRUE. The calculator
// reads a slot's low byte, so 256 must arrive as 1, not as itself.
constexpr HostBool HostFlagOf(double value) noexcept { return value != 0.0 ? HostBool{1} : HostBool{0}; }

// A number handed to argument `index` of a function, as the host hands a cell to it: the callers that
// hold every argument as a double (the C library's call by number, the Python and R packages).
constexpr WorksheetValue ArgumentFromNumber(const WorksheetFunction& function, int index, double value) noexcept {
    // One member carries the value and the other is 0; the argument's kind says which. For WtZ
    // with 2, 12 and 9.5, argument 0 becomes {0.0, 1}, since 2 is nonzero, and argument 1 becomes
    // {12.0, 0}. NaN differs from 0.0 as well, so in a boolean slot it counts as TRUE. No range is
    // checked here: a number outside its argument's limits is handed on, and the operation answers
    // with its sentinel.
    return ArgumentKindOf(function, index) == ArgumentKind::Boolean ? WorksheetValue{0.0, HostFlagOf(value)}
                                                                    : WorksheetValue{value, 0};
}

// What the arguments take of the stack of a 32-bit stdcall entry point, which its symbol carries (@bytes).
constexpr int ArgumentBytes(const WorksheetFunction& function) noexcept {
    // Stays 0 for a function without arguments.
    int bytes = 0;
    for (int i = 0; i < function.argumentCount; ++i) {
        // With doubles of 8 bytes, CmFromIn takes 8, HRZ with its two numbers 16 and VFromZLMS
        // with its four 32; BPI, one boolean and three numbers, takes sizeof(HostBool) + 24. Both
        // sizes are unsigned, so the chosen one is cast to keep the sum an int.
        bytes += static_cast<int>(ArgumentKindOf(function, i) == ArgumentKind::Boolean ? sizeof(HostBool) : sizeof(double));
    }
    // In a 32-bit build this is the number after the @ of the decorated stdcall name, 16 for HRZ,
    // so a parameter added to an operation changes its symbol as well as its type text.
    return bytes;
}

// False for a function that rejects nothing (its sentinel is kNoSentinel, a NaN).
constexpr bool HasSentinel(const WorksheetFunction& function) noexcept { return function.sentinel == function.sentinel; }

// The rows of WorksheetFunctionTable, with the arguments several of them share.
namespace worksheet_table {

// Goes with kNoSentinel, for which HasSentinel is false. PctFromZ has no sentinel either but
// carries a text of its own, because there the infinities turn into 100 and 0 and do not pass
// through.
inline constexpr const char* kNeverRejected = "nothing rejected; infinities and NaN pass through";

// The entries are the name, the unit, the help text and the lowest and highest accepted value,
// both included. A boolean takes any number, hence no limits: HostFlagOf makes 1, 2 and -1 all
// TRUE. A sex coded 1 and 2 and passed as it is would therefore score every child as a boy, which
// is what the help text guards against with B2=1.
inline constexpr WorksheetArgument kIsMale{"isMale", "TRUE = male",
    "TRUE for a boy, FALSE for a girl; a nonzero number counts as TRUE, 0 or a blank cell as FALSE (for a sex coded 1 = boy, 2 = girl write B2=1)",
    -kUnbounded, kUnbounded};
// Open at the top because a later age is scored at 240 and not rejected: 300 months gives the
// score of the same measurement at 240. The extended BMI functions take kExtendedBmiAge, where 300
// is rejected.
inline constexpr WorksheetArgument kChildAge{"ageMonths", "months",
    "Age in months, 24 or more; ages past 240 are scored at 240",
    kChildChartStartAgeMonths, kUnbounded};
// Both ends are accepted, 0 and 36 months. Shared by length and head circumference. From 24 to 36
// months it overlaps kChildAge, so at 30 months LenZ takes a recumbent length and HtZ a standing
// height, and the caller picks the function by how the child was measured.
inline constexpr WorksheetArgument kInfantAge{"ageMonths", "months", "Age in months, 0 to 36",
                                              0.0, kInfantChartEndAgeMonths};
// Weight alone covers both charts with one function. An age of exactly 36 is still scored on the
// infant chart and 36.1 on the older one; from 24 to 36, where both charts exist, the infant chart
// is used.
inline constexpr WorksheetArgument kWeightForAgeAge{"ageMonths", "months",
    "Age in months, 0 or more: the infant chart to 36, the 2 to 20 years chart above",
    0.0, kUnbounded};
// The limits also carry a rejection onward: BmiCompute answers 0 for a height or weight it
// refuses, 0 is below 2, and so BmiZ of that result is -10000 and not a score.
inline constexpr WorksheetArgument kBmi{"bmi", "kg/m2", "Body-mass index in kg/m2, 2 to 200", kMinBmi, kMaxBmi};
// "Above 0" is held as an inclusive lower limit, the next double after 0, because a range has no
// way to say that an end is left out. BPZ and BPI share this entry; the 2017 functions have their
// own, which shuts out infinity too.
inline constexpr WorksheetArgument kBpHeightCm{"heightCm", "cm", "Standing height in cm, above 0",
                                               JustAbove(0.0), kUnbounded};
// The range is what is accepted, which is wider than what the regression covers: 6 months or 20
// years is not rejected for its age. The 2017 functions differ, and refuse an age below 12 months
// or from 216 months.
inline constexpr WorksheetArgument kBpAge{"ageMonths", "months",
    "Age in months, 0 or more (the regression covers 1 to 17 years)",
    0.0, kUnbounded};
// The caller brings the reference, so L, M and S have no limits, and VFromZLMS and ZFromVLMS have
// no sentinel to answer with. In the LMS method a power of 1 leaves the measurement normal and a
// power of 0 is the logarithmic case.
inline constexpr WorksheetArgument kL{"L", "power", "The Box-Cox power L of the reference", -kUnbounded, kUnbounded};
// Its unit is the unit of the measurement: with a median in kg, VFromZLMS answers in kg and
// ZFromVLMS expects kg. In the LMS method a measurement equal to the median scores 0 whatever L
// and S are.
inline constexpr WorksheetArgument kM{"M", "median", "The median M of the reference", -kUnbounded, kUnbounded};
// A fraction and not a percentage. By the LMS method with L = 1, M = 16 and S = 0.1, a value of 20
// scores (20 / 16 - 1) / 0.1 = 2.5; with S given as 10 it would score 0.025.
inline constexpr WorksheetArgument kS{"S", "CV", "The coefficient of variation S of the reference",
                                      -kUnbounded, kUnbounded};
// 0 is accepted and a negative length rejected, as "lengthCm < 0" in the rows says, whereas the
// WHO entries begin above 0. The two must not be swapped, or the range would contradict the row's
// rejection text.
inline constexpr WorksheetArgument kLengthCm{"lengthCm", "cm", "Recumbent length in cm, 0 or more", 0.0, kUnbounded};
// For the functions that score stature against age. Where stature selects the place on the chart
// and weight is scored, kWeightForStatureHeight applies, with the chart's own ends.
inline constexpr WorksheetArgument kStatureCm{"heightCm", "cm", "Standing height (stature) in cm, 0 or more",
                                              0.0, kUnbounded};
// Serves weight for age, for length and for stature alike. Like the other CDC measurements it
// accepts 0; kWhoWeightKg is the entry for the WHO functions, which reject it.
inline constexpr WorksheetArgument kWeightKg{"weightKg", "kg", "Weight in kg, 0 or more", 0.0, kUnbounded};
// Goes with kInfantAge in OFCPercentile, OFCZ and OFCModZ, since this chart ends at 36 months and
// has no counterpart for older children.
inline constexpr WorksheetArgument kOfcCm{"ofcCm", "cm", "Head circumference in cm, 0 or more", 0.0, kUnbounded};
// Here the length is where the chart is entered and not what is scored, so its limits are the ends
// of the chart, both included: 45 and 103.5 are accepted, 44.9 and 103.6 are rejected. These
// functions take no age.
inline constexpr WorksheetArgument kWeightForLengthLength{"lengthCm", "cm", "Recumbent length in cm, 45 to 103.5",
                                                          45.0, 103.5};
// Overlaps the weight-for-length chart from 77 to 103.5 cm. A child of 90 cm is accepted by both
// WtLenZ and WtHtZ, and the right one depends on whether the 90 cm was measured lying or standing.
inline constexpr WorksheetArgument kWeightForStatureHeight{"heightCm", "cm",
    "Standing height (stature) in cm, 77 to 121.5",
    77.0, 121.5};
// Starts with kChildAge but is closed at 240, so at 250 months BmiZ still scores, at 240, while
// BmiExtZ answers -10000. BmiPctMedian, BmiDistMedian and BmiCategory use it too. BmiDistMedian
// can be negative, a BMI of 15 against a median of 16 being -1, so its rejection is -10000 and not
// the -1 of the percentiles.
inline constexpr WorksheetArgument kExtendedBmiAge{"ageMonths", "months", "Age in months, 24 to 240",
                                                   kChildChartStartAgeMonths, kChildChartEndAgeMonths};
// -10000 itself is left out because it is the answer to rejected input. A rejected score passed
// on, as in HtFromZ of an HtZ that gave -10000, is then rejected again and yields 0, not a height
// worked out from the sentinel.
inline constexpr WorksheetArgument kZ{"z", "Z-score", "The Z-score, above -10000", JustAbove(InvalidZ), kUnbounded};
// 8.21 is the highest score BmiExtZ gives, so its inverse BmiExtFromZ accepts nothing above it.
// The lower end keeps out -10000 for the same reason as in kZ.
inline constexpr WorksheetArgument kExtendedZ{"z", "Z-score", "The Z-score, above -10000 and at most 8.21",
                                              JustAbove(InvalidZ), 8.21};

// The WHO Child Growth Standards (2006): an age is scored on its day of the daily tables. The last age on
// day 1856 is the last double whose product with 30.4375 is below 1856.5.
inline constexpr double kWhoLastAgeMonths = 60.99383983572895;
// Proves at compile time that the constant is the very last double on day 1856: its own product
// stays below 1856.5 and that of the next double does not. With another month length or last day
// the build stops here until the constant is worked out again.
static_assert(kWhoLastAgeMonths * kWhoDaysPerMonth < kWhoLastDay + 0.5 &&
              JustAbove(kWhoLastAgeMonths) * kWhoDaysPerMonth >= kWhoLastDay + 0.5);
// The text shows the limit as 60.99 and the range holds it exactly. 60.99 months is 1856.38 days
// and is scored on day 1856; 61 months is 1856.69 days, which rounds to day 1857 and is rejected.
// 61 is where the 2007 reference begins.
inline constexpr WorksheetArgument kWhoAge{"ageMonths", "months",
    "Age in months, 0 to 60.99: scored on its day (months x 30.4375 rounded half up), days 0 to 1856",
    0.0, kWhoLastAgeMonths};
// The switch is at exactly 24 months: 24 x 30.4375 = 730.5 rounds up to day 731, the first day of
// standing height, while 23.9 months is day 727 and takes a recumbent length. The function cannot
// tell which of the two it was given; WhoLenHtForAge converts by 0.7 cm beforehand.
inline constexpr WorksheetArgument kWhoLengthOrHeightCm{"lengthOrHeightCm", "cm",
    "Recumbent length in cm under 24 months (to day 730), standing height from 24 months; above 0",
    JustAbove(0.0), kUnbounded};
// Shared by the 2006 and the 2007 functions that score weight. It has no upper limit, so a weight
// in pounds or grams is inside the range and the unit is for the caller to get right.
inline constexpr WorksheetArgument kWhoWeightKg{"weightKg", "kg", "Weight in kg, above 0", JustAbove(0.0), kUnbounded};
// Differs from kOfcCm by leaving out 0, as the WHO functions reject a measurement of 0 or less.
inline constexpr WorksheetArgument kWhoOfcCm{"ofcCm", "cm", "Head circumference in cm, above 0",
                                             JustAbove(0.0), kUnbounded};
// Wider than kBmi, which stops at 2 and 200: a BMI of 1.5 is rejected by BmiZ and accepted by
// WhoBmiZ. The 0 that BmiCompute gives for rejected input is outside both, so a rejection still
// carries through.
inline constexpr WorksheetArgument kWhoBmi{"bmi", "kg/m2", "Body-mass index in kg/m2, above 0",
                                           JustAbove(0.0), kUnbounded};
// Both ends are included. It reaches further than the CDC chart's 103.5 cm, so a length of 105 is
// scored by WhoWtLenZ and rejected by WtLenZ.
inline constexpr WorksheetArgument kWhoLengthCm{"lengthCm", "cm", "Recumbent length in cm, 45 to 110", 45.0, 110.0};
// The standing counterpart of kWhoLengthCm. From 65 to 110 cm both charts accept the number, and
// only the way of measuring tells which applies. WhoWtHtZ and its inverse WhoWtHtFromZ share the
// entry, so both cover the same heights.
inline constexpr WorksheetArgument kWhoHeightCm{"heightCm", "cm", "Standing height in cm, 65 to 120", 65.0, 120.0};
// Shared by the four Z-scores by day of age that start at birth. It restates in words the limits
// that kWhoAge and the measurement entries hold as numbers, so a change to one of them has to be
// made in the other as well.
inline constexpr const char* kWhoByAgeInvalidZ =
    "-10000 (InvalidZ) when ageMonths < 0 or past day 1856 (60.99 months), or the measurement <= 0";
// The percentile's form of the same conditions. Its sentinel is -1 because a percentile runs from
// 0 to 100 and cannot be negative, whereas -1 is an ordinary Z-score and would be no sign of
// rejection there.
inline constexpr const char* kWhoByAgeInvalidPct =
    "-1 (InvalidPct) when ageMonths < 0 or past day 1856 (60.99 months), or the measurement <= 0";

// The 2017 AAP blood-pressure tables: a row a completed year of age, columns by height. The ages end just
// before 216 months (18 years); a height or pressure is any finite number above 0.
inline constexpr double kBp2017LastAgeMonths = 215.99999999999997;
// Proves that no double lies between the limit and 216, so the closed range says exactly "under
// 216 months". The day of the 18th birthday is the first age to be rejected.
static_assert(kBp2017LastAgeMonths < 216.0 && JustAbove(kBp2017LastAgeMonths) == 216.0);
// Used as an upper limit where infinity has to be refused. kUnbounded sets no such limit, and the
// 2017 functions list infinities among what they reject.
inline constexpr double kLargestFinite = std::numeric_limits<double>::max();
// The age is cut to completed years and not interpolated: 30 months is 2.5 years and reads the row
// of 2 years, 155.9 months still reads 12 years, and 156 reads 13, from which BP2017Stage goes by
// the adult thresholds.
inline constexpr WorksheetArgument kBp2017Age{"ageMonths", "months",
    "Age in months, 12 to under 216: its completed year, 1 to 17, is the table's row",
    12.0, kBp2017LastAgeMonths};
// A height outside the columns is accepted and not rejected: it gets the value of the nearest end
// column. A height halfway between two columns gets the mean of their two pressures.
inline constexpr WorksheetArgument kBp2017HeightCm{"heightCm", "cm",
    "Height in cm, above 0: linear between the table's height columns, the end column's value outside them",
    JustAbove(0.0), kLargestFinite};
// Chooses which half of the table is read. As with isMale, any nonzero number is TRUE, so a
// pressure entered here by mistake, 110 say, is taken as "systolic". BP2017Stage does without it,
// because it takes both pressures.
inline constexpr WorksheetArgument kIsSystolic{"isSystolic", "TRUE = systolic",
    "TRUE for a systolic pressure, FALSE for a diastolic", -kUnbounded, kUnbounded};
// Stricter than the pressure of BPZ, which has no limits at all: here 0, negative values and
// infinities are rejected. It must be the kind of pressure that isSystolic names, since nothing in
// the number itself shows which it is.
inline constexpr WorksheetArgument kBp2017MmHg{"bpMmHg", "mmHg",
    "Blood pressure in mmHg, above 0, systolic or diastolic as isSystolic says", JustAbove(0.0), kLargestFinite};
// BP2017Stage takes both pressures, each staged by itself, and answers with the higher stage:
// stage 1 by systolic and normal by diastolic is 2. One missing pressure entered as 0 rejects the
// whole call.
inline constexpr WorksheetArgument kSbpMmHg{"sbpMmHg", "mmHg, systolic", "Systolic blood pressure in mmHg, above 0",
                                            JustAbove(0.0), kLargestFinite};
// The last argument, after the systolic one. The two entries have the same range, so a swapped
// pair is accepted by range alone and the order matters.
inline constexpr WorksheetArgument kDbpMmHg{"dbpMmHg", "mmHg, diastolic", "Diastolic blood pressure in mmHg, above 0",
                                            JustAbove(0.0), kLargestFinite};
// For the three functions that return a pressure of the table. They take no measured pressure, so
// the text names the age and height only; 0 can stand for rejection because a blood pressure in
// the table is above 0.
inline constexpr const char* kBp2017InvalidValue = "0 when ageMonths < 12 or >= 216, or heightCm <= 0 or infinite";
// Used by BP2017Z. "Infinities too" matches kLargestFinite as the upper limit of height and
// pressure; an infinite age is already past 216.
inline constexpr const char* kBp2017InvalidZ =
    "-10000 (InvalidZ) when ageMonths < 12 or >= 216, heightCm <= 0, or bpMmHg <= 0; infinities too";
// Used by BP2017Percentile, which rejects the same input as BP2017Z, so the two always agree on
// whether there is a result.
inline constexpr const char* kBp2017InvalidPct =
    "-1 (InvalidPct) when ageMonths < 12 or >= 216, heightCm <= 0, or bpMmHg <= 0; infinities too";
// INTERGROWTH-21st: gestational age at birth as completed weeks and days, 24+0 to 42+6.
inline constexpr WorksheetArgument kIgGaWeeks{"gaWeeks", "weeks",
    "Completed weeks of gestation at birth, 24 to 42 (decimal weeks count to the day they have reached)",
    kIgFirstGaWeek, kIgLastGaWeek};
// The days are a remainder and not a running total, so 7 is rejected and 34 weeks and 7 days has
// to be written 35+0. Weeks and days add up: 34+2 is 34 x 7 + 2 = 240 days. The two ranges
// together give the span 24+0 to 42+6, 168 to 300 days.
inline constexpr WorksheetArgument kIgGaDays{"gaDays", "days",
    "Days of gestation past the completed weeks, 0 to 6 (34+2 is gaWeeks 34, gaDays 2)",
    0.0, kIgLastGaDayOfWeek};
// Shared by the newborn and the preterm functions, and so by the 24-week newborn and the infant of
// 64 weeks alike. The upper limit turns away a weight given in grams such as 3200, which would
// otherwise be taken as kilograms.
inline constexpr WorksheetArgument kIgWeightKg{"weightKg", "kg", "Weight in kg, above 0 and at most 1000",
                                               JustAbove(0.0), kIgMaxMeasurement};
// The length as a measurement to be scored, hence the wide range. Where length selects the place
// on the weight-for-length curve, kIgWflLengthCm applies, with the ends of that curve.
inline constexpr WorksheetArgument kIgLengthCm{"lengthCm", "cm", "Recumbent length in cm, above 0 and at most 1000",
                                               JustAbove(0.0), kIgMaxMeasurement};
// The same limits as weight and length, because one rejection text covers the three measurements:
// "not above 0 and at most 1000".
inline constexpr WorksheetArgument kIgHcCm{"hcCm", "cm", "Head circumference in cm, above 0 and at most 1000",
                                           JustAbove(0.0), kIgMaxMeasurement};
// Both ends are left out because a normal or a t distribution reaches 0% and 100% only at
// infinity, where there is no measurement to return. The range is on the scale of 0 to 100: the
// median is 50, and 0.5 asks for half a percent.
inline constexpr WorksheetArgument kIgPercentile{"percentile", "percentile", "The percentile, above 0 and below 100",
                                                 JustAbove(0.0), JustBelow(kPercentPerUnit)};
// Counted from gestation and not from birth: a child born at 30+0 and seen six weeks later is
// entered as 36. Both ends are included. The newborn functions take gaWeeks and gaDays instead, so
// the two kinds of age cannot stand in for each other.
inline constexpr WorksheetArgument kIgPmaWeeks{"pmaWeeks", "weeks",
    "Postmenstrual age in weeks (gestational age at birth plus the weeks since), 27 to 64",
    kIgFirstPmaWeek, kIgLastPmaWeek};
// The ends of the curve, both included, for IgPretermWtLenZ and IgPretermWtLenPercentile. These
// take no postmenstrual age: the length takes its place.
inline constexpr WorksheetArgument kIgWflLengthCm{"lengthCm", "cm", "Recumbent length in cm, 35 to 65",
                                                  kIgFirstWflLengthCm, kIgLastWflLengthCm};
// For CorrectedAgeMonths, which takes off the weeks short of 40 for a birth before 37+0 while the
// age is under 24 months. Born at 32+0 and 6 months old: 8 weeks are 56 / 30.4375 = 1.84 months,
// so 4.16. The lowest result is at birth at 24+0, -112 / 30.4375 = -3.68, so -1 could be a genuine
// age and rejection is -10000.
inline constexpr WorksheetArgument kChronologicalAge{"ageMonths", "months",
    "Chronological age in months since birth, 0 to 1200 (100 years)", 0.0, kMaxChronologicalAgeMonths};
// Shared by weight, length and head circumference at birth, which is why it says "the measurement"
// and names none. The worded limits repeat those of the entries above and have to change with
// them.
inline constexpr const char* kIgNewbornInvalidZ =
    "-10000 (InvalidZ) when the gestation is outside 24+0 to 42+6 or the measurement is not above 0 and at most 1000";
// The same conditions as for the Z-scores with the percentile's sentinel, so that a Z-score and a
// percentile asked for the same newborn are rejected together.
inline constexpr const char* kIgNewbornInvalidPct =
    "-1 (InvalidPct) when the gestation is outside 24+0 to 42+6 or the measurement is not above 0 and at most 1000";
// Has a third case that the scores lack: the input can be in range and the curve still give a
// value of 0 or less. Since 0 is the sentinel and no child measures 0 or less, that answer is
// given as a rejection too.
inline constexpr const char* kIgNewbornInvalidValue =
    "0 when the gestation is outside 24+0 to 42+6, the percentile not above 0 and below 100, or the curve gives no measurement above 0";
// For weight, length and head circumference by postmenstrual age. Weight for length has its own
// text in its row, because it is limited by length and not by age.
inline constexpr const char* kIgPretermInvalidZ =
    "-10000 (InvalidZ) when pmaWeeks < 27 or > 64, or the measurement is not above 0 and at most 1000";
// Goes with rows whose percentile is not rounded, so a genuine result can lie very near 0 but not
// below it, and a test for a negative value finds the rejections.
inline constexpr const char* kIgPretermInvalidPct =
    "-1 (InvalidPct) when pmaWeeks < 27 or > 64, or the measurement is not above 0 and at most 1000";

// Arm circumference and the skinfolds, days 91 to 1856: the first age on day 91 is the first double whose
// product with 30.4375 reaches 90.5.
inline constexpr double kWhoFirstSkinfoldAgeMonths = 2.973305954825462;
// Proves the constant from both sides: its product reaches 90.5 and that of the double just before
// it does not. Half a day is taken off because the day is rounded half up, so 90.5 days is already
// day 91.
static_assert(kWhoFirstSkinfoldAgeMonths * kWhoDaysPerMonth >= kWhoFirstSkinfoldDay - 0.5 &&
              JustBelow(kWhoFirstSkinfoldAgeMonths) * kWhoDaysPerMonth < kWhoFirstSkinfoldDay - 0.5);
// The text rounds the lower limit to two decimals and the range holds it exactly: 2.98 months is
// 90.70 days and falls on day 91, 2.97 months is 90.40 days and falls on day 90. The upper end is
// that of kWhoAge, so these charts start later and stop on the same day as the others.
inline constexpr WorksheetArgument kWhoSkinfoldAge{"ageMonths", "months",
    "Age in months, 2.97 to 60.99: scored on its day (months x 30.4375 rounded half up), days 91 to 1856",
    kWhoFirstSkinfoldAgeMonths, kWhoLastAgeMonths};
// In cm, unlike the two skinfolds below, which go with the same ages but are in mm.
inline constexpr WorksheetArgument kWhoArmCm{"armCm", "cm", "Mid-upper arm circumference in cm, above 0",
                                             JustAbove(0.0), kUnbounded};
// In mm: a fold of 8 mm is entered as 8, and 0.8 would be accepted as a fold of less than a
// millimetre, since the range only asks for a value above 0.
inline constexpr WorksheetArgument kWhoTricepsMm{"tricepsMm", "mm", "Triceps skinfold in mm, above 0",
                                                 JustAbove(0.0), kUnbounded};
// Has the limits and the unit of the triceps fold, but the functions read another chart. The
// argument names keep the two apart for the user; the number alone does not.
inline constexpr WorksheetArgument kWhoSubscapularMm{"subscapularMm", "mm", "Subscapular skinfold in mm, above 0",
                                                     JustAbove(0.0), kUnbounded};
// Separate from kWhoByAgeInvalidZ because the age has to be past a first day as well as before a
// last one: a child of 1 month is scored by WhoWtZ and rejected by WhoArmZ.
inline constexpr const char* kWhoSkinfoldInvalidZ =
    "-10000 (InvalidZ) when ageMonths is before day 91 (2.97 months) or past day 1856 (60.99 months), or the measurement <= 0";
// Rejects the same ages and measurements as the Z-scores of these charts, with -1 in place of
// -10000.
inline constexpr const char* kWhoSkinfoldInvalidPct =
    "-1 (InvalidPct) when ageMonths is before day 91 (2.97 months) or past day 1856 (60.99 months), or the measurement <= 0";

// The WHO Reference 2007: from 61 months, L, M and S interpolated between whole months.
inline constexpr WorksheetArgument kWho2007Age{"ageMonths", "months",
    "Age in months, 61 to 228 (5 to 19 years)", kWho2007FirstAgeMonths, kWho2007LastHeightAgeMonths};
// Kept apart from kWho2007Age because this chart ends at 120 months, included. At 130 months
// Who2007WtZ answers -10000 while Who2007HtZ and Who2007BmiZ still score, so a table of older
// children shows sentinels in the weight column only.
inline constexpr WorksheetArgument kWho2007WeightAge{"ageMonths", "months",
    "Age in months, 61 to 120 (5 to 10 years; the reference has no weight-for-age beyond)",
    kWho2007FirstAgeMonths, kWho2007LastWeightAgeMonths};
// Standing height at every age, since the 2007 reference starts long after the change from length
// to height at 24 months; no 0.7 cm conversion applies here.
inline constexpr WorksheetArgument kWhoStatureCm{"heightCm", "cm", "Standing height in cm, above 0",
                                                 JustAbove(0.0), kUnbounded};
// For height and BMI, which share the ages 61 to 228. Both ends are accepted, as "< 61 or > 228"
// says. Ages between whole months are accepted too and use interpolated L, M and S.
inline constexpr const char* kWho2007InvalidZ =
    "-10000 (InvalidZ) when ageMonths < 61 or > 228, or the measurement <= 0";
// The percentile's counterpart for height and BMI, with the same ages and the same sign of a
// measurement that is refused.
inline constexpr const char* kWho2007InvalidPct =
    "-1 (InvalidPct) when ageMonths < 61 or > 228, or the measurement <= 0";
// Names weightKg where the text for height and BMI says "the measurement", because one function
// alone uses it.
inline constexpr const char* kWho2007WeightInvalidZ =
    "-10000 (InvalidZ) when ageMonths < 61 or > 120, or weightKg <= 0";
// Follows kWho2007WeightAge. Were the last age of that entry to change, this text and the one for
// the Z-score would both have to be edited.
inline constexpr const char* kWho2007WeightInvalidPct =
    "-1 (InvalidPct) when ageMonths < 61 or > 120, or weightKg <= 0";

// The measurements at a Z-score of the WHO charts.
inline constexpr const char* kWhoFromZRejected =
    "0 when the age or length is outside the chart, z <= -10000, or no measurement lies at z";

// The parents' heights of the mid-parental height.
inline constexpr WorksheetArgument kFatherCm{"fatherCm", "cm", "The father's height in cm, above 0",
                                             JustAbove(0.0), kUnbounded};
// MidParentalHeight adds the two heights and then 13 for a boy or takes 13 off for a girl, and
// halves the sum: 180 and 165 give (345 + 13) / 2 = 179 for a boy and (345 - 13) / 2 = 166 for a
// girl. Each height can be in range and the girl's result still be rejected, as 5 and 8 give 0.
// The order of the parents does not change the result; MidParentalHtZ then scores it at 240
// months.
inline constexpr WorksheetArgument kMotherCm{"motherCm", "cm", "The mother's height in cm, above 0",
                                             JustAbove(0.0), kUnbounded};

// The worksheet functions in registration order: row i is registered i-th and a refused row is reported
// with index i. A new function is a new row at the end, Row<&GrowthCalculator::Name>("Name", {one argument
// entry a parameter}, {details}); calc/worksheet_functions.cpp says what follows.
inline constexpr auto kRows = NumberedRows(std::to_array<WorksheetFunction>({
    Row<&GrowthCalculator::CmFromIn>("CmFromIn", {{"inches", "in", "Length in inches, any number", -kUnbounded, kUnbounded}},
        {.result = "centimetres",
         .rejected = kNeverRejected,
         .kind = ResultKind::Measurement, .libm = Libm::None, .sentinel = kNoSentinel,
         .help = "Converts inches to centimetres (2.54 cm to the inch)"}),
    Row<&GrowthCalculator::KgFromLb>("KgFromLb", {{"pounds", "lb", "Weight in pounds, any number", -kUnbounded, kUnbounded}},
        {.result = "kilograms, 2.2 lb to the kg",
         .rejected = kNeverRejected,
         .kind = ResultKind::Measurement, .libm = Libm::None, .sentinel = kNoSentinel,
         .help = "Converts pounds to kilograms, 2.2 lb to the kg"}),
    Row<&GrowthCalculator::PctFromZ>("PctFromZ", {{"z", "Z-score", "Z-score, any number (+inf gives 100, -inf 0)", -kUnbounded, kUnbounded}},
        {.result = "percentile 0 to 100, one decimal",
         .rejected = "nothing rejected; +inf gives 100, -inf 0, NaN NaN",
         .kind = ResultKind::Percentile, .libm = Libm::None, .sentinel = kNoSentinel,
         .help = "Percentile (0 to 100, one decimal) of a Z-score, from the growth charts' normal-area table"}),
    Row<&GrowthCalculator::BmiCompute>("BmiCompute", {{"heightCm", "cm", "Height in cm, above 5", JustAbove(5.0), kUnbounded},
         {"weightKg", "kg", "Weight in kg, above 0", JustAbove(0.0), kUnbounded}},
        {.result = "BMI in kg/m2",
         .rejected = "0 when heightCm <= 5 or weightKg <= 0",
         .kind = ResultKind::Measurement, .libm = Libm::None, .sentinel = 0.0,
         .help = "Body-mass index in kg/m2 from height and weight; 0 for a height of 5 cm or less or a weight of 0 or less"}),
    Row<&GrowthCalculator::BmiPercentile>("BmiPercentile", {kIsMale, kChildAge, kBmi},
        {.result = "BMI-for-age percentile 0 to 100",
         .rejected = "-1 (InvalidPct) when bmi < 2 or > 200 or ageMonths < 24",
         .kind = ResultKind::Percentile, .libm = Libm::None, .sentinel = InvalidPct,
         .help = "BMI-for-age percentile (CDC 2000, 2 to 20 years), one decimal; -1 for rejected input"}),
    Row<&GrowthCalculator::LenPercentile>("LenPercentile", {kIsMale, kInfantAge, kLengthCm},
        {.result = "length-for-age percentile 0 to 100",
         .rejected = "-1 (InvalidPct) when ageMonths < 0 or > 36, or lengthCm < 0",
         .kind = ResultKind::Percentile, .libm = Libm::None, .sentinel = InvalidPct,
         .help = "Length-for-age percentile (CDC 2000, birth to 36 months), one decimal; -1 for rejected input"}),
    Row<&GrowthCalculator::HtPercentile>("HtPercentile", {kIsMale, kChildAge, kStatureCm},
        {.result = "stature-for-age percentile 0 to 100",
         .rejected = "-1 (InvalidPct) when ageMonths < 24 or heightCm < 0",
         .kind = ResultKind::Percentile, .libm = Libm::None, .sentinel = InvalidPct,
         .help = "Stature-for-age percentile (CDC 2000, 2 to 20 years), one decimal; -1 for rejected input"}),
    Row<&GrowthCalculator::WtPercentile>("WtPercentile", {kIsMale, kWeightForAgeAge, kWeightKg},
        {.result = "weight-for-age percentile 0 to 100 (infant chart to 36 months)",
         .rejected = "-1 (InvalidPct) when ageMonths < 0 or weightKg < 0",
         .kind = ResultKind::Percentile, .libm = Libm::None, .sentinel = InvalidPct,
         .help = "Weight-for-age percentile (CDC 2000, birth to 20 years), one decimal; -1 for rejected input"}),
    Row<&GrowthCalculator::OFCPercentile>("OFCPercentile", {kIsMale, kInfantAge, kOfcCm},
        {.result = "head-circumference-for-age percentile 0 to 100",
         .rejected = "-1 (InvalidPct) when ageMonths < 0 or > 36, or ofcCm < 0",
         .kind = ResultKind::Percentile, .libm = Libm::None, .sentinel = InvalidPct,
         .help = "Head-circumference-for-age percentile (CDC 2000, birth to 36 months), one decimal; -1 for rejected input"}),
    Row<&GrowthCalculator::BmiZ>("BmiZ", {kIsMale, kChildAge, kBmi},
        {.result = "BMI-for-age Z-score",
         .rejected = "-10000 (InvalidZ) when bmi < 2 or > 200 or ageMonths < 24",
         .kind = ResultKind::ZScore, .libm = Libm::PowLogExp, .sentinel = InvalidZ,
         .help = "BMI-for-age Z-score (CDC 2000, 2 to 20 years); -10000 for rejected input"}),
    Row<&GrowthCalculator::HtZ>("HtZ", {kIsMale, kChildAge, kStatureCm},
        {.result = "stature-for-age Z-score",
         .rejected = "-10000 (InvalidZ) when ageMonths < 24 or heightCm < 0",
         .kind = ResultKind::ZScore, .libm = Libm::PowLogExp, .sentinel = InvalidZ,
         .help = "Stature-for-age Z-score (CDC 2000, 2 to 20 years); -10000 for rejected input"}),
    Row<&GrowthCalculator::BPZ>("BPZ", {kIsMale, kBpAge, kBpHeightCm,
         {"isSystolic", "TRUE = systolic", "TRUE for a systolic pressure, FALSE for a diastolic", -kUnbounded, kUnbounded},
         {"bpMmHg", "mmHg", "Blood pressure in mmHg, systolic or diastolic as isSystolic says", -kUnbounded, kUnbounded}},
        {.result = "blood-pressure Z-score",
         .rejected = "-10000 (InvalidZ) when ageMonths < 0 or heightCm <= 0",
         .kind = ResultKind::ZScore, .libm = Libm::PowLogExp, .sentinel = InvalidZ,
         .help = "Blood-pressure Z-score for age, sex and height (NHBPEP Fourth Report, 2004); -10000 for rejected input"}),
    Row<&GrowthCalculator::HRZ>("HRZ", {{"ageMonths", "months", "Age in months, 48 or more", kOlderChildStartAgeMonths, kUnbounded},
         {"heartRate", "beats/min", "Heart rate in beats a minute, above 0", JustAbove(0.0), kUnbounded}},
        {.result = "heart-rate Z-score",
         .rejected = "-10000 (InvalidZ) when heartRate <= 0 or ageMonths < 48",
         .kind = ResultKind::ZScore, .libm = Libm::Log10, .sentinel = InvalidZ,
         .help = "Heart-rate Z-score for age, from 4 years; -10000 for rejected input"}),
    Row<&GrowthCalculator::RRZ>("RRZ", {{"ageMonths", "months", "Age in months, 0 or more", 0.0, kUnbounded},
         {"respRate", "breaths/min", "Respiratory rate in breaths a minute, above 0", JustAbove(0.0), kUnbounded}},
        {.result = "respiratory-rate Z-score",
         .rejected = "-10000 (InvalidZ) when respRate <= 0 or ageMonths < 0",
         .kind = ResultKind::ZScore, .libm = Libm::Log10, .sentinel = InvalidZ,
         .help = "Respiratory-rate Z-score for age; -10000 for rejected input"}),
    Row<&GrowthCalculator::BPI>("BPI", {kIsMale, kBpAge, kBpHeightCm,
         {"bpMmHg", "mmHg, systolic", "Systolic blood pressure in mmHg, above 0", JustAbove(0.0), kUnbounded}},
        {.result = "systolic pressure over its 95th percentile",
         .rejected = "-10000 (InvalidZ) when ageMonths < 0, bpMmHg <= 0 or heightCm <= 0",
         .kind = ResultKind::Ratio, .libm = Libm::PowLogExp, .sentinel = InvalidZ,
         .help = "Systolic pressure over its 95th percentile for age, sex and height (NHBPEP Fourth Report); -10000 for rejected input"}),
    Row<&GrowthCalculator::VFromZLMS>("VFromZLMS", {{"Z", "Z-score", "The Z-score", -kUnbounded, kUnbounded},
         kL,
         kM,
         kS},
        {.result = "the measurement at Z, in the unit of M",
         .rejected = kNeverRejected,
         .kind = ResultKind::Measurement, .libm = Libm::PowLogExp, .sentinel = kNoSentinel,
         .help = "The measurement at a Z-score of an LMS reference, in the unit of M"}),
    Row<&GrowthCalculator::ZFromVLMS>("ZFromVLMS", {{"value", "unit of M", "The measurement, in the unit of M", -kUnbounded, kUnbounded},
         kL,
         kM,
         kS},
        {.result = "Z-score of value",
         .rejected = kNeverRejected,
         .kind = ResultKind::ZScore, .libm = Libm::PowLogExp, .sentinel = kNoSentinel,
         .help = "The LMS Z-score of a measurement against an LMS reference"}),
    Row<&GrowthCalculator::LenZ>("LenZ", {kIsMale, kInfantAge, kLengthCm},
        {.result = "length-for-age Z-score",
         .rejected = "-10000 (InvalidZ) when ageMonths < 0 or > 36, or lengthCm < 0",
         .kind = ResultKind::ZScore, .libm = Libm::PowLogExp, .sentinel = InvalidZ,
         .help = "Length-for-age Z-score (CDC 2000, birth to 36 months); -10000 for rejected input"}),
    Row<&GrowthCalculator::WtZ>("WtZ", {kIsMale, kWeightForAgeAge, kWeightKg},
        {.result = "weight-for-age Z-score (infant chart to 36 months)",
         .rejected = "-10000 (InvalidZ) when ageMonths < 0 or weightKg < 0",
         .kind = ResultKind::ZScore, .libm = Libm::PowLogExp, .sentinel = InvalidZ,
         .help = "Weight-for-age Z-score (CDC 2000, birth to 20 years); -10000 for rejected input"}),
    Row<&GrowthCalculator::OFCZ>("OFCZ", {kIsMale, kInfantAge, kOfcCm},
        {.result = "head-circumference-for-age Z-score",
         .rejected = "-10000 (InvalidZ) when ageMonths < 0 or > 36, or ofcCm < 0",
         .kind = ResultKind::ZScore, .libm = Libm::PowLogExp, .sentinel = InvalidZ,
         .help = "Head-circumference-for-age Z-score (CDC 2000, birth to 36 months); -10000 for rejected input"}),
    Row<&GrowthCalculator::WtLenZ>("WtLenZ", {kIsMale, kWeightForLengthLength, kWeightKg},
        {.result = "weight-for-length Z-score",
         .rejected = "-10000 (InvalidZ) when lengthCm < 45 or > 103.5, or weightKg < 0",
         .kind = ResultKind::ZScore, .libm = Libm::PowLogExp, .sentinel = InvalidZ,
         .help = "Weight-for-length Z-score (CDC 2000, recumbent length 45 to 103.5 cm); -10000 for rejected input"}),
    Row<&GrowthCalculator::WtLenPercentile>("WtLenPercentile", {kIsMale, kWeightForLengthLength, kWeightKg},
        {.result = "weight-for-length percentile 0 to 100",
         .rejected = "-1 (InvalidPct) when lengthCm < 45 or > 103.5, or weightKg < 0",
         .kind = ResultKind::Percentile, .libm = Libm::None, .sentinel = InvalidPct,
         .help = "Weight-for-length percentile (CDC 2000, recumbent length 45 to 103.5 cm), one decimal; -1 for rejected input"}),
    Row<&GrowthCalculator::WtHtZ>("WtHtZ", {kIsMale, kWeightForStatureHeight, kWeightKg},
        {.result = "weight-for-stature Z-score",
         .rejected = "-10000 (InvalidZ) when heightCm < 77 or > 121.5, or weightKg < 0",
         .kind = ResultKind::ZScore, .libm = Libm::PowLogExp, .sentinel = InvalidZ,
         .help = "Weight-for-stature Z-score (CDC 2000, standing height 77 to 121.5 cm); -10000 for rejected input"}),
    Row<&GrowthCalculator::WtHtPercentile>("WtHtPercentile", {kIsMale, kWeightForStatureHeight, kWeightKg},
        {.result = "weight-for-stature percentile 0 to 100",
         .rejected = "-1 (InvalidPct) when heightCm < 77 or > 121.5, or weightKg < 0",
         .kind = ResultKind::Percentile, .libm = Libm::None, .sentinel = InvalidPct,
         .help = "Weight-for-stature percentile (CDC 2000, standing height 77 to 121.5 cm), one decimal; -1 for rejected input"}),
    Row<&GrowthCalculator::BmiExtZ>("BmiExtZ", {kIsMale, kExtendedBmiAge, kBmi},
        {.result = "extended BMI-for-age Z-score, at most 8.21",
         .rejected = "-10000 (InvalidZ) when bmi < 2 or > 200, or ageMonths < 24 or > 240",
         .kind = ResultKind::ZScore, .libm = Libm::Erfc, .sentinel = InvalidZ,
         .help = "Extended BMI-for-age Z-score (CDC 2022, 2 to 20 years), for BMI above the 95th percentile too; -10000 for rejected input"}),
    Row<&GrowthCalculator::BmiExtPercentile>("BmiExtPercentile", {kIsMale, kExtendedBmiAge, kBmi},
        {.result = "extended BMI-for-age percentile 0 to 100, not rounded",
         .rejected = "-1 (InvalidPct) when bmi < 2 or > 200, or ageMonths < 24 or > 240",
         .kind = ResultKind::ExactPercentile, .libm = Libm::Erfc, .sentinel = InvalidPct,
         .help = "Extended BMI-for-age percentile (CDC 2022, 2 to 20 years), not rounded; -1 for rejected input"}),
    Row<&GrowthCalculator::BmiPct95>("BmiPct95", {kIsMale, kExtendedBmiAge, kBmi},
        {.result = "BMI as a percentage of the 95th percentile",
         .rejected = "-10000 (InvalidZ) when bmi < 2 or > 200, or ageMonths < 24 or > 240",
         .kind = ResultKind::Ratio, .libm = Libm::PowLogExp, .sentinel = InvalidZ,
         .help = "BMI as a percentage of the BMI-for-age 95th percentile (CDC 2022, 2 to 20 years); -10000 for rejected input"}),
    Row<&GrowthCalculator::LenFromZ>("LenFromZ", {kIsMale, kInfantAge, kZ},
        {.result = "length in cm at the Z-score",
         .rejected = "0 when ageMonths < 0 or > 36, z <= -10000, or no length lies at z",
         .kind = ResultKind::Measurement, .libm = Libm::PowLogExp, .sentinel = InvalidMeasurement,
         .help = "Length-for-age at a Z-score, in cm (CDC 2000, birth to 36 months); 0 for rejected input"}),
    Row<&GrowthCalculator::HtFromZ>("HtFromZ", {kIsMale, kChildAge, kZ},
        {.result = "stature in cm at the Z-score",
         .rejected = "0 when ageMonths < 24, z <= -10000, or no stature lies at z",
         .kind = ResultKind::Measurement, .libm = Libm::PowLogExp, .sentinel = InvalidMeasurement,
         .help = "Stature-for-age at a Z-score, in cm (CDC 2000, 2 to 20 years); 0 for rejected input"}),
    Row<&GrowthCalculator::WtFromZ>("WtFromZ", {kIsMale, kWeightForAgeAge, kZ},
        {.result = "weight in kg at the Z-score (infant chart to 36 months)",
         .rejected = "0 when ageMonths < 0, z <= -10000, or no weight lies at z",
         .kind = ResultKind::Measurement, .libm = Libm::PowLogExp, .sentinel = InvalidMeasurement,
         .help = "Weight-for-age at a Z-score, in kg (CDC 2000, birth to 20 years); 0 for rejected input"}),
    Row<&GrowthCalculator::OFCFromZ>("OFCFromZ", {kIsMale, kInfantAge, kZ},
        {.result = "head circumference in cm at the Z-score",
         .rejected = "0 when ageMonths < 0 or > 36, z <= -10000, or no circumference lies at z",
         .kind = ResultKind::Measurement, .libm = Libm::PowLogExp, .sentinel = InvalidMeasurement,
         .help = "Head-circumference-for-age at a Z-score, in cm (CDC 2000, birth to 36 months); 0 for rejected input"}),
    Row<&GrowthCalculator::BmiFromZ>("BmiFromZ", {kIsMale, kChildAge, kZ},
        {.result = "BMI in kg/m2 at the Z-score",
         .rejected = "0 when ageMonths < 24, z <= -10000, or no BMI lies at z",
         .kind = ResultKind::Measurement, .libm = Libm::PowLogExp, .sentinel = InvalidMeasurement,
         .help = "BMI-for-age at a Z-score, in kg/m2 (CDC 2000, 2 to 20 years); 0 for rejected input"}),
    Row<&GrowthCalculator::BmiExtFromZ>("BmiExtFromZ", {kIsMale, kExtendedBmiAge, kExtendedZ},
        {.result = "BMI in kg/m2 at the extended BMI Z-score",
         .rejected = "0 when ageMonths < 24 or > 240, z <= -10000 or > 8.21, or no BMI lies at z",
         .kind = ResultKind::Measurement, .libm = Libm::Erfc, .sentinel = InvalidMeasurement,
         .help = "BMI at an extended BMI-for-age Z-score, in kg/m2 (CDC 2022, 2 to 20 years); 0 for rejected input"}),
    Row<&GrowthCalculator::HtModZ>("HtModZ", {kIsMale, kChildAge, kStatureCm},
        {.result = "modified Z-score of stature for age",
         .rejected = "-10000 (InvalidZ) when ageMonths < 24 or heightCm < 0",
         .kind = ResultKind::ZScore, .libm = Libm::PowGap, .sentinel = InvalidZ,
         .help = "Modified Z-score of stature for age, for spotting implausible values (CDC 2000, 2 to 20 years); -10000 for rejected input"}),
    Row<&GrowthCalculator::LenModZ>("LenModZ", {kIsMale, kInfantAge, kLengthCm},
        {.result = "modified Z-score of length for age",
         .rejected = "-10000 (InvalidZ) when ageMonths < 0 or > 36, or lengthCm < 0",
         .kind = ResultKind::ZScore, .libm = Libm::PowGap, .sentinel = InvalidZ,
         .help = "Modified Z-score of length for age, for spotting implausible values (CDC 2000, birth to 36 months); -10000 for rejected input"}),
    Row<&GrowthCalculator::WtModZ>("WtModZ", {kIsMale, kWeightForAgeAge, kWeightKg},
        {.result = "modified Z-score of weight for age",
         .rejected = "-10000 (InvalidZ) when ageMonths < 0 or weightKg < 0",
         .kind = ResultKind::ZScore, .libm = Libm::PowGap, .sentinel = InvalidZ,
         .help = "Modified Z-score of weight for age, for spotting implausible values (CDC 2000, birth to 20 years); -10000 for rejected input"}),
    Row<&GrowthCalculator::OFCModZ>("OFCModZ", {kIsMale, kInfantAge, kOfcCm},
        {.result = "modified Z-score of head circumference for age",
         .rejected = "-10000 (InvalidZ) when ageMonths < 0 or > 36, or ofcCm < 0",
         .kind = ResultKind::ZScore, .libm = Libm::PowGap, .sentinel = InvalidZ,
         .help = "Modified Z-score of head circumference for age, for spotting implausible values (CDC 2000, birth to 36 months); -10000 for rejected input"}),
    Row<&GrowthCalculator::BmiModZ>("BmiModZ", {kIsMale, kChildAge, kBmi},
        {.result = "modified Z-score of BMI for age",
         .rejected = "-10000 (InvalidZ) when bmi < 2 or > 200 or ageMonths < 24",
         .kind = ResultKind::ZScore, .libm = Libm::PowGap, .sentinel = InvalidZ,
         .help = "Modified Z-score of BMI for age, for spotting implausible values (CDC 2000, 2 to 20 years); -10000 for rejected input"}),
    Row<&GrowthCalculator::WtLenModZ>("WtLenModZ", {kIsMale, kWeightForLengthLength, kWeightKg},
        {.result = "modified Z-score of weight for length",
         .rejected = "-10000 (InvalidZ) when lengthCm < 45 or > 103.5, or weightKg < 0",
         .kind = ResultKind::ZScore, .libm = Libm::PowGap, .sentinel = InvalidZ,
         .help = "Modified Z-score of weight for length, for spotting implausible values (CDC 2000, 45 to 103.5 cm); -10000 for rejected input"}),
    Row<&GrowthCalculator::WtHtModZ>("WtHtModZ", {kIsMale, kWeightForStatureHeight, kWeightKg},
        {.result = "modified Z-score of weight for stature",
         .rejected = "-10000 (InvalidZ) when heightCm < 77 or > 121.5, or weightKg < 0",
         .kind = ResultKind::ZScore, .libm = Libm::PowGap, .sentinel = InvalidZ,
         .help = "Modified Z-score of weight for stature, for spotting implausible values (CDC 2000, 77 to 121.5 cm); -10000 for rejected input"}),
    Row<&GrowthCalculator::WhoLenHtZ>("WhoLenHtZ", {kIsMale, kWhoAge, kWhoLengthOrHeightCm},
        {.result = "length/height-for-age Z-score (WHO)",
         .rejected = kWhoByAgeInvalidZ,
         .kind = ResultKind::ZScore, .libm = Libm::None, .sentinel = InvalidZ,
         .help = "Length/height-for-age Z-score (WHO Child Growth Standards 2006, birth to 5 years): recumbent length under 24 months, standing height from 24; -10000 for rejected input"}),
    Row<&GrowthCalculator::WhoLenHtPercentile>("WhoLenHtPercentile", {kIsMale, kWhoAge, kWhoLengthOrHeightCm},
        {.result = "length/height-for-age percentile 0 to 100, unrounded (WHO)",
         .rejected = kWhoByAgeInvalidPct,
         .kind = ResultKind::ExactPercentile, .libm = Libm::Expm1Erfc, .sentinel = InvalidPct,
         .help = "Length/height-for-age percentile (WHO Child Growth Standards 2006, birth to 5 years), unrounded: recumbent length under 24 months, standing height from 24; -1 for rejected input"}),
    Row<&GrowthCalculator::WhoWtZ>("WhoWtZ", {kIsMale, kWhoAge, kWhoWeightKg},
        {.result = "weight-for-age Z-score (WHO)",
         .rejected = kWhoByAgeInvalidZ,
         .kind = ResultKind::ZScore, .libm = Libm::Expm1Erfc, .sentinel = InvalidZ,
         .help = "Weight-for-age Z-score (WHO Child Growth Standards 2006, birth to 5 years); -10000 for rejected input"}),
    Row<&GrowthCalculator::WhoWtPercentile>("WhoWtPercentile", {kIsMale, kWhoAge, kWhoWeightKg},
        {.result = "weight-for-age percentile 0 to 100, unrounded (WHO)",
         .rejected = kWhoByAgeInvalidPct,
         .kind = ResultKind::ExactPercentile, .libm = Libm::Expm1Erfc, .sentinel = InvalidPct,
         .help = "Weight-for-age percentile (WHO Child Growth Standards 2006, birth to 5 years), unrounded; -1 for rejected input"}),
    Row<&GrowthCalculator::WhoOFCZ>("WhoOFCZ", {kIsMale, kWhoAge, kWhoOfcCm},
        {.result = "head-circumference-for-age Z-score (WHO)",
         .rejected = kWhoByAgeInvalidZ,
         .kind = ResultKind::ZScore, .libm = Libm::None, .sentinel = InvalidZ,
         .help = "Head-circumference-for-age Z-score (WHO Child Growth Standards 2006, birth to 5 years); -10000 for rejected input"}),
    Row<&GrowthCalculator::WhoOFCPercentile>("WhoOFCPercentile", {kIsMale, kWhoAge, kWhoOfcCm},
        {.result = "head-circumference-for-age percentile 0 to 100, unrounded (WHO)",
         .rejected = kWhoByAgeInvalidPct,
         .kind = ResultKind::ExactPercentile, .libm = Libm::Expm1Erfc, .sentinel = InvalidPct,
         .help = "Head-circumference-for-age percentile (WHO Child Growth Standards 2006, birth to 5 years), unrounded; -1 for rejected input"}),
    Row<&GrowthCalculator::WhoBmiZ>("WhoBmiZ", {kIsMale, kWhoAge, kWhoBmi},
        {.result = "BMI-for-age Z-score (WHO)",
         .rejected = kWhoByAgeInvalidZ,
         .kind = ResultKind::ZScore, .libm = Libm::Expm1Erfc, .sentinel = InvalidZ,
         .help = "BMI-for-age Z-score (WHO Child Growth Standards 2006, birth to 5 years); -10000 for rejected input"}),
    Row<&GrowthCalculator::WhoBmiPercentile>("WhoBmiPercentile", {kIsMale, kWhoAge, kWhoBmi},
        {.result = "BMI-for-age percentile 0 to 100, unrounded (WHO)",
         .rejected = kWhoByAgeInvalidPct,
         .kind = ResultKind::ExactPercentile, .libm = Libm::Expm1Erfc, .sentinel = InvalidPct,
         .help = "BMI-for-age percentile (WHO Child Growth Standards 2006, birth to 5 years), unrounded; -1 for rejected input"}),
    Row<&GrowthCalculator::WhoWtLenZ>("WhoWtLenZ", {kIsMale, kWhoLengthCm, kWhoWeightKg},
        {.result = "weight-for-length Z-score (WHO)",
         .rejected = "-10000 (InvalidZ) when lengthCm < 45 or > 110, or weightKg <= 0",
         .kind = ResultKind::ZScore, .libm = Libm::Expm1Erfc, .sentinel = InvalidZ,
         .help = "Weight-for-length Z-score (WHO Child Growth Standards 2006, 45 to 110 cm); -10000 for rejected input"}),
    Row<&GrowthCalculator::WhoWtLenPercentile>("WhoWtLenPercentile", {kIsMale, kWhoLengthCm, kWhoWeightKg},
        {.result = "weight-for-length percentile 0 to 100, unrounded (WHO)",
         .rejected = "-1 (InvalidPct) when lengthCm < 45 or > 110, or weightKg <= 0",
         .kind = ResultKind::ExactPercentile, .libm = Libm::Expm1Erfc, .sentinel = InvalidPct,
         .help = "Weight-for-length percentile (WHO Child Growth Standards 2006, 45 to 110 cm), unrounded; -1 for rejected input"}),
    Row<&GrowthCalculator::WhoWtHtZ>("WhoWtHtZ", {kIsMale, kWhoHeightCm, kWhoWeightKg},
        {.result = "weight-for-height Z-score (WHO)",
         .rejected = "-10000 (InvalidZ) when heightCm < 65 or > 120, or weightKg <= 0",
         .kind = ResultKind::ZScore, .libm = Libm::Expm1Erfc, .sentinel = InvalidZ,
         .help = "Weight-for-height Z-score (WHO Child Growth Standards 2006, 65 to 120 cm); -10000 for rejected input"}),
    Row<&GrowthCalculator::WhoWtHtPercentile>("WhoWtHtPercentile", {kIsMale, kWhoHeightCm, kWhoWeightKg},
        {.result = "weight-for-height percentile 0 to 100, unrounded (WHO)",
         .rejected = "-1 (InvalidPct) when heightCm < 65 or > 120, or weightKg <= 0",
         .kind = ResultKind::ExactPercentile, .libm = Libm::Expm1Erfc, .sentinel = InvalidPct,
         .help = "Weight-for-height percentile (WHO Child Growth Standards 2006, 65 to 120 cm), unrounded; -1 for rejected input"}),
    Row<&GrowthCalculator::BP2017P90>("BP2017P90", {kIsMale, kBp2017Age, kBp2017HeightCm, kIsSystolic},
        {.result = "the table's 90th percentile of blood pressure at the height, mmHg",
         .rejected = kBp2017InvalidValue,
         .kind = ResultKind::Measurement, .libm = Libm::None, .sentinel = InvalidMeasurement,
         .help = "90th percentile of systolic or diastolic blood pressure for age, sex and height, mmHg (AAP 2017 tables, 1 to 17 years); 0 for rejected input"}),
    Row<&GrowthCalculator::BP2017P95>("BP2017P95", {kIsMale, kBp2017Age, kBp2017HeightCm, kIsSystolic},
        {.result = "the table's 95th percentile of blood pressure at the height, mmHg",
         .rejected = kBp2017InvalidValue,
         .kind = ResultKind::Measurement, .libm = Libm::None, .sentinel = InvalidMeasurement,
         .help = "95th percentile of systolic or diastolic blood pressure for age, sex and height, mmHg (AAP 2017 tables, 1 to 17 years); 0 for rejected input"}),
    Row<&GrowthCalculator::BP2017P95Plus12>("BP2017P95Plus12", {kIsMale, kBp2017Age, kBp2017HeightCm, kIsSystolic},
        {.result = "the table's 95th percentile + 12 mmHg at the height, mmHg",
         .rejected = kBp2017InvalidValue,
         .kind = ResultKind::Measurement, .libm = Libm::None, .sentinel = InvalidMeasurement,
         .help = "95th percentile + 12 mmHg of systolic or diastolic blood pressure for age, sex and height (AAP 2017 tables, 1 to 17 years), the stage 2 threshold; 0 for rejected input"}),
    Row<&GrowthCalculator::BP2017Percentile>("BP2017Percentile",
        {kIsMale, kBp2017Age, kBp2017HeightCm, kIsSystolic, kBp2017MmHg},
        {.result = "blood-pressure percentile 0 to 100, unrounded, from a normal fitted to the table's 50th, 90th and 95th",
         .rejected = kBp2017InvalidPct,
         .kind = ResultKind::ExactPercentile, .libm = Libm::Erfc, .sentinel = InvalidPct,
         .help = "Blood-pressure percentile for age, sex and height (AAP 2017 tables, 1 to 17 years), from a normal fitted to the 50th, 90th and 95th; approximate: classify with BP2017Stage; -1 for rejected input"}),
    Row<&GrowthCalculator::BP2017Z>("BP2017Z", {kIsMale, kBp2017Age, kBp2017HeightCm, kIsSystolic, kBp2017MmHg},
        {.result = "blood-pressure Z-score on a normal fitted to the table's 50th, 90th and 95th",
         .rejected = kBp2017InvalidZ,
         .kind = ResultKind::ZScore, .libm = Libm::None, .sentinel = InvalidZ,
         .help = "Blood-pressure Z-score for age, sex and height (AAP 2017 tables, 1 to 17 years), from a normal fitted to the 50th, 90th and 95th; -10000 for rejected input"}),
    Row<&GrowthCalculator::BP2017Stage>("BP2017Stage", {kIsMale, kBp2017Age, kBp2017HeightCm, kSbpMmHg, kDbpMmHg},
        {.result = "0 normal, 1 elevated, 2 stage 1, 3 stage 2 hypertension: the higher of systolic and diastolic",
         .rejected = "-1 (InvalidCategory) when ageMonths < 12 or >= 216, heightCm <= 0, or a pressure <= 0; infinities too",
         .kind = ResultKind::Category, .libm = Libm::None, .sentinel = InvalidCategory,
         .help = "Blood-pressure stage (AAP 2017, 1 to 17 years): 0 normal, 1 elevated, 2 stage 1, 3 stage 2 hypertension; the table's percentile or the adult value, whichever is lower, under 13 years, adult thresholds from 13; -1 for rejected input"}),
    Row<&GrowthCalculator::IgBirthWtZ>("IgBirthWtZ", {kIsMale, kIgGaWeeks, kIgGaDays, kIgWeightKg},
        {.result = "newborn weight-for-gestational-age Z-score (INTERGROWTH-21st)",
         .rejected = kIgNewbornInvalidZ,
         .kind = ResultKind::ZScore, .libm = Libm::StudentT, .sentinel = InvalidZ,
         .help = "Newborn weight-for-gestational-age Z-score (INTERGROWTH-21st, 24+0 to 42+6 weeks: very-preterm equations below 33+0, skew t from 33+0); -10000 for rejected input"}),
    Row<&GrowthCalculator::IgBirthWtPercentile>("IgBirthWtPercentile", {kIsMale, kIgGaWeeks, kIgGaDays, kIgWeightKg},
        {.result = "newborn weight-for-gestational-age percentile 0 to 100, unrounded (INTERGROWTH-21st)",
         .rejected = kIgNewbornInvalidPct,
         .kind = ResultKind::ExactPercentile, .libm = Libm::StudentT, .sentinel = InvalidPct,
         .help = "Newborn weight-for-gestational-age percentile (INTERGROWTH-21st, 24+0 to 42+6 weeks), unrounded; -1 for rejected input"}),
    Row<&GrowthCalculator::IgBirthLenZ>("IgBirthLenZ", {kIsMale, kIgGaWeeks, kIgGaDays, kIgLengthCm},
        {.result = "newborn length-for-gestational-age Z-score (INTERGROWTH-21st)",
         .rejected = kIgNewbornInvalidZ,
         .kind = ResultKind::ZScore, .libm = Libm::StudentT, .sentinel = InvalidZ,
         .help = "Newborn length-for-gestational-age Z-score (INTERGROWTH-21st, 24+0 to 42+6 weeks: very-preterm equations below 33+0, skew t from 33+0); -10000 for rejected input"}),
    Row<&GrowthCalculator::IgBirthLenPercentile>("IgBirthLenPercentile", {kIsMale, kIgGaWeeks, kIgGaDays, kIgLengthCm},
        {.result = "newborn length-for-gestational-age percentile 0 to 100, unrounded (INTERGROWTH-21st)",
         .rejected = kIgNewbornInvalidPct,
         .kind = ResultKind::ExactPercentile, .libm = Libm::StudentT, .sentinel = InvalidPct,
         .help = "Newborn length-for-gestational-age percentile (INTERGROWTH-21st, 24+0 to 42+6 weeks), unrounded; -1 for rejected input"}),
    Row<&GrowthCalculator::IgBirthHCZ>("IgBirthHCZ", {kIsMale, kIgGaWeeks, kIgGaDays, kIgHcCm},
        {.result = "newborn head circumference-for-gestational-age Z-score (INTERGROWTH-21st)",
         .rejected = kIgNewbornInvalidZ,
         .kind = ResultKind::ZScore, .libm = Libm::StudentT, .sentinel = InvalidZ,
         .help = "Newborn head circumference-for-gestational-age Z-score (INTERGROWTH-21st, 24+0 to 42+6 weeks: very-preterm equations below 33+0, skew t from 33+0); -10000 for rejected input"}),
    Row<&GrowthCalculator::IgBirthHCPercentile>("IgBirthHCPercentile", {kIsMale, kIgGaWeeks, kIgGaDays, kIgHcCm},
        {.result = "newborn head circumference-for-gestational-age percentile 0 to 100, unrounded (INTERGROWTH-21st)",
         .rejected = kIgNewbornInvalidPct,
         .kind = ResultKind::ExactPercentile, .libm = Libm::StudentT, .sentinel = InvalidPct,
         .help = "Newborn head circumference-for-gestational-age percentile (INTERGROWTH-21st, 24+0 to 42+6 weeks), unrounded; -1 for rejected input"}),
    Row<&GrowthCalculator::IgBirthWtFromPercentile>("IgBirthWtFromPercentile", {kIsMale, kIgGaWeeks, kIgGaDays, kIgPercentile},
        {.result = "newborn weight in kg at a percentile (INTERGROWTH-21st)",
         .rejected = kIgNewbornInvalidValue,
         .kind = ResultKind::Measurement, .libm = Libm::StudentT, .sentinel = InvalidMeasurement,
         .help = "Newborn weight in kg at a percentile for gestational age and sex (INTERGROWTH-21st, 24+0 to 42+6 weeks), to draw its curves; 0 for rejected input"}),
    Row<&GrowthCalculator::IgBirthLenFromPercentile>("IgBirthLenFromPercentile", {kIsMale, kIgGaWeeks, kIgGaDays, kIgPercentile},
        {.result = "newborn length in cm at a percentile (INTERGROWTH-21st)",
         .rejected = kIgNewbornInvalidValue,
         .kind = ResultKind::Measurement, .libm = Libm::StudentT, .sentinel = InvalidMeasurement,
         .help = "Newborn length in cm at a percentile for gestational age and sex (INTERGROWTH-21st, 24+0 to 42+6 weeks), to draw its curves; 0 for rejected input"}),
    Row<&GrowthCalculator::IgBirthHCFromPercentile>("IgBirthHCFromPercentile", {kIsMale, kIgGaWeeks, kIgGaDays, kIgPercentile},
        {.result = "newborn head circumference in cm at a percentile (INTERGROWTH-21st)",
         .rejected = kIgNewbornInvalidValue,
         .kind = ResultKind::Measurement, .libm = Libm::StudentT, .sentinel = InvalidMeasurement,
         .help = "Newborn head circumference in cm at a percentile for gestational age and sex (INTERGROWTH-21st, 24+0 to 42+6 weeks), to draw its curves; 0 for rejected input"}),
    Row<&GrowthCalculator::IgSizeForGA>("IgSizeForGA", {kIsMale, kIgGaWeeks, kIgGaDays, kIgWeightKg},
        {.result = "size for gestational age: 1 small (below the 10th percentile), 2 appropriate, 3 large (above the 90th)",
         .rejected = "-1 (InvalidCategory) when the gestation is outside 24+0 to 42+6 or weightKg is not above 0 and at most 1000",
         .kind = ResultKind::Category, .libm = Libm::None, .sentinel = InvalidCategory,
         .help = "Size for gestational age from birth weight (INTERGROWTH-21st): 1 small (below the 10th percentile), 2 appropriate, 3 large (above the 90th); -1 for rejected input"}),
    Row<&GrowthCalculator::IgPretermWtZ>("IgPretermWtZ", {kIsMale, kIgPmaWeeks, kIgWeightKg},
        {.result = "weight-for-postmenstrual-age Z-score of a preterm infant (INTERGROWTH-21st)",
         .rejected = kIgPretermInvalidZ,
         .kind = ResultKind::ZScore, .libm = Libm::PowLogExp, .sentinel = InvalidZ,
         .help = "Postnatal weight-for-age Z-score of a preterm infant (INTERGROWTH-21st, postmenstrual age 27 to 64 weeks); -10000 for rejected input"}),
    Row<&GrowthCalculator::IgPretermWtPercentile>("IgPretermWtPercentile", {kIsMale, kIgPmaWeeks, kIgWeightKg},
        {.result = "weight-for-postmenstrual-age percentile 0 to 100 of a preterm infant, unrounded (INTERGROWTH-21st)",
         .rejected = kIgPretermInvalidPct,
         .kind = ResultKind::ExactPercentile, .libm = Libm::Expm1Erfc, .sentinel = InvalidPct,
         .help = "Postnatal weight-for-age percentile of a preterm infant (INTERGROWTH-21st, postmenstrual age 27 to 64 weeks), unrounded; -1 for rejected input"}),
    Row<&GrowthCalculator::IgPretermLenZ>("IgPretermLenZ", {kIsMale, kIgPmaWeeks, kIgLengthCm},
        {.result = "length-for-postmenstrual-age Z-score of a preterm infant (INTERGROWTH-21st)",
         .rejected = kIgPretermInvalidZ,
         .kind = ResultKind::ZScore, .libm = Libm::PowLogExp, .sentinel = InvalidZ,
         .help = "Postnatal length-for-age Z-score of a preterm infant (INTERGROWTH-21st, postmenstrual age 27 to 64 weeks); -10000 for rejected input"}),
    Row<&GrowthCalculator::IgPretermLenPercentile>("IgPretermLenPercentile", {kIsMale, kIgPmaWeeks, kIgLengthCm},
        {.result = "length-for-postmenstrual-age percentile 0 to 100 of a preterm infant, unrounded (INTERGROWTH-21st)",
         .rejected = kIgPretermInvalidPct,
         .kind = ResultKind::ExactPercentile, .libm = Libm::Expm1Erfc, .sentinel = InvalidPct,
         .help = "Postnatal length-for-age percentile of a preterm infant (INTERGROWTH-21st, postmenstrual age 27 to 64 weeks), unrounded; -1 for rejected input"}),
    Row<&GrowthCalculator::IgPretermHCZ>("IgPretermHCZ", {kIsMale, kIgPmaWeeks, kIgHcCm},
        {.result = "head circumference-for-postmenstrual-age Z-score of a preterm infant (INTERGROWTH-21st)",
         .rejected = kIgPretermInvalidZ,
         .kind = ResultKind::ZScore, .libm = Libm::PowLogExp, .sentinel = InvalidZ,
         .help = "Postnatal head circumference-for-age Z-score of a preterm infant (INTERGROWTH-21st, postmenstrual age 27 to 64 weeks); -10000 for rejected input"}),
    Row<&GrowthCalculator::IgPretermHCPercentile>("IgPretermHCPercentile", {kIsMale, kIgPmaWeeks, kIgHcCm},
        {.result = "head circumference-for-postmenstrual-age percentile 0 to 100 of a preterm infant, unrounded (INTERGROWTH-21st)",
         .rejected = kIgPretermInvalidPct,
         .kind = ResultKind::ExactPercentile, .libm = Libm::Expm1Erfc, .sentinel = InvalidPct,
         .help = "Postnatal head circumference-for-age percentile of a preterm infant (INTERGROWTH-21st, postmenstrual age 27 to 64 weeks), unrounded; -1 for rejected input"}),
    Row<&GrowthCalculator::IgPretermWtLenZ>("IgPretermWtLenZ", {kIsMale, kIgWflLengthCm, kIgWeightKg},
        {.result = "weight-for-length Z-score of a preterm infant (INTERGROWTH-21st)",
         .rejected = "-10000 (InvalidZ) when lengthCm < 35 or > 65, or weightKg is not above 0 and at most 1000",
         .kind = ResultKind::ZScore, .libm = Libm::PowLogExp, .sentinel = InvalidZ,
         .help = "Postnatal weight-for-length Z-score of a preterm infant (INTERGROWTH-21st, 35 to 65 cm); -10000 for rejected input"}),
    Row<&GrowthCalculator::IgPretermWtLenPercentile>("IgPretermWtLenPercentile", {kIsMale, kIgWflLengthCm, kIgWeightKg},
        {.result = "weight-for-length percentile 0 to 100 of a preterm infant, unrounded (INTERGROWTH-21st)",
         .rejected = "-1 (InvalidPct) when lengthCm < 35 or > 65, or weightKg is not above 0 and at most 1000",
         .kind = ResultKind::ExactPercentile, .libm = Libm::Expm1Erfc, .sentinel = InvalidPct,
         .help = "Postnatal weight-for-length percentile of a preterm infant (INTERGROWTH-21st, 35 to 65 cm), unrounded; -1 for rejected input"}),
    Row<&GrowthCalculator::CorrectedAgeMonths>("CorrectedAgeMonths", {kChronologicalAge, kIgGaWeeks, kIgGaDays},
        {.result = "age in months corrected for preterm birth (negative before term-equivalent age)",
         .rejected = "-10000 when ageMonths < 0 or > 1200, or the gestation is outside 24+0 to 42+6",
         .kind = ResultKind::AgeMonths, .libm = Libm::None, .sentinel = InvalidZ,
         .help = "Corrected age in months: for a birth before 37+0 weeks, the age less the weeks short of 40 (months of 30.4375 days) while under 24 months; else the age; negative before term; -10000 for rejected input"}),
    Row<&GrowthCalculator::Who2007HtZ>("Who2007HtZ", {kIsMale, kWho2007Age, kWhoStatureCm},
        {.result = "height-for-age Z-score (WHO 2007)",
         .rejected = kWho2007InvalidZ,
         .kind = ResultKind::ZScore, .libm = Libm::None, .sentinel = InvalidZ,
         .help = "Height-for-age Z-score (WHO Reference 2007, 5 to 19 years, 61 to 228 months); -10000 for rejected input"}),
    Row<&GrowthCalculator::Who2007HtPercentile>("Who2007HtPercentile", {kIsMale, kWho2007Age, kWhoStatureCm},
        {.result = "height-for-age percentile 0 to 100, unrounded (WHO 2007)",
         .rejected = kWho2007InvalidPct,
         .kind = ResultKind::ExactPercentile, .libm = Libm::Expm1Erfc, .sentinel = InvalidPct,
         .help = "Height-for-age percentile (WHO Reference 2007, 5 to 19 years, 61 to 228 months), unrounded; -1 for rejected input"}),
    Row<&GrowthCalculator::Who2007WtZ>("Who2007WtZ", {kIsMale, kWho2007WeightAge, kWhoWeightKg},
        {.result = "weight-for-age Z-score (WHO 2007)",
         .rejected = kWho2007WeightInvalidZ,
         .kind = ResultKind::ZScore, .libm = Libm::Expm1Erfc, .sentinel = InvalidZ,
         .help = "Weight-for-age Z-score (WHO Reference 2007, 61 to 120 months); -10000 for rejected input"}),
    Row<&GrowthCalculator::Who2007WtPercentile>("Who2007WtPercentile", {kIsMale, kWho2007WeightAge, kWhoWeightKg},
        {.result = "weight-for-age percentile 0 to 100, unrounded (WHO 2007)",
         .rejected = kWho2007WeightInvalidPct,
         .kind = ResultKind::ExactPercentile, .libm = Libm::Expm1Erfc, .sentinel = InvalidPct,
         .help = "Weight-for-age percentile (WHO Reference 2007, 61 to 120 months), unrounded; -1 for rejected input"}),
    Row<&GrowthCalculator::Who2007BmiZ>("Who2007BmiZ", {kIsMale, kWho2007Age, kWhoBmi},
        {.result = "BMI-for-age Z-score (WHO 2007)",
         .rejected = kWho2007InvalidZ,
         .kind = ResultKind::ZScore, .libm = Libm::Expm1Erfc, .sentinel = InvalidZ,
         .help = "BMI-for-age Z-score (WHO Reference 2007, 5 to 19 years, 61 to 228 months); -10000 for rejected input"}),
    Row<&GrowthCalculator::Who2007BmiPercentile>("Who2007BmiPercentile", {kIsMale, kWho2007Age, kWhoBmi},
        {.result = "BMI-for-age percentile 0 to 100, unrounded (WHO 2007)",
         .rejected = kWho2007InvalidPct,
         .kind = ResultKind::ExactPercentile, .libm = Libm::Expm1Erfc, .sentinel = InvalidPct,
         .help = "BMI-for-age percentile (WHO Reference 2007, 5 to 19 years, 61 to 228 months), unrounded; -1 for rejected input"}),
    Row<&GrowthCalculator::WhoArmZ>("WhoArmZ", {kIsMale, kWhoSkinfoldAge, kWhoArmCm},
        {.result = "arm-circumference-for-age Z-score (WHO)",
         .rejected = kWhoSkinfoldInvalidZ,
         .kind = ResultKind::ZScore, .libm = Libm::Expm1Erfc, .sentinel = InvalidZ,
         .help = "Arm-circumference-for-age Z-score (WHO Child Growth Standards 2006, 3 months to 5 years, days 91 to 1856); -10000 for rejected input"}),
    Row<&GrowthCalculator::WhoArmPercentile>("WhoArmPercentile", {kIsMale, kWhoSkinfoldAge, kWhoArmCm},
        {.result = "arm-circumference-for-age percentile 0 to 100, unrounded (WHO)",
         .rejected = kWhoSkinfoldInvalidPct,
         .kind = ResultKind::ExactPercentile, .libm = Libm::Expm1Erfc, .sentinel = InvalidPct,
         .help = "Arm-circumference-for-age percentile (WHO Child Growth Standards 2006, 3 months to 5 years, days 91 to 1856), unrounded; -1 for rejected input"}),
    Row<&GrowthCalculator::WhoTricepsZ>("WhoTricepsZ", {kIsMale, kWhoSkinfoldAge, kWhoTricepsMm},
        {.result = "triceps-skinfold-for-age Z-score (WHO)",
         .rejected = kWhoSkinfoldInvalidZ,
         .kind = ResultKind::ZScore, .libm = Libm::Expm1Erfc, .sentinel = InvalidZ,
         .help = "Triceps-skinfold-for-age Z-score (WHO Child Growth Standards 2006, 3 months to 5 years, days 91 to 1856); -10000 for rejected input"}),
    Row<&GrowthCalculator::WhoTricepsPercentile>("WhoTricepsPercentile", {kIsMale, kWhoSkinfoldAge, kWhoTricepsMm},
        {.result = "triceps-skinfold-for-age percentile 0 to 100, unrounded (WHO)",
         .rejected = kWhoSkinfoldInvalidPct,
         .kind = ResultKind::ExactPercentile, .libm = Libm::Expm1Erfc, .sentinel = InvalidPct,
         .help = "Triceps-skinfold-for-age percentile (WHO Child Growth Standards 2006, 3 months to 5 years, days 91 to 1856), unrounded; -1 for rejected input"}),
    Row<&GrowthCalculator::WhoSubscapularZ>("WhoSubscapularZ", {kIsMale, kWhoSkinfoldAge, kWhoSubscapularMm},
        {.result = "subscapular-skinfold-for-age Z-score (WHO)",
         .rejected = kWhoSkinfoldInvalidZ,
         .kind = ResultKind::ZScore, .libm = Libm::Expm1Erfc, .sentinel = InvalidZ,
         .help = "Subscapular-skinfold-for-age Z-score (WHO Child Growth Standards 2006, 3 months to 5 years, days 91 to 1856); -10000 for rejected input"}),
    Row<&GrowthCalculator::WhoSubscapularPercentile>("WhoSubscapularPercentile", {kIsMale, kWhoSkinfoldAge, kWhoSubscapularMm},
        {.result = "subscapular-skinfold-for-age percentile 0 to 100, unrounded (WHO)",
         .rejected = kWhoSkinfoldInvalidPct,
         .kind = ResultKind::ExactPercentile, .libm = Libm::Expm1Erfc, .sentinel = InvalidPct,
         .help = "Subscapular-skinfold-for-age percentile (WHO Child Growth Standards 2006, 3 months to 5 years, days 91 to 1856), unrounded; -1 for rejected input"}),
    Row<&GrowthCalculator::WhoLenHtFromZ>("WhoLenHtFromZ", {kIsMale, kWhoAge, kZ},
        {.result = "length (to day 730) or height in cm at the Z-score (WHO)",
         .rejected = kWhoFromZRejected,
         .kind = ResultKind::Measurement, .libm = Libm::None, .sentinel = InvalidMeasurement,
         .help = "Length/height-for-age at a Z-score, in cm (WHO Child Growth Standards 2006, birth to 5 years): recumbent length under 24 months, standing height from 24; 0 for rejected input"}),
    Row<&GrowthCalculator::WhoWtFromZ>("WhoWtFromZ", {kIsMale, kWhoAge, kZ},
        {.result = "weight in kg at the Z-score (WHO)",
         .rejected = kWhoFromZRejected,
         .kind = ResultKind::Measurement, .libm = Libm::Expm1Erfc, .sentinel = InvalidMeasurement,
         .help = "Weight-for-age at a Z-score, in kg (WHO Child Growth Standards 2006, birth to 5 years), restricted beyond +-3 as WhoWtZ; 0 for rejected input"}),
    Row<&GrowthCalculator::WhoOFCFromZ>("WhoOFCFromZ", {kIsMale, kWhoAge, kZ},
        {.result = "head circumference in cm at the Z-score (WHO)",
         .rejected = kWhoFromZRejected,
         .kind = ResultKind::Measurement, .libm = Libm::None, .sentinel = InvalidMeasurement,
         .help = "Head-circumference-for-age at a Z-score, in cm (WHO Child Growth Standards 2006, birth to 5 years); 0 for rejected input"}),
    Row<&GrowthCalculator::WhoBmiFromZ>("WhoBmiFromZ", {kIsMale, kWhoAge, kZ},
        {.result = "BMI in kg/m2 at the Z-score (WHO)",
         .rejected = kWhoFromZRejected,
         .kind = ResultKind::Measurement, .libm = Libm::Expm1Erfc, .sentinel = InvalidMeasurement,
         .help = "BMI-for-age at a Z-score, in kg/m2 (WHO Child Growth Standards 2006, birth to 5 years), restricted beyond +-3 as WhoBmiZ; 0 for rejected input"}),
    Row<&GrowthCalculator::WhoWtLenFromZ>("WhoWtLenFromZ", {kIsMale, kWhoLengthCm, kZ},
        {.result = "weight in kg at the Z-score (WHO)",
         .rejected = kWhoFromZRejected,
         .kind = ResultKind::Measurement, .libm = Libm::Expm1Erfc, .sentinel = InvalidMeasurement,
         .help = "Weight-for-length at a Z-score, in kg (WHO Child Growth Standards 2006, 45 to 110 cm), restricted beyond +-3 as WhoWtLenZ; 0 for rejected input"}),
    Row<&GrowthCalculator::WhoWtHtFromZ>("WhoWtHtFromZ", {kIsMale, kWhoHeightCm, kZ},
        {.result = "weight in kg at the Z-score (WHO)",
         .rejected = kWhoFromZRejected,
         .kind = ResultKind::Measurement, .libm = Libm::Expm1Erfc, .sentinel = InvalidMeasurement,
         .help = "Weight-for-height at a Z-score, in kg (WHO Child Growth Standards 2006, 65 to 120 cm), restricted beyond +-3 as WhoWtHtZ; 0 for rejected input"}),
    Row<&GrowthCalculator::Who2007HtFromZ>("Who2007HtFromZ", {kIsMale, kWho2007Age, kZ},
        {.result = "height in cm at the Z-score (WHO 2007)",
         .rejected = kWhoFromZRejected,
         .kind = ResultKind::Measurement, .libm = Libm::None, .sentinel = InvalidMeasurement,
         .help = "Height-for-age at a Z-score, in cm (WHO Reference 2007, 5 to 19 years, 61 to 228 months); 0 for rejected input"}),
    Row<&GrowthCalculator::Who2007WtFromZ>("Who2007WtFromZ", {kIsMale, kWho2007WeightAge, kZ},
        {.result = "weight in kg at the Z-score (WHO 2007)",
         .rejected = kWhoFromZRejected,
         .kind = ResultKind::Measurement, .libm = Libm::Expm1Erfc, .sentinel = InvalidMeasurement,
         .help = "Weight-for-age at a Z-score, in kg (WHO Reference 2007, 61 to 120 months), restricted beyond +-3 as Who2007WtZ; 0 for rejected input"}),
    Row<&GrowthCalculator::Who2007BmiFromZ>("Who2007BmiFromZ", {kIsMale, kWho2007Age, kZ},
        {.result = "BMI in kg/m2 at the Z-score (WHO 2007)",
         .rejected = kWhoFromZRejected,
         .kind = ResultKind::Measurement, .libm = Libm::Expm1Erfc, .sentinel = InvalidMeasurement,
         .help = "BMI-for-age at a Z-score, in kg/m2 (WHO Reference 2007, 5 to 19 years, 61 to 228 months), restricted beyond +-3 as Who2007BmiZ; 0 for rejected input"}),
    Row<&GrowthCalculator::WhoArmFromZ>("WhoArmFromZ", {kIsMale, kWhoSkinfoldAge, kZ},
        {.result = "arm circumference in cm at the Z-score (WHO)",
         .rejected = kWhoFromZRejected,
         .kind = ResultKind::Measurement, .libm = Libm::Expm1Erfc, .sentinel = InvalidMeasurement,
         .help = "Arm-circumference-for-age at a Z-score, in cm (WHO Child Growth Standards 2006, 3 months to 5 years), restricted beyond +-3 as WhoArmZ; 0 for rejected input"}),
    Row<&GrowthCalculator::WhoTricepsFromZ>("WhoTricepsFromZ", {kIsMale, kWhoSkinfoldAge, kZ},
        {.result = "triceps skinfold in mm at the Z-score (WHO)",
         .rejected = kWhoFromZRejected,
         .kind = ResultKind::Measurement, .libm = Libm::Expm1Erfc, .sentinel = InvalidMeasurement,
         .help = "Triceps-skinfold-for-age at a Z-score, in mm (WHO Child Growth Standards 2006, 3 months to 5 years), restricted beyond +-3 as WhoTricepsZ; 0 for rejected input"}),
    Row<&GrowthCalculator::WhoSubscapularFromZ>("WhoSubscapularFromZ", {kIsMale, kWhoSkinfoldAge, kZ},
        {.result = "subscapular skinfold in mm at the Z-score (WHO)",
         .rejected = kWhoFromZRejected,
         .kind = ResultKind::Measurement, .libm = Libm::Expm1Erfc, .sentinel = InvalidMeasurement,
         .help = "Subscapular-skinfold-for-age at a Z-score, in mm (WHO Child Growth Standards 2006, 3 months to 5 years), restricted beyond +-3 as WhoSubscapularZ; 0 for rejected input"}),
    Row<&GrowthCalculator::BmiPctMedian>("BmiPctMedian", {kIsMale, kExtendedBmiAge, kBmi},
        {.result = "BMI as a percent of the BMI-for-age median",
         .rejected = "-10000 (InvalidZ) when bmi < 2 or > 200, or ageMonths < 24 or > 240",
         .kind = ResultKind::Ratio, .libm = Libm::None, .sentinel = InvalidZ,
         .help = "BMI as a percent of the BMI-for-age median (CDC 2000, 2 to 20 years); -10000 for rejected input"}),
    Row<&GrowthCalculator::BmiDistMedian>("BmiDistMedian", {kIsMale, kExtendedBmiAge, kBmi},
        {.result = "BMI minus the BMI-for-age median, kg/m2",
         .rejected = "-10000 (InvalidZ) when bmi < 2 or > 200, or ageMonths < 24 or > 240",
         .kind = ResultKind::Ratio, .libm = Libm::None, .sentinel = InvalidZ,
         .help = "BMI minus the BMI-for-age median, in kg/m2 (CDC 2000, 2 to 20 years); -10000 for rejected input"}),
    Row<&GrowthCalculator::BmiCategory>("BmiCategory", {kIsMale, kExtendedBmiAge, kBmi},
        {.result = "1 underweight, 2 healthy weight, 3 overweight, 4 to 6 obesity class 1 to 3",
         .rejected = "-1 (InvalidCategory) when bmi < 2 or > 200, or ageMonths < 24 or > 240",
         .kind = ResultKind::Category, .libm = Libm::Erfc, .sentinel = InvalidCategory,
         .help = "BMI category (CDC, 2 to 20 years) by the unrounded percentile: 1 below the 5th, 2 healthy, 3 85th to below 95th, 4 obesity class 1, 5 class 2 (120% of the 95th or BMI 35), 6 class 3 (140% or BMI 40); -1 for rejected input"}),
    Row<&GrowthCalculator::MidParentalHeight>("MidParentalHeight", {kIsMale, kFatherCm, kMotherCm},
        {.result = "mid-parental height in cm, (father + mother + 13) / 2 for a boy, - 13 for a girl",
         .rejected = "0 when a height <= 0 or is not finite, or the girl's target is 0 or less",
         .kind = ResultKind::Measurement, .libm = Libm::None, .sentinel = InvalidMeasurement,
         .help = "Mid-parental (target) height in cm: (father + mother + 13) / 2 for a boy, (father + mother - 13) / 2 for a girl; 0 for rejected input"}),
    Row<&GrowthCalculator::MidParentalHtZ>("MidParentalHtZ", {kIsMale, kFatherCm, kMotherCm},
        {.result = "stature-for-age Z-score of the mid-parental height at 240 months",
         .rejected = "-10000 (InvalidZ) when MidParentalHeight rejects the heights",
         .kind = ResultKind::ZScore, .libm = Libm::PowLogExp, .sentinel = InvalidZ,
         .help = "CDC 2000 stature Z-score at 20 years (240 months) of the mid-parental height; -10000 for rejected input"}),
}));

}  // namespace worksheet_table

// A reference to kRows and not a second array, and both are inline, so the whole program sees one
// table. The pointers that FindWorksheetFunction returns point into it: they stay valid for the
// life of the program and nobody frees them. Numbering is already done at this point, so each row
// read through this name has its ordinal. The lookup builds its keys from this table in the same
// order, which is what lets it turn the place of a key into a row.
inline constexpr const auto& WorksheetFunctionTable = worksheet_table::kRows;
// Taken from the table, so a new row is counted without a second edit. With the present 106 rows
// the last one, MidParentalHtZ at index 105, has ordinal 21 + 105 - 17 = 109: the 106 functions
// and the add-in's three exports fill 1 to 109 without a gap. The size is cast to int so that
// loops with an int index, like the one in ArgumentBytes, compare signed with signed.
inline constexpr int kWorksheetFunctionCount = static_cast<int>(WorksheetFunctionTable.size());

// Case-insensitive lookup by name, as the spreadsheet matches function names; null if unknown.
const WorksheetFunction* FindWorksheetFunction(const char* name, std::size_t length) noexcept;

}  // namespace somatrix
