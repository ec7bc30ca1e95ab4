// who_tables.h - the WHO Child Growth Standards (2006) LMS tables: by day of age, and by 0.1 cm of length or
// height; and the WHO Reference 2007 (5 to 19 years) by month of age.
#pragma once

#include <cstdint>

namespace somatrix {

// One row of a WHO table. The WHO publishes L and M to four decimals and S to five; each figure is held as a
// whole number of those units, which divided by its column's scale gives the double nearest the published
// text (one correctly rounded division of two exact doubles). A third of the size of three doubles.
struct WhoLmsRow {
    std::int16_t l;  // ten-thousandths
    std::int16_t s;  // hundred-thousandths
    std::int32_t m;  // ten-thousandths of the measurement's unit: cm, kg or kg/m2
};
inline constexpr double kWhoLScale = 10000.0;
inline constexpr double kWhoSScale = 100000.0;
inline constexpr double kWhoMScale = 10000.0;

// Every table is indexed [sex][row], sex 0 for boys and 1 for girls.
inline constexpr int kWhoSexes = 2;

// By age: one row a day, days 0 to 1856 (a little over 61 months).
inline constexpr int kWhoAgeTableRows = 1857;

// By length or height: one row a tenth of a centimetre, from the first length to the last.
inline constexpr int kWhoWeightForLengthRows = 651;  // 45.0 to 110.0 cm
inline constexpr int kWhoWeightForHeightRows = 551;  // 65.0 to 120.0 cm
inline constexpr int kWhoWeightForLengthFirstTenthCm = 450;
inline constexpr int kWhoWeightForHeightFirstTenthCm = 650;

// Arm circumference and the skinfolds: one row a day, days 91 to 1856.
inline constexpr int kWhoSkinfoldFirstDay = 91;
inline constexpr int kWhoSkinfoldAgeTableRows = 1857 - kWhoSkinfoldFirstDay;

// The 2007 reference: one row a whole month from 60; the last row repeats the one before it (229 = 228,
// 121 = 120), so that an age in the last month interpolates to the end value.
inline constexpr int kWho2007FirstMonth = 60;
inline constexpr int kWho2007HeightTableRows = 170;  // months 60 to 229, height and BMI
inline constexpr int kWho2007WeightTableRows = 62;   // months 60 to 121

// Length/height-for-age: recumbent length to day 730, standing height from day 731 (L = 1 throughout).
extern const WhoLmsRow WhoLengthHeightForAgeTable[kWhoSexes][kWhoAgeTableRows];
extern const WhoLmsRow WhoWeightForAgeTable[kWhoSexes][kWhoAgeTableRows];
// Head circumference-for-age, L = 1 throughout.
extern const WhoLmsRow WhoHeadCircumferenceForAgeTable[kWhoSexes][kWhoAgeTableRows];
// BMI-for-age: from recumbent length to day 730, from standing height from day 731.
extern const WhoLmsRow WhoBmiForAgeTable[kWhoSexes][kWhoAgeTableRows];
extern const WhoLmsRow WhoWeightForLengthTable[kWhoSexes][kWhoWeightForLengthRows];
extern const WhoLmsRow WhoWeightForHeightTable[kWhoSexes][kWhoWeightForHeightRows];
// Arm circumference (cm), triceps and subscapular skinfold (mm) for age.
extern const WhoLmsRow WhoArmCircumferenceForAgeTable[kWhoSexes][kWhoSkinfoldAgeTableRows];
extern const WhoLmsRow WhoTricepsSkinfoldForAgeTable[kWhoSexes][kWhoSkinfoldAgeTableRows];
extern const WhoLmsRow WhoSubscapularSkinfoldForAgeTable[kWhoSexes][kWhoSkinfoldAgeTableRows];
// The 2007 reference: height (L = 1 throughout), weight and BMI for age.
extern const WhoLmsRow Who2007HeightForAgeTable[kWhoSexes][kWho2007HeightTableRows];
extern const WhoLmsRow Who2007WeightForAgeTable[kWhoSexes][kWho2007WeightTableRows];
extern const WhoLmsRow Who2007BmiForAgeTable[kWhoSexes][kWho2007HeightTableRows];

}  // namespace somatrix
