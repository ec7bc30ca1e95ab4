// worksheet_functions.cpp - the table of worksheet functions and their calls into the calculator.
#include "worksheet_functions.h"

#include <array>
#include <cstdint>

namespace somatrix {
namespace {

constexpr const char* kNeverRejected = "nothing rejected; infinities and NaN pass through";

constexpr WorksheetArgument kIsMale{"isMale", "TRUE = male"};
constexpr WorksheetArgument kAgeMonths{"ageMonths", "months"};

}  // namespace

constexpr WorksheetFunction WorksheetFunctionTable[kWorksheetFunctionCount] = {
    {"CmFromIn", "B!B", 2, 1, {{"inches", "in"}}, "centimetres", kNeverRejected,
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept { return c.CmFromIn(a[0].number); }},
    {"KgFromLb", "B!B", 3, 1, {{"pounds", "lb"}}, "kilograms, 2.2 lb to the kg", kNeverRejected,
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept { return c.KgFromLb(a[0].number); }},
    {"PctFromZ", "B!B", 1, 1, {{"z", "Z-score"}}, "percentile 0 to 100, one decimal",
     "nothing rejected; +inf gives 100, -inf 0, NaN NaN",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept { return c.PctFromZ(a[0].number); }},
    {"BmiCompute", "B!BB", 4, 2, {{"heightCm", "cm"}, {"weightKg", "kg"}}, "BMI in kg/m2",
     "0 when heightCm <= 5 or weightKg <= 0",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BmiCompute(a[0].number, a[1].number);
     }},
    {"BmiPercentile", "B!ABB", 5, 3, {kIsMale, kAgeMonths, {"bmi", "kg/m2"}},
     "BMI-for-age percentile 0 to 100", "-1 (InvalidPct) when bmi < 2 or > 200 or ageMonths < 24",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BmiPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"LenPercentile", "B!ABB", 7, 3, {kIsMale, kAgeMonths, {"lengthCm", "cm"}},
     "length-for-age percentile 0 to 100",
     "-1 (InvalidPct) when ageMonths < 0 or > 36, or lengthCm < 0",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.LenPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"HtPercentile", "B!ABB", 6, 3, {kIsMale, kAgeMonths, {"heightCm", "cm"}},
     "stature-for-age percentile 0 to 100", "-1 (InvalidPct) when ageMonths < 24 or heightCm < 0",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.HtPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"WtPercentile", "B!ABB", 8, 3, {kIsMale, kAgeMonths, {"weightKg", "kg"}},
     "weight-for-age percentile 0 to 100 (infant chart to 36 months)",
     "-1 (InvalidPct) when ageMonths < 0 or weightKg < 0",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.WtPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"OFCPercentile", "B!ABB", 9, 3, {kIsMale, kAgeMonths, {"ofcCm", "cm"}},
     "head-circumference-for-age percentile 0 to 100",
     "-1 (InvalidPct) when ageMonths < 0 or > 36, or ofcCm < 0",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.OFCPercentile(a[0].flag, a[1].number, a[2].number);
     }},
    {"BmiZ", "B!ABB", 10, 3, {kIsMale, kAgeMonths, {"bmi", "kg/m2"}}, "BMI-for-age Z-score",
     "-10000 (InvalidZ) when bmi < 2 or > 200 or ageMonths < 24",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BmiZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"HtZ", "B!ABB", 11, 3, {kIsMale, kAgeMonths, {"heightCm", "cm"}}, "stature-for-age Z-score",
     "-10000 (InvalidZ) when ageMonths < 24 or heightCm < 0",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.HtZ(a[0].flag, a[1].number, a[2].number);
     }},
    {"BPZ", "B!ABBAB", 14, 5,
     {kIsMale, kAgeMonths, {"heightCm", "cm"}, {"isSystolic", "TRUE = systolic"}, {"bpMmHg", "mmHg"}},
     "blood-pressure Z-score", "-10000 (InvalidZ) when ageMonths < 0 or heightCm <= 0",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BPZ(a[0].flag, a[1].number, a[2].number, a[3].flag, a[4].number);
     }},
    {"HRZ", "B!BB", 12, 2, {kAgeMonths, {"heartRate", "beats/min"}}, "heart-rate Z-score",
     "-10000 (InvalidZ) when heartRate <= 0 or ageMonths < 48",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.HRZ(a[0].number, a[1].number);
     }},
    {"RRZ", "B!BB", 13, 2, {kAgeMonths, {"respRate", "breaths/min"}}, "respiratory-rate Z-score",
     "-10000 (InvalidZ) when respRate <= 0 or ageMonths < 0",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.RRZ(a[0].number, a[1].number);
     }},
    {"BPI", "B!ABBB", 17, 4, {kIsMale, kAgeMonths, {"heightCm", "cm"}, {"bpMmHg", "mmHg, systolic"}},
     "systolic pressure over its 95th percentile",
     "-10000 (InvalidZ) when ageMonths < 0, bpMmHg <= 0 or heightCm <= 0",
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.BPI(a[0].flag, a[1].number, a[2].number, a[3].number);
     }},
    {"VFromZLMS", "B!BBBB", 16, 4, {{"Z", "Z-score"}, {"L", "power"}, {"M", "median"}, {"S", "CV"}},
     "the measurement at Z, in the unit of M", kNeverRejected,
     [](const GrowthCalculator& c, const WorksheetValue* a) noexcept {
         return c.VFromZLMS(a[0].number, a[1].number, a[2].number, a[3].number);
     }},
    {"ZFromVLMS", "B!BBBB", 15, 4, {{"value", "unit of M"}, {"L", "power"}, {"M", "median"}, {"S", "CV"}},
     "Z-score of value", kNeverRejected,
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
