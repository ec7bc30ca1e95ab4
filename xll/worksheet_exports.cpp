// worksheet_exports.cpp - the worksheet entry points, each handing its arguments to its table row.
// Written by xll/make_exports.cpp from WorksheetFunctionTable; do not edit (see calc/worksheet_functions.cpp).
#include "worksheet.h"

using somatrix::CallWorksheetFunction;
using somatrix::WorksheetValue;

extern "C" {

double XLL_STDCALL CmFromIn(double inches) {
    const WorksheetValue args[] = {{inches, 0}};
    return CallWorksheetFunction(0, args);
}

double XLL_STDCALL KgFromLb(double pounds) {
    const WorksheetValue args[] = {{pounds, 0}};
    return CallWorksheetFunction(1, args);
}

double XLL_STDCALL PctFromZ(double z) {
    const WorksheetValue args[] = {{z, 0}};
    return CallWorksheetFunction(2, args);
}

double XLL_STDCALL BmiCompute(double heightCm, double weightKg) {
    const WorksheetValue args[] = {{heightCm, 0}, {weightKg, 0}};
    return CallWorksheetFunction(3, args);
}

double XLL_STDCALL BmiPercentile(somatrix::HostBool isMale, double ageMonths, double bmi) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {bmi, 0}};
    return CallWorksheetFunction(4, args);
}

double XLL_STDCALL LenPercentile(somatrix::HostBool isMale, double ageMonths, double lengthCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {lengthCm, 0}};
    return CallWorksheetFunction(5, args);
}

double XLL_STDCALL HtPercentile(somatrix::HostBool isMale, double ageMonths, double heightCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {heightCm, 0}};
    return CallWorksheetFunction(6, args);
}

double XLL_STDCALL WtPercentile(somatrix::HostBool isMale, double ageMonths, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {weightKg, 0}};
    return CallWorksheetFunction(7, args);
}

double XLL_STDCALL OFCPercentile(somatrix::HostBool isMale, double ageMonths, double ofcCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {ofcCm, 0}};
    return CallWorksheetFunction(8, args);
}

double XLL_STDCALL BmiZ(somatrix::HostBool isMale, double ageMonths, double bmi) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {bmi, 0}};
    return CallWorksheetFunction(9, args);
}

double XLL_STDCALL HtZ(somatrix::HostBool isMale, double ageMonths, double heightCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {heightCm, 0}};
    return CallWorksheetFunction(10, args);
}

double XLL_STDCALL BPZ(somatrix::HostBool isMale, double ageMonths, double heightCm, somatrix::HostBool isSystolic, double bpMmHg) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {heightCm, 0}, {0.0, isSystolic}, {bpMmHg, 0}};
    return CallWorksheetFunction(11, args);
}

double XLL_STDCALL HRZ(double ageMonths, double heartRate) {
    const WorksheetValue args[] = {{ageMonths, 0}, {heartRate, 0}};
    return CallWorksheetFunction(12, args);
}

double XLL_STDCALL RRZ(double ageMonths, double respRate) {
    const WorksheetValue args[] = {{ageMonths, 0}, {respRate, 0}};
    return CallWorksheetFunction(13, args);
}

double XLL_STDCALL BPI(somatrix::HostBool isMale, double ageMonths, double heightCm, double bpMmHg) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {heightCm, 0}, {bpMmHg, 0}};
    return CallWorksheetFunction(14, args);
}

double XLL_STDCALL VFromZLMS(double Z, double L, double M, double S) {
    const WorksheetValue args[] = {{Z, 0}, {L, 0}, {M, 0}, {S, 0}};
    return CallWorksheetFunction(15, args);
}

double XLL_STDCALL ZFromVLMS(double value, double L, double M, double S) {
    const WorksheetValue args[] = {{value, 0}, {L, 0}, {M, 0}, {S, 0}};
    return CallWorksheetFunction(16, args);
}

double XLL_STDCALL LenZ(somatrix::HostBool isMale, double ageMonths, double lengthCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {lengthCm, 0}};
    return CallWorksheetFunction(17, args);
}

double XLL_STDCALL WtZ(somatrix::HostBool isMale, double ageMonths, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {weightKg, 0}};
    return CallWorksheetFunction(18, args);
}

double XLL_STDCALL OFCZ(somatrix::HostBool isMale, double ageMonths, double ofcCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {ofcCm, 0}};
    return CallWorksheetFunction(19, args);
}

double XLL_STDCALL WtLenZ(somatrix::HostBool isMale, double lengthCm, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {lengthCm, 0}, {weightKg, 0}};
    return CallWorksheetFunction(20, args);
}

double XLL_STDCALL WtLenPercentile(somatrix::HostBool isMale, double lengthCm, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {lengthCm, 0}, {weightKg, 0}};
    return CallWorksheetFunction(21, args);
}

double XLL_STDCALL WtHtZ(somatrix::HostBool isMale, double heightCm, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {heightCm, 0}, {weightKg, 0}};
    return CallWorksheetFunction(22, args);
}

double XLL_STDCALL WtHtPercentile(somatrix::HostBool isMale, double heightCm, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {heightCm, 0}, {weightKg, 0}};
    return CallWorksheetFunction(23, args);
}

double XLL_STDCALL BmiExtZ(somatrix::HostBool isMale, double ageMonths, double bmi) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {bmi, 0}};
    return CallWorksheetFunction(24, args);
}

double XLL_STDCALL BmiExtPercentile(somatrix::HostBool isMale, double ageMonths, double bmi) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {bmi, 0}};
    return CallWorksheetFunction(25, args);
}

double XLL_STDCALL BmiPct95(somatrix::HostBool isMale, double ageMonths, double bmi) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {bmi, 0}};
    return CallWorksheetFunction(26, args);
}

double XLL_STDCALL LenFromZ(somatrix::HostBool isMale, double ageMonths, double z) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {z, 0}};
    return CallWorksheetFunction(27, args);
}

double XLL_STDCALL HtFromZ(somatrix::HostBool isMale, double ageMonths, double z) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {z, 0}};
    return CallWorksheetFunction(28, args);
}

double XLL_STDCALL WtFromZ(somatrix::HostBool isMale, double ageMonths, double z) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {z, 0}};
    return CallWorksheetFunction(29, args);
}

double XLL_STDCALL OFCFromZ(somatrix::HostBool isMale, double ageMonths, double z) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {z, 0}};
    return CallWorksheetFunction(30, args);
}

double XLL_STDCALL BmiFromZ(somatrix::HostBool isMale, double ageMonths, double z) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {z, 0}};
    return CallWorksheetFunction(31, args);
}

double XLL_STDCALL BmiExtFromZ(somatrix::HostBool isMale, double ageMonths, double z) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {z, 0}};
    return CallWorksheetFunction(32, args);
}

double XLL_STDCALL HtModZ(somatrix::HostBool isMale, double ageMonths, double heightCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {heightCm, 0}};
    return CallWorksheetFunction(33, args);
}

double XLL_STDCALL LenModZ(somatrix::HostBool isMale, double ageMonths, double lengthCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {lengthCm, 0}};
    return CallWorksheetFunction(34, args);
}

double XLL_STDCALL WtModZ(somatrix::HostBool isMale, double ageMonths, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {weightKg, 0}};
    return CallWorksheetFunction(35, args);
}

double XLL_STDCALL OFCModZ(somatrix::HostBool isMale, double ageMonths, double ofcCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {ofcCm, 0}};
    return CallWorksheetFunction(36, args);
}

double XLL_STDCALL BmiModZ(somatrix::HostBool isMale, double ageMonths, double bmi) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {bmi, 0}};
    return CallWorksheetFunction(37, args);
}

double XLL_STDCALL WtLenModZ(somatrix::HostBool isMale, double lengthCm, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {lengthCm, 0}, {weightKg, 0}};
    return CallWorksheetFunction(38, args);
}

double XLL_STDCALL WtHtModZ(somatrix::HostBool isMale, double heightCm, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {heightCm, 0}, {weightKg, 0}};
    return CallWorksheetFunction(39, args);
}

double XLL_STDCALL WhoLenHtZ(somatrix::HostBool isMale, double ageMonths, double lengthOrHeightCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {lengthOrHeightCm, 0}};
    return CallWorksheetFunction(40, args);
}

double XLL_STDCALL WhoLenHtPercentile(somatrix::HostBool isMale, double ageMonths, double lengthOrHeightCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {lengthOrHeightCm, 0}};
    return CallWorksheetFunction(41, args);
}

double XLL_STDCALL WhoWtZ(somatrix::HostBool isMale, double ageMonths, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {weightKg, 0}};
    return CallWorksheetFunction(42, args);
}

double XLL_STDCALL WhoWtPercentile(somatrix::HostBool isMale, double ageMonths, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {weightKg, 0}};
    return CallWorksheetFunction(43, args);
}

double XLL_STDCALL WhoOFCZ(somatrix::HostBool isMale, double ageMonths, double ofcCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {ofcCm, 0}};
    return CallWorksheetFunction(44, args);
}

double XLL_STDCALL WhoOFCPercentile(somatrix::HostBool isMale, double ageMonths, double ofcCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {ofcCm, 0}};
    return CallWorksheetFunction(45, args);
}

double XLL_STDCALL WhoBmiZ(somatrix::HostBool isMale, double ageMonths, double bmi) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {bmi, 0}};
    return CallWorksheetFunction(46, args);
}

double XLL_STDCALL WhoBmiPercentile(somatrix::HostBool isMale, double ageMonths, double bmi) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {bmi, 0}};
    return CallWorksheetFunction(47, args);
}

double XLL_STDCALL WhoWtLenZ(somatrix::HostBool isMale, double lengthCm, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {lengthCm, 0}, {weightKg, 0}};
    return CallWorksheetFunction(48, args);
}

double XLL_STDCALL WhoWtLenPercentile(somatrix::HostBool isMale, double lengthCm, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {lengthCm, 0}, {weightKg, 0}};
    return CallWorksheetFunction(49, args);
}

double XLL_STDCALL WhoWtHtZ(somatrix::HostBool isMale, double heightCm, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {heightCm, 0}, {weightKg, 0}};
    return CallWorksheetFunction(50, args);
}

double XLL_STDCALL WhoWtHtPercentile(somatrix::HostBool isMale, double heightCm, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {heightCm, 0}, {weightKg, 0}};
    return CallWorksheetFunction(51, args);
}

double XLL_STDCALL BP2017P90(somatrix::HostBool isMale, double ageMonths, double heightCm, somatrix::HostBool isSystolic) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {heightCm, 0}, {0.0, isSystolic}};
    return CallWorksheetFunction(52, args);
}

double XLL_STDCALL BP2017P95(somatrix::HostBool isMale, double ageMonths, double heightCm, somatrix::HostBool isSystolic) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {heightCm, 0}, {0.0, isSystolic}};
    return CallWorksheetFunction(53, args);
}

double XLL_STDCALL BP2017P95Plus12(somatrix::HostBool isMale, double ageMonths, double heightCm, somatrix::HostBool isSystolic) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {heightCm, 0}, {0.0, isSystolic}};
    return CallWorksheetFunction(54, args);
}

double XLL_STDCALL BP2017Percentile(somatrix::HostBool isMale, double ageMonths, double heightCm, somatrix::HostBool isSystolic, double bpMmHg) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {heightCm, 0}, {0.0, isSystolic}, {bpMmHg, 0}};
    return CallWorksheetFunction(55, args);
}

double XLL_STDCALL BP2017Z(somatrix::HostBool isMale, double ageMonths, double heightCm, somatrix::HostBool isSystolic, double bpMmHg) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {heightCm, 0}, {0.0, isSystolic}, {bpMmHg, 0}};
    return CallWorksheetFunction(56, args);
}

double XLL_STDCALL BP2017Stage(somatrix::HostBool isMale, double ageMonths, double heightCm, double sbpMmHg, double dbpMmHg) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {heightCm, 0}, {sbpMmHg, 0}, {dbpMmHg, 0}};
    return CallWorksheetFunction(57, args);
}

double XLL_STDCALL IgBirthWtZ(somatrix::HostBool isMale, double gaWeeks, double gaDays, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {gaWeeks, 0}, {gaDays, 0}, {weightKg, 0}};
    return CallWorksheetFunction(58, args);
}

double XLL_STDCALL IgBirthWtPercentile(somatrix::HostBool isMale, double gaWeeks, double gaDays, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {gaWeeks, 0}, {gaDays, 0}, {weightKg, 0}};
    return CallWorksheetFunction(59, args);
}

double XLL_STDCALL IgBirthLenZ(somatrix::HostBool isMale, double gaWeeks, double gaDays, double lengthCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {gaWeeks, 0}, {gaDays, 0}, {lengthCm, 0}};
    return CallWorksheetFunction(60, args);
}

double XLL_STDCALL IgBirthLenPercentile(somatrix::HostBool isMale, double gaWeeks, double gaDays, double lengthCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {gaWeeks, 0}, {gaDays, 0}, {lengthCm, 0}};
    return CallWorksheetFunction(61, args);
}

double XLL_STDCALL IgBirthHCZ(somatrix::HostBool isMale, double gaWeeks, double gaDays, double hcCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {gaWeeks, 0}, {gaDays, 0}, {hcCm, 0}};
    return CallWorksheetFunction(62, args);
}

double XLL_STDCALL IgBirthHCPercentile(somatrix::HostBool isMale, double gaWeeks, double gaDays, double hcCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {gaWeeks, 0}, {gaDays, 0}, {hcCm, 0}};
    return CallWorksheetFunction(63, args);
}

double XLL_STDCALL IgBirthWtFromPercentile(somatrix::HostBool isMale, double gaWeeks, double gaDays, double percentile) {
    const WorksheetValue args[] = {{0.0, isMale}, {gaWeeks, 0}, {gaDays, 0}, {percentile, 0}};
    return CallWorksheetFunction(64, args);
}

double XLL_STDCALL IgBirthLenFromPercentile(somatrix::HostBool isMale, double gaWeeks, double gaDays, double percentile) {
    const WorksheetValue args[] = {{0.0, isMale}, {gaWeeks, 0}, {gaDays, 0}, {percentile, 0}};
    return CallWorksheetFunction(65, args);
}

double XLL_STDCALL IgBirthHCFromPercentile(somatrix::HostBool isMale, double gaWeeks, double gaDays, double percentile) {
    const WorksheetValue args[] = {{0.0, isMale}, {gaWeeks, 0}, {gaDays, 0}, {percentile, 0}};
    return CallWorksheetFunction(66, args);
}

double XLL_STDCALL IgSizeForGA(somatrix::HostBool isMale, double gaWeeks, double gaDays, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {gaWeeks, 0}, {gaDays, 0}, {weightKg, 0}};
    return CallWorksheetFunction(67, args);
}

double XLL_STDCALL IgPretermWtZ(somatrix::HostBool isMale, double pmaWeeks, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {pmaWeeks, 0}, {weightKg, 0}};
    return CallWorksheetFunction(68, args);
}

double XLL_STDCALL IgPretermWtPercentile(somatrix::HostBool isMale, double pmaWeeks, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {pmaWeeks, 0}, {weightKg, 0}};
    return CallWorksheetFunction(69, args);
}

double XLL_STDCALL IgPretermLenZ(somatrix::HostBool isMale, double pmaWeeks, double lengthCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {pmaWeeks, 0}, {lengthCm, 0}};
    return CallWorksheetFunction(70, args);
}

double XLL_STDCALL IgPretermLenPercentile(somatrix::HostBool isMale, double pmaWeeks, double lengthCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {pmaWeeks, 0}, {lengthCm, 0}};
    return CallWorksheetFunction(71, args);
}

double XLL_STDCALL IgPretermHCZ(somatrix::HostBool isMale, double pmaWeeks, double hcCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {pmaWeeks, 0}, {hcCm, 0}};
    return CallWorksheetFunction(72, args);
}

double XLL_STDCALL IgPretermHCPercentile(somatrix::HostBool isMale, double pmaWeeks, double hcCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {pmaWeeks, 0}, {hcCm, 0}};
    return CallWorksheetFunction(73, args);
}

double XLL_STDCALL IgPretermWtLenZ(somatrix::HostBool isMale, double lengthCm, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {lengthCm, 0}, {weightKg, 0}};
    return CallWorksheetFunction(74, args);
}

double XLL_STDCALL IgPretermWtLenPercentile(somatrix::HostBool isMale, double lengthCm, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {lengthCm, 0}, {weightKg, 0}};
    return CallWorksheetFunction(75, args);
}

double XLL_STDCALL CorrectedAgeMonths(double ageMonths, double gaWeeks, double gaDays) {
    const WorksheetValue args[] = {{ageMonths, 0}, {gaWeeks, 0}, {gaDays, 0}};
    return CallWorksheetFunction(76, args);
}

double XLL_STDCALL Who2007HtZ(somatrix::HostBool isMale, double ageMonths, double heightCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {heightCm, 0}};
    return CallWorksheetFunction(77, args);
}

double XLL_STDCALL Who2007HtPercentile(somatrix::HostBool isMale, double ageMonths, double heightCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {heightCm, 0}};
    return CallWorksheetFunction(78, args);
}

double XLL_STDCALL Who2007WtZ(somatrix::HostBool isMale, double ageMonths, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {weightKg, 0}};
    return CallWorksheetFunction(79, args);
}

double XLL_STDCALL Who2007WtPercentile(somatrix::HostBool isMale, double ageMonths, double weightKg) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {weightKg, 0}};
    return CallWorksheetFunction(80, args);
}

double XLL_STDCALL Who2007BmiZ(somatrix::HostBool isMale, double ageMonths, double bmi) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {bmi, 0}};
    return CallWorksheetFunction(81, args);
}

double XLL_STDCALL Who2007BmiPercentile(somatrix::HostBool isMale, double ageMonths, double bmi) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {bmi, 0}};
    return CallWorksheetFunction(82, args);
}

double XLL_STDCALL WhoArmZ(somatrix::HostBool isMale, double ageMonths, double armCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {armCm, 0}};
    return CallWorksheetFunction(83, args);
}

double XLL_STDCALL WhoArmPercentile(somatrix::HostBool isMale, double ageMonths, double armCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {armCm, 0}};
    return CallWorksheetFunction(84, args);
}

double XLL_STDCALL WhoTricepsZ(somatrix::HostBool isMale, double ageMonths, double tricepsMm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {tricepsMm, 0}};
    return CallWorksheetFunction(85, args);
}

double XLL_STDCALL WhoTricepsPercentile(somatrix::HostBool isMale, double ageMonths, double tricepsMm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {tricepsMm, 0}};
    return CallWorksheetFunction(86, args);
}

double XLL_STDCALL WhoSubscapularZ(somatrix::HostBool isMale, double ageMonths, double subscapularMm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {subscapularMm, 0}};
    return CallWorksheetFunction(87, args);
}

double XLL_STDCALL WhoSubscapularPercentile(somatrix::HostBool isMale, double ageMonths, double subscapularMm) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {subscapularMm, 0}};
    return CallWorksheetFunction(88, args);
}

double XLL_STDCALL WhoLenHtFromZ(somatrix::HostBool isMale, double ageMonths, double z) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {z, 0}};
    return CallWorksheetFunction(89, args);
}

double XLL_STDCALL WhoWtFromZ(somatrix::HostBool isMale, double ageMonths, double z) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {z, 0}};
    return CallWorksheetFunction(90, args);
}

double XLL_STDCALL WhoOFCFromZ(somatrix::HostBool isMale, double ageMonths, double z) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {z, 0}};
    return CallWorksheetFunction(91, args);
}

double XLL_STDCALL WhoBmiFromZ(somatrix::HostBool isMale, double ageMonths, double z) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {z, 0}};
    return CallWorksheetFunction(92, args);
}

double XLL_STDCALL WhoWtLenFromZ(somatrix::HostBool isMale, double lengthCm, double z) {
    const WorksheetValue args[] = {{0.0, isMale}, {lengthCm, 0}, {z, 0}};
    return CallWorksheetFunction(93, args);
}

double XLL_STDCALL WhoWtHtFromZ(somatrix::HostBool isMale, double heightCm, double z) {
    const WorksheetValue args[] = {{0.0, isMale}, {heightCm, 0}, {z, 0}};
    return CallWorksheetFunction(94, args);
}

double XLL_STDCALL Who2007HtFromZ(somatrix::HostBool isMale, double ageMonths, double z) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {z, 0}};
    return CallWorksheetFunction(95, args);
}

double XLL_STDCALL Who2007WtFromZ(somatrix::HostBool isMale, double ageMonths, double z) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {z, 0}};
    return CallWorksheetFunction(96, args);
}

double XLL_STDCALL Who2007BmiFromZ(somatrix::HostBool isMale, double ageMonths, double z) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {z, 0}};
    return CallWorksheetFunction(97, args);
}

double XLL_STDCALL WhoArmFromZ(somatrix::HostBool isMale, double ageMonths, double z) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {z, 0}};
    return CallWorksheetFunction(98, args);
}

double XLL_STDCALL WhoTricepsFromZ(somatrix::HostBool isMale, double ageMonths, double z) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {z, 0}};
    return CallWorksheetFunction(99, args);
}

double XLL_STDCALL WhoSubscapularFromZ(somatrix::HostBool isMale, double ageMonths, double z) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {z, 0}};
    return CallWorksheetFunction(100, args);
}

double XLL_STDCALL BmiPctMedian(somatrix::HostBool isMale, double ageMonths, double bmi) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {bmi, 0}};
    return CallWorksheetFunction(101, args);
}

double XLL_STDCALL BmiDistMedian(somatrix::HostBool isMale, double ageMonths, double bmi) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {bmi, 0}};
    return CallWorksheetFunction(102, args);
}

double XLL_STDCALL BmiCategory(somatrix::HostBool isMale, double ageMonths, double bmi) {
    const WorksheetValue args[] = {{0.0, isMale}, {ageMonths, 0}, {bmi, 0}};
    return CallWorksheetFunction(103, args);
}

double XLL_STDCALL MidParentalHeight(somatrix::HostBool isMale, double fatherCm, double motherCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {fatherCm, 0}, {motherCm, 0}};
    return CallWorksheetFunction(104, args);
}

double XLL_STDCALL MidParentalHtZ(somatrix::HostBool isMale, double fatherCm, double motherCm) {
    const WorksheetValue args[] = {{0.0, isMale}, {fatherCm, 0}, {motherCm, 0}};
    return CallWorksheetFunction(105, args);
}

}  // extern "C"
