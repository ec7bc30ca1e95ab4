// worksheet_exports.h - the worksheet functions as the host calls them.
// Written by xll/make_exports.cpp from WorksheetFunctionTable; do not edit (see calc/worksheet_functions.cpp).
#pragma once

#include "growth_calculator.h"
#include "xloper.h"

// Each hands its arguments unchanged to its row of the function table and returns the double unchanged,
// sentinels included. A boolean arrives as one 32-bit slot and is passed whole.
extern "C" {
double XLL_STDCALL CmFromIn(double inches);
double XLL_STDCALL KgFromLb(double pounds);
double XLL_STDCALL PctFromZ(double z);
double XLL_STDCALL BmiCompute(double heightCm, double weightKg);
double XLL_STDCALL BmiPercentile(somatrix::HostBool isMale, double ageMonths, double bmi);
double XLL_STDCALL LenPercentile(somatrix::HostBool isMale, double ageMonths, double lengthCm);
double XLL_STDCALL HtPercentile(somatrix::HostBool isMale, double ageMonths, double heightCm);
double XLL_STDCALL WtPercentile(somatrix::HostBool isMale, double ageMonths, double weightKg);
double XLL_STDCALL OFCPercentile(somatrix::HostBool isMale, double ageMonths, double ofcCm);
double XLL_STDCALL BmiZ(somatrix::HostBool isMale, double ageMonths, double bmi);
double XLL_STDCALL HtZ(somatrix::HostBool isMale, double ageMonths, double heightCm);
double XLL_STDCALL BPZ(somatrix::HostBool isMale, double ageMonths, double heightCm, somatrix::HostBool isSystolic, double bpMmHg);
double XLL_STDCALL HRZ(double ageMonths, double heartRate);
double XLL_STDCALL RRZ(double ageMonths, double respRate);
double XLL_STDCALL BPI(somatrix::HostBool isMale, double ageMonths, double heightCm, double bpMmHg);
double XLL_STDCALL VFromZLMS(double Z, double L, double M, double S);
double XLL_STDCALL ZFromVLMS(double value, double L, double M, double S);
double XLL_STDCALL LenZ(somatrix::HostBool isMale, double ageMonths, double lengthCm);
double XLL_STDCALL WtZ(somatrix::HostBool isMale, double ageMonths, double weightKg);
double XLL_STDCALL OFCZ(somatrix::HostBool isMale, double ageMonths, double ofcCm);
double XLL_STDCALL WtLenZ(somatrix::HostBool isMale, double lengthCm, double weightKg);
double XLL_STDCALL WtLenPercentile(somatrix::HostBool isMale, double lengthCm, double weightKg);
double XLL_STDCALL WtHtZ(somatrix::HostBool isMale, double heightCm, double weightKg);
double XLL_STDCALL WtHtPercentile(somatrix::HostBool isMale, double heightCm, double weightKg);
double XLL_STDCALL BmiExtZ(somatrix::HostBool isMale, double ageMonths, double bmi);
double XLL_STDCALL BmiExtPercentile(somatrix::HostBool isMale, double ageMonths, double bmi);
double XLL_STDCALL BmiPct95(somatrix::HostBool isMale, double ageMonths, double bmi);
double XLL_STDCALL LenFromZ(somatrix::HostBool isMale, double ageMonths, double z);
double XLL_STDCALL HtFromZ(somatrix::HostBool isMale, double ageMonths, double z);
double XLL_STDCALL WtFromZ(somatrix::HostBool isMale, double ageMonths, double z);
double XLL_STDCALL OFCFromZ(somatrix::HostBool isMale, double ageMonths, double z);
double XLL_STDCALL BmiFromZ(somatrix::HostBool isMale, double ageMonths, double z);
double XLL_STDCALL BmiExtFromZ(somatrix::HostBool isMale, double ageMonths, double z);
double XLL_STDCALL HtModZ(somatrix::HostBool isMale, double ageMonths, double heightCm);
double XLL_STDCALL LenModZ(somatrix::HostBool isMale, double ageMonths, double lengthCm);
double XLL_STDCALL WtModZ(somatrix::HostBool isMale, double ageMonths, double weightKg);
double XLL_STDCALL OFCModZ(somatrix::HostBool isMale, double ageMonths, double ofcCm);
double XLL_STDCALL BmiModZ(somatrix::HostBool isMale, double ageMonths, double bmi);
double XLL_STDCALL WtLenModZ(somatrix::HostBool isMale, double lengthCm, double weightKg);
double XLL_STDCALL WtHtModZ(somatrix::HostBool isMale, double heightCm, double weightKg);
double XLL_STDCALL WhoLenHtZ(somatrix::HostBool isMale, double ageMonths, double lengthOrHeightCm);
double XLL_STDCALL WhoLenHtPercentile(somatrix::HostBool isMale, double ageMonths, double lengthOrHeightCm);
double XLL_STDCALL WhoWtZ(somatrix::HostBool isMale, double ageMonths, double weightKg);
double XLL_STDCALL WhoWtPercentile(somatrix::HostBool isMale, double ageMonths, double weightKg);
double XLL_STDCALL WhoOFCZ(somatrix::HostBool isMale, double ageMonths, double ofcCm);
double XLL_STDCALL WhoOFCPercentile(somatrix::HostBool isMale, double ageMonths, double ofcCm);
double XLL_STDCALL WhoBmiZ(somatrix::HostBool isMale, double ageMonths, double bmi);
double XLL_STDCALL WhoBmiPercentile(somatrix::HostBool isMale, double ageMonths, double bmi);
double XLL_STDCALL WhoWtLenZ(somatrix::HostBool isMale, double lengthCm, double weightKg);
double XLL_STDCALL WhoWtLenPercentile(somatrix::HostBool isMale, double lengthCm, double weightKg);
double XLL_STDCALL WhoWtHtZ(somatrix::HostBool isMale, double heightCm, double weightKg);
double XLL_STDCALL WhoWtHtPercentile(somatrix::HostBool isMale, double heightCm, double weightKg);
double XLL_STDCALL BP2017P90(somatrix::HostBool isMale, double ageMonths, double heightCm, somatrix::HostBool isSystolic);
double XLL_STDCALL BP2017P95(somatrix::HostBool isMale, double ageMonths, double heightCm, somatrix::HostBool isSystolic);
double XLL_STDCALL BP2017P95Plus12(somatrix::HostBool isMale, double ageMonths, double heightCm, somatrix::HostBool isSystolic);
double XLL_STDCALL BP2017Percentile(somatrix::HostBool isMale, double ageMonths, double heightCm, somatrix::HostBool isSystolic, double bpMmHg);
double XLL_STDCALL BP2017Z(somatrix::HostBool isMale, double ageMonths, double heightCm, somatrix::HostBool isSystolic, double bpMmHg);
double XLL_STDCALL BP2017Stage(somatrix::HostBool isMale, double ageMonths, double heightCm, double sbpMmHg, double dbpMmHg);
double XLL_STDCALL IgBirthWtZ(somatrix::HostBool isMale, double gaWeeks, double gaDays, double weightKg);
double XLL_STDCALL IgBirthWtPercentile(somatrix::HostBool isMale, double gaWeeks, double gaDays, double weightKg);
double XLL_STDCALL IgBirthLenZ(somatrix::HostBool isMale, double gaWeeks, double gaDays, double lengthCm);
double XLL_STDCALL IgBirthLenPercentile(somatrix::HostBool isMale, double gaWeeks, double gaDays, double lengthCm);
double XLL_STDCALL IgBirthHCZ(somatrix::HostBool isMale, double gaWeeks, double gaDays, double hcCm);
double XLL_STDCALL IgBirthHCPercentile(somatrix::HostBool isMale, double gaWeeks, double gaDays, double hcCm);
double XLL_STDCALL IgBirthWtFromPercentile(somatrix::HostBool isMale, double gaWeeks, double gaDays, double percentile);
double XLL_STDCALL IgBirthLenFromPercentile(somatrix::HostBool isMale, double gaWeeks, double gaDays, double percentile);
double XLL_STDCALL IgBirthHCFromPercentile(somatrix::HostBool isMale, double gaWeeks, double gaDays, double percentile);
double XLL_STDCALL IgSizeForGA(somatrix::HostBool isMale, double gaWeeks, double gaDays, double weightKg);
double XLL_STDCALL IgPretermWtZ(somatrix::HostBool isMale, double pmaWeeks, double weightKg);
double XLL_STDCALL IgPretermWtPercentile(somatrix::HostBool isMale, double pmaWeeks, double weightKg);
double XLL_STDCALL IgPretermLenZ(somatrix::HostBool isMale, double pmaWeeks, double lengthCm);
double XLL_STDCALL IgPretermLenPercentile(somatrix::HostBool isMale, double pmaWeeks, double lengthCm);
double XLL_STDCALL IgPretermHCZ(somatrix::HostBool isMale, double pmaWeeks, double hcCm);
double XLL_STDCALL IgPretermHCPercentile(somatrix::HostBool isMale, double pmaWeeks, double hcCm);
double XLL_STDCALL IgPretermWtLenZ(somatrix::HostBool isMale, double lengthCm, double weightKg);
double XLL_STDCALL IgPretermWtLenPercentile(somatrix::HostBool isMale, double lengthCm, double weightKg);
double XLL_STDCALL CorrectedAgeMonths(double ageMonths, double gaWeeks, double gaDays);
double XLL_STDCALL Who2007HtZ(somatrix::HostBool isMale, double ageMonths, double heightCm);
double XLL_STDCALL Who2007HtPercentile(somatrix::HostBool isMale, double ageMonths, double heightCm);
double XLL_STDCALL Who2007WtZ(somatrix::HostBool isMale, double ageMonths, double weightKg);
double XLL_STDCALL Who2007WtPercentile(somatrix::HostBool isMale, double ageMonths, double weightKg);
double XLL_STDCALL Who2007BmiZ(somatrix::HostBool isMale, double ageMonths, double bmi);
double XLL_STDCALL Who2007BmiPercentile(somatrix::HostBool isMale, double ageMonths, double bmi);
double XLL_STDCALL WhoArmZ(somatrix::HostBool isMale, double ageMonths, double armCm);
double XLL_STDCALL WhoArmPercentile(somatrix::HostBool isMale, double ageMonths, double armCm);
double XLL_STDCALL WhoTricepsZ(somatrix::HostBool isMale, double ageMonths, double tricepsMm);
double XLL_STDCALL WhoTricepsPercentile(somatrix::HostBool isMale, double ageMonths, double tricepsMm);
double XLL_STDCALL WhoSubscapularZ(somatrix::HostBool isMale, double ageMonths, double subscapularMm);
double XLL_STDCALL WhoSubscapularPercentile(somatrix::HostBool isMale, double ageMonths, double subscapularMm);
double XLL_STDCALL WhoLenHtFromZ(somatrix::HostBool isMale, double ageMonths, double z);
double XLL_STDCALL WhoWtFromZ(somatrix::HostBool isMale, double ageMonths, double z);
double XLL_STDCALL WhoOFCFromZ(somatrix::HostBool isMale, double ageMonths, double z);
double XLL_STDCALL WhoBmiFromZ(somatrix::HostBool isMale, double ageMonths, double z);
double XLL_STDCALL WhoWtLenFromZ(somatrix::HostBool isMale, double lengthCm, double z);
double XLL_STDCALL WhoWtHtFromZ(somatrix::HostBool isMale, double heightCm, double z);
double XLL_STDCALL Who2007HtFromZ(somatrix::HostBool isMale, double ageMonths, double z);
double XLL_STDCALL Who2007WtFromZ(somatrix::HostBool isMale, double ageMonths, double z);
double XLL_STDCALL Who2007BmiFromZ(somatrix::HostBool isMale, double ageMonths, double z);
double XLL_STDCALL WhoArmFromZ(somatrix::HostBool isMale, double ageMonths, double z);
double XLL_STDCALL WhoTricepsFromZ(somatrix::HostBool isMale, double ageMonths, double z);
double XLL_STDCALL WhoSubscapularFromZ(somatrix::HostBool isMale, double ageMonths, double z);
double XLL_STDCALL BmiPctMedian(somatrix::HostBool isMale, double ageMonths, double bmi);
double XLL_STDCALL BmiDistMedian(somatrix::HostBool isMale, double ageMonths, double bmi);
double XLL_STDCALL BmiCategory(somatrix::HostBool isMale, double ageMonths, double bmi);
double XLL_STDCALL MidParentalHeight(somatrix::HostBool isMale, double fatherCm, double motherCm);
double XLL_STDCALL MidParentalHtZ(somatrix::HostBool isMale, double fatherCm, double motherCm);
}
