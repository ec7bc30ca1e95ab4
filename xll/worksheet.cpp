// worksheet.cpp - the seventeen worksheet entry points and the one calculator they forward to.
#include "worksheet.h"

using somatrix::GrowthCalculator;
using somatrix::HostBool;

namespace {

// Written once at attach, before the host can call any export; never freed, it goes with the module.
const GrowthCalculator* calculator = nullptr;

}  // namespace

void somatrix::CreateCalculator() { calculator = new GrowthCalculator; }

extern "C" {

double XLL_STDCALL PctFromZ(double z) { return calculator->PctFromZ(z); }

double XLL_STDCALL CmFromIn(double inches) { return calculator->CmFromIn(inches); }

double XLL_STDCALL KgFromLb(double pounds) { return calculator->KgFromLb(pounds); }

double XLL_STDCALL BmiCompute(double heightCm, double weightKg) {
    return calculator->BmiCompute(heightCm, weightKg);
}

double XLL_STDCALL BmiPercentile(HostBool isMale, double ageMonths, double bmi) {
    return calculator->BmiPercentile(isMale, ageMonths, bmi);
}

double XLL_STDCALL HtPercentile(HostBool isMale, double ageMonths, double heightCm) {
    return calculator->HtPercentile(isMale, ageMonths, heightCm);
}

double XLL_STDCALL LenPercentile(HostBool isMale, double ageMonths, double lengthCm) {
    return calculator->LenPercentile(isMale, ageMonths, lengthCm);
}

double XLL_STDCALL WtPercentile(HostBool isMale, double ageMonths, double weightKg) {
    return calculator->WtPercentile(isMale, ageMonths, weightKg);
}

double XLL_STDCALL OFCPercentile(HostBool isMale, double ageMonths, double ofcCm) {
    return calculator->OFCPercentile(isMale, ageMonths, ofcCm);
}

double XLL_STDCALL BmiZ(HostBool isMale, double ageMonths, double bmi) {
    return calculator->BmiZ(isMale, ageMonths, bmi);
}

double XLL_STDCALL HtZ(HostBool isMale, double ageMonths, double heightCm) {
    return calculator->HtZ(isMale, ageMonths, heightCm);
}

double XLL_STDCALL HRZ(double ageMonths, double heartRate) { return calculator->HRZ(ageMonths, heartRate); }

double XLL_STDCALL RRZ(double ageMonths, double respRate) { return calculator->RRZ(ageMonths, respRate); }

double XLL_STDCALL BPZ(HostBool isMale, double ageMonths, double heightCm, HostBool isSystolic, double bpMmHg) {
    return calculator->BPZ(isMale, ageMonths, heightCm, isSystolic, bpMmHg);
}

double XLL_STDCALL ZFromVLMS(double value, double L, double M, double S) {
    return calculator->ZFromVLMS(value, L, M, S);
}

double XLL_STDCALL VFromZLMS(double Z, double L, double M, double S) {
    return calculator->VFromZLMS(Z, L, M, S);
}

double XLL_STDCALL BPI(HostBool isMale, double ageMonths, double heightCm, double bpMmHg) {
    return calculator->BPI(isMale, ageMonths, heightCm, bpMmHg);
}

}  // extern "C"
