// bp_coefficient_table.cpp - BpCoefficientTable: the NHBPEP blood-pressure regressions on age and height.
// Written by hand (four rows): the regression coefficients published with the NHBPEP Working Group's Fourth
// Report on high blood pressure in children and adolescents (Pediatrics 2004;114:555-576), figures as printed.
// Layout: 4 rows of 10, alpha (mmHg), beta1..beta4 of the age term (years - 10), gamma1..gamma4 of the
// height Z-score, sigma (mmHg); rows systolic male, systolic female, diastolic male, diastolic female.
#include "tables/reference_tables.h"

namespace somatrix {

const double BpCoefficientTable[kBpCoefficientTableRows][kBpCoefficientTableColumns] = {
    {102.19768, 1.82416, 0.12776, 0.00249, -0.00135, 2.73157, -0.19618, -0.04659, 0.00947, 10.7128},
    {102.01027, 1.94397, 0.00598, -0.00789, -0.00059, 2.03526, 0.02534, -0.01884, 0.00121, 10.4855},
    {61.01217, 0.68314, -0.09835, 0.01711, 0.00045, 1.46993, -0.07849, -0.03144, 0.00967, 11.6032},
    {60.5051, 1.01301, 0.01157, 0.00424, -0.00137, 1.16641, 0.12795, -0.03869, -0.00079, 10.9573},
};

}  // namespace somatrix
