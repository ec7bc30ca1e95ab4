// who_tables.h - the WHO Child Growth Standards (2006) LMS tables: by day of age, and by 0.1 cm of length or height.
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

// Length/height-for-age: recumbent length to day 730, standing height from day 731 (L = 1 throughout).
extern const WhoLmsRow WhoLengthHeightForAgeTable[kWhoSexes][kWhoAgeTableRows];
extern const WhoLmsRow WhoWeightForAgeTable[kWhoSexes][kWhoAgeTableRows];
// Head circumference-for-age, L = 1 throughout.
extern const WhoLmsRow WhoHeadCircumferenceForAgeTable[kWhoSexes][kWhoAgeTableRows];
// BMI-for-age: from recumbent length to day 730, from standing height from day 731.
extern const WhoLmsRow WhoBmiForAgeTable[kWhoSexes][kWhoAgeTableRows];
extern const WhoLmsRow WhoWeightForLengthTable[kWhoSexes][kWhoWeightForLengthRows];
extern const WhoLmsRow WhoWeightForHeightTable[kWhoSexes][kWhoWeightForHeightRows];

}  // namespace somatrix
