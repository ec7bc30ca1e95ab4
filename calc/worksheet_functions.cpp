// worksheet_functions.cpp - the table of worksheet functions and their calls into the calculator.
#include "worksheet_functions.h"

#include <array>
#include <cstdint>

namespace somatrix {
namespace {

constexpr const char* kNeverRejected = "nothing rejected; infinities and NaN pass through";

constexpr WorksheetArgument kIsMale{"isMale", "TRUE = male",
                                    "TRUE for a boy, FALSE for a girl; a nonzero number counts as TRUE, 0 or a blank cell as FALSE (for a sex coded 1 = boy, 2 = girl write B2=1)"};
constexpr WorksheetArgument kAgeMonths{"ageMonths", "months", "Age in months, fractions allowed"};
constexpr WorksheetArgument kChildAge{"ageMonths", "months",
                                      "Age in months, 24 or more; ages past 240 are scored at 240"};
constexpr WorksheetArgument kInfantAge{"ageMonths", "months", "Age in months, 0 to 36"};
constexpr WorksheetArgument kWeightForAgeAge{
    "ageMonths", "months", "Age in months, 0 or more: the infant chart to 36, the 2 to 20 years chart above"};
constexpr WorksheetArgument kBmi{"bmi", "kg/m2", "Body-mass index in kg/m2, 2 to 200"};
constexpr WorksheetArgument kHeightCm{"heightCm", "cm", "Standing height (stature) in cm"};
constexpr WorksheetArgument kBpHeightCm{"heightCm", "cm", "Standing height in cm, above 0"};
constexpr WorksheetArgument kBpAge{"ageMonths", "months", "Age in months, 0 or more (the regression covers 1 to 17 years)"};
constexpr WorksheetArgument kL{"L", "power", "The Box-Cox power L of the reference"};
constexpr WorksheetArgument kM{"M", "median", "The median M of the reference"};
constexpr WorksheetArgument kS{"S", "CV", "The coefficient of variation S of the reference"};

}  // namespace

constexpr WorksheetFunction WorksheetFunctionTable[kWorksheetFunctionCount] = {
    {"CmFromIn", "B!B", 2, 1, {{"inches", "in", "Length in inches, any number"}}, "centimetres", kNeverRejected,
     ResultKind::Measurement, kNoSentinel, "Converts inches to centimetres (2.54 cm to the inch)",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept { return c.CmFromIn(a[0].number); }},
    {"KgFromLb", "B!B", 3, 1, {{"pounds", "lb", "Weight in pounds, any number"}}, "kilograms, 2.2 lb to the kg",
     kNeverRejected, ResultKind::Measurement, kNoSentinel, "Converts pounds to kilograms, 2.2 lb to the kg",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept { return c.KgFromLb(a[0].number); }},
    {"PctFromZ", "B!B", 1, 1, {{"z", "Z-score", "Z-score, any number (+inf gives 100, -inf 0)"}}, "percentile 0 to 100, one decimal",
     "nothing rejected; +inf gives 100, -inf 0, NaN NaN", ResultKind::Percentile, kNoSentinel,
     "Percentile (0 to 100, one decimal) of a Z-score, from the growth charts' normal-area table",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept { return c.PctFromZ(a[0].number); }},
    {"BmiCompute", "B!BB", 4, 2,
     {{"heightCm", "cm", "Height in cm, above 5"}, {"weightKg", "kg", "Weight in kg, above 0"}}, "BMI in kg/m2",
     "0 when heightCm <= 5 or weightKg <= 0", ResultKind::Measurement, 0.0,
     "Body-mass index in kg/m2 from height and weight; 0 for a height of 5 cm or less or a weight of 0 or less",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BmiCompute(a[0].number, a[1].number);
     }},
    {"BmiPercentile", "B!ABB", 5, 3, {kIsMale, kChildAge, kBmi},
     "BMI-for-age percentile 0 to 100", "-1 (InvalidPct) when bmi < 2 or > 200 or ageMonths < 24",
     ResultKind::Percentile, InvalidPct,
     "BMI-for-age percentile (CDC 2000, 2 to 20 years), one decimal; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BmiPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"LenPercentile", "B!ABB", 7, 3,
     {kIsMale, kInfantAge, {"lengthCm", "cm", "Recumbent length in cm, 0 or more"}},
     "length-for-age percentile 0 to 100",
     "-1 (InvalidPct) when ageMonths < 0 or > 36, or lengthCm < 0", ResultKind::Percentile, InvalidPct,
     "Length-for-age percentile (CDC 2000, birth to 36 months), one decimal; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.LenPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"HtPercentile", "B!ABB", 6, 3, {kIsMale, kChildAge, {"heightCm", "cm", "Standing height (stature) in cm, 0 or more"}},
     "stature-for-age percentile 0 to 100", "-1 (InvalidPct) when ageMonths < 24 or heightCm < 0",
     ResultKind::Percentile, InvalidPct,
     "Stature-for-age percentile (CDC 2000, 2 to 20 years), one decimal; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.HtPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"WtPercentile", "B!ABB", 8, 3, {kIsMale, kWeightForAgeAge, {"weightKg", "kg", "Weight in kg, 0 or more"}},
     "weight-for-age percentile 0 to 100 (infant chart to 36 months)",
     "-1 (InvalidPct) when ageMonths < 0 or weightKg < 0", ResultKind::Percentile, InvalidPct,
     "Weight-for-age percentile (CDC 2000, birth to 20 years), one decimal; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WtPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"OFCPercentile", "B!ABB", 9, 3,
     {kIsMale, kInfantAge, {"ofcCm", "cm", "Head circumference in cm, 0 or more"}},
     "head-circumference-for-age percentile 0 to 100",
     "-1 (InvalidPct) when ageMonths < 0 or > 36, or ofcCm < 0", ResultKind::Percentile, InvalidPct,
     "Head-circumference-for-age percentile (CDC 2000, birth to 36 months), one decimal; -1 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.OFCPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"BmiZ", "B!ABB", 10, 3, {kIsMale, kChildAge, kBmi}, "BMI-for-age Z-score",
     "-10000 (InvalidZ) when bmi < 2 or > 200 or ageMonths < 24", ResultKind::ZScore, InvalidZ,
     "BMI-for-age Z-score (CDC 2000, 2 to 20 years); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BmiZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"HtZ", "B!ABB", 11, 3, {kIsMale, kChildAge, {"heightCm", "cm", "Standing height (stature) in cm, 0 or more"}},
     "stature-for-age Z-score", "-10000 (InvalidZ) when ageMonths < 24 or heightCm < 0", ResultKind::ZScore,
     InvalidZ, "Stature-for-age Z-score (CDC 2000, 2 to 20 years); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.HtZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"BPZ", "B!ABBAB", 14, 5,
     {kIsMale, kBpAge, kBpHeightCm, {"isSystolic", "TRUE = systolic", "TRUE for a systolic pressure, FALSE for a diastolic"},
      {"bpMmHg", "mmHg", "Blood pressure in mmHg, systolic or diastolic as isSystolic says"}},
     "blood-pressure Z-score", "-10000 (InvalidZ) when ageMonths < 0 or heightCm <= 0", ResultKind::ZScore,
     InvalidZ, "Blood-pressure Z-score for age, sex and height (NHBPEP Fourth Report, 2004); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BPZ(a[0].flag, a[1].number, a[2].number, a[3].flag, a[4].number);
     }},
    {"HRZ", "B!BB", 12, 2,
     {{"ageMonths", "months", "Age in months, 48 or more"}, {"heartRate", "beats/min", "Heart rate in beats a minute, above 0"}},
     "heart-rate Z-score", "-10000 (InvalidZ) when heartRate <= 0 or ageMonths < 48", ResultKind::ZScore,
     InvalidZ, "Heart-rate Z-score for age, from 4 years; -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.HRZ(a[0].number, a[1].number);
     }},
    {"RRZ", "B!BB", 13, 2,
     {{"ageMonths", "months", "Age in months, 0 or more"}, {"respRate", "breaths/min", "Respiratory rate in breaths a minute, above 0"}},
     "respiratory-rate Z-score", "-10000 (InvalidZ) when respRate <= 0 or ageMonths < 0", ResultKind::ZScore,
     InvalidZ, "Respiratory-rate Z-score for age; -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.RRZ(a[0].number, a[1].number);
     }},
    {"BPI", "B!ABBB", 17, 4,
     {kIsMale, kBpAge, kBpHeightCm, {"bpMmHg", "mmHg, systolic", "Systolic blood pressure in mmHg, above 0"}},
     "systolic pressure over its 95th percentile",
     "-10000 (InvalidZ) when ageMonths < 0, bpMmHg <= 0 or heightCm <= 0", ResultKind::Ratio, InvalidZ,
     "Systolic pressure over its 95th percentile for age, sex and height (NHBPEP Fourth Report); -10000 for rejected input",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BPI(a[0].flag, a[1].number, a[2].number, a[3].number);
     }},
    {"VFromZLMS", "B!BBBB", 16, 4, {{"Z", "Z-score", "The Z-score"}, kL, kM, kS},
     "the measurement at Z, in the unit of M", kNeverRejected, ResultKind::Measurement, kNoSentinel,
     "The measurement at a Z-score of an LMS reference, in the unit of M",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.VFromZLMS(a[0].number, a[1].number, a[2].number, a[3].number);
     }},
    {"ZFromVLMS", "B!BBBB", 15, 4, {{"value", "unit of M", "The measurement, in the unit of M"}, kL, kM, kS},
     "Z-score of value", kNeverRejected, ResultKind::ZScore, kNoSentinel,
     "The LMS Z-score of a measurement against an LMS reference",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.ZFromVLMS(a[0].number, a[1].number, a[2].number, a[3].number);
     }},
};

namespace {

// A name folded to lower case and packed into two words, so that a lookup compares each function's name
// in one step whatever its length: a sheet names its functions in a mixed order, and a scan of names
// letter by letter mispredicts on every one.
struct NameKey {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    friend constexpr bool operator==(const NameKey&, const NameKey&) = default;
};
constexpr std::size_t kMaxNameLength = 2 * sizeof(std::uint64_t);

constexpr char LowerCase(char ch) noexcept { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

// False for a name too long to be any function's. Names hold no '\0', so keys of different lengths differ.
constexpr bool MakeNameKey(const char* name, std::size_t length, NameKey& key) noexcept {
    if (length > kMaxNameLength) return false;
    key = {};
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint64_t byte = static_cast<unsigned char>(LowerCase(name[i]));
        std::uint64_t& word = i < sizeof(std::uint64_t) ? key.low : key.high;
        word |= byte << (8 * (i % sizeof(std::uint64_t)));
    }
    return true;
}

constexpr std::size_t NameLength(const char* name) noexcept {
    std::size_t length = 0;
    while (name[length] != '\0') ++length;
    return length;
}

constexpr std::array<NameKey, kWorksheetFunctionCount> kNameKeys = [] {
    std::array<NameKey, kWorksheetFunctionCount> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const char* name = WorksheetFunctionTable[i].name;
        if (!MakeNameKey(name, NameLength(name), keys[i])) throw "a function name longer than a key holds";
    }
    return keys;
}();

}  // namespace

const WorksheetFunction* FindWorksheetFunction(const char* name, std::size_t length) noexcept {
    NameKey key;
    if (!MakeNameKey(name, length, key)) return nullptr;
    for (std::size_t i = 0; i < kNameKeys.size(); ++i) {
        if (kNameKeys[i] == key) return &WorksheetFunctionTable[i];
    }
    return nullptr;
}

}  // namespace somatrix
