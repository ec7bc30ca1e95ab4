// worksheet.h - the seventeen worksheet functions as the host calls them.
#pragma once

#include "growth_calculator.h"
#include "xloper.h"

namespace somatrix {

// Creates the one calculator the entry points forward to; called once, when the module is attached.
void CreateCalculator();

}  // namespace somatrix

// Each forwards its arguments unchanged to the calculator operation of the same name and returns its
// double unchanged, sentinels included. A boolean arrives as one 32-bit slot and is passed whole.
extern "C" {
double XLL_STDCALL PctFromZ(double z);
double XLL_STDCALL CmFromIn(double inches);
double XLL_STDCALL KgFromLb(double pounds);
double XLL_STDCALL BmiCompute(double heightCm, double weightKg);
double XLL_STDCALL BmiPercentile(somatrix::HostBool isMale, double ageMonths, double bmi);
double XLL_STDCALL HtPercentile(somatrix::HostBool isMale, double ageMonths, double heightCm);
double XLL_STDCALL LenPercentile(somatrix::HostBool isMale, double ageMonths, double lengthCm);
double XLL_STDCALL WtPercentile(somatrix::HostBool isMale, double ageMonths, double weightKg);
double XLL_STDCALL OFCPercentile(somatrix::HostBool isMale, double ageMonths, double ofcCm);
double XLL_STDCALL BmiZ(somatrix::HostBool isMale, double ageMonths, double bmi);
double XLL_STDCALL HtZ(somatrix::HostBool isMale, double ageMonths, double heightCm);
double XLL_STDCALL HRZ(double ageMonths, double heartRate);
double XLL_STDCALL RRZ(double ageMonths, double respRate);
double XLL_STDCALL BPZ(somatrix::HostBool isMale, double ageMonths, double heightCm,
                       somatrix::HostBool isSystolic, double bpMmHg);
double XLL_STDCALL ZFromVLMS(double value, double L, double M, double S);
double XLL_STDCALL VFromZLMS(double Z, double L, double M, double S);
double XLL_STDCALL BPI(somatrix::HostBool isMale, double ageMonths, double heightCm, double bpMmHg);
}
