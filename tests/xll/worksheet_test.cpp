// worksheet_test.cpp - the entry points hand their arguments to the calculator unchanged, in order,
// and return its double bit for bit.
#include "worksheet.h"

#include "worksheet_functions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace somatrix::test {
namespace {

using ExportCall = double (*)(const WorksheetValue* args);

// Ties an entry point to the name under which its row is looked up in the function table. The
// lambdas capture nothing, so they convert to plain function pointers.
struct Export {
    const char* name;
    ExportCall call;
};

// Each of the seventeen called with its own signature, so a swapped or dropped argument shows up; the
// forwarders of later functions are written by the same generator.
const Export kExports[] = {
    {"PctFromZ", [](const WorksheetValue* a) { return PctFromZ(a[0].number); }},
    {"CmFromIn", [](const WorksheetValue* a) { return CmFromIn(a[0].number); }},
    {"KgFromLb", [](const WorksheetValue* a) { return KgFromLb(a[0].number); }},
    {"BmiCompute", [](const WorksheetValue* a) { return BmiCompute(a[0].number, a[1].number); }},
    {"BmiPercentile", [](const WorksheetValue* a) { return BmiPercentile(a[0].flag, a[1].number, a[2].number); }},
    {"HtPercentile", [](const WorksheetValue* a) { return HtPercentile(a[0].flag, a[1].number, a[2].number); }},
    {"LenPercentile", [](const WorksheetValue* a) { return LenPercentile(a[0].flag, a[1].number, a[2].number); }},
    {"WtPercentile", [](const WorksheetValue* a) { return WtPercentile(a[0].flag, a[1].number, a[2].number); }},
    {"OFCPercentile", [](const WorksheetValue* a) { return OFCPercentile(a[0].flag, a[1].number, a[2].number); }},
    {"BmiZ", [](const WorksheetValue* a) { return BmiZ(a[0].flag, a[1].number, a[2].number); }},
    {"HtZ", [](const WorksheetValue* a) { return HtZ(a[0].flag, a[1].number, a[2].number); }},
    {"HRZ", [](const WorksheetValue* a) { return HRZ(a[0].number, a[1].number); }},
    {"RRZ", [](const WorksheetValue* a) { return RRZ(a[0].number, a[1].number); }},
    {"BPZ", [](const WorksheetValue* a) { return BPZ(a[0].flag, a[1].number, a[2].number, a[3].flag, a[4].number); }},
    {"ZFromVLMS", [](const WorksheetValue* a) { return ZFromVLMS(a[0].number, a[1].number, a[2].number, a[3].number); }},
    {"VFromZLMS", [](const WorksheetValue* a) { return VFromZLMS(a[0].number, a[1].number, a[2].number, a[3].number); }},
    {"BPI", [](const WorksheetValue* a) { return BPI(a[0].flag, a[1].number, a[2].number, a[3].number); }},
};

// Comparing bits tells 0.0 from -0.0 and lets a NaN match an identical NaN, which == on doubles
// would do the other way round in both cases.
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// The name must be in the function table, as the caller gets a reference to the row found.
const WorksheetFunction& Function(const char* name) {
    const WorksheetFunction* function = FindWorksheetFunction(name, std::strlen(name));
    EXPECT_NE(function, nullptr) << name;
    return *function;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Ages, measurements and values from everyday ones to the rejected and the non-finite.
constexpr double kNumbers[] = {60.0, 16.2, 23.9, 24.0, 86.0, 36.0, 0.0, -1.0, 1.5, 120.0,
                               3.5, 100.0, 240.5, 1e308, -kInf, kInf, kNaN, 0.5, 12.0, -0.25};
// The low bytes are 1, 0, 255, 0, 1 and 255, so wide values such as 256 must count as false and
// 0x101 as true.
constexpr HostBool kFlags[] = {1, 0, 255, 256, 0x101, 0xFFFFFFFFu};

TEST(WorksheetEntryPoints, ReturnTheCalculatorsResultBitForBit) {
    const GrowthCalculator calculator;
    // Stops the test when the list above and the table's first functions differ in number, so a
    // forgotten entry cannot go unnoticed.
    ASSERT_EQ(std::size(kExports), static_cast<std::size_t>(kFirstFunctionCount));
    for (const Export& entry : kExports) {
        const WorksheetFunction& function = Function(entry.name);
        for (std::size_t c = 0; c < 200; ++c) {
            WorksheetValue args[kMaxWorksheetArguments];
            for (std::size_t i = 0; i < kMaxWorksheetArguments; ++i) {
                // Slot 0 runs through all 20 numbers in every 20 cases, because 7 and 20 share no
                // factor, and each further slot lies three places on. The flags repeat every 6
                // cases, so the same numbers meet other flags: cases 0 and 37 both start with
                // 60.0, 24.0, 0.0, but the first flag is 1 in case 0 and 0 in case 37.
                args[i].number = kNumbers[(c * 7 + i * 3 + c / 20) % std::size(kNumbers)];
                args[i].flag = kFlags[(c + i) % std::size(kFlags)];
            }
            // One side goes through the exported function, the other through the table row's
            // invoke on a local calculator. The case number in the message is enough to work out
            // the arguments again.
            ASSERT_EQ(Bits(entry.call(args)), Bits(function.invoke(calculator, args)))
                << entry.name << " case " << c;
        }
    }
}

// Three different sentinels, -10000, 0 and -1, must come through as plain numbers; the last line
// is an ordinary result for contrast.
TEST(WorksheetEntryPoints, ReturnSentinelsUnchanged) {
    EXPECT_EQ(HtZ(1, 23.9, 86.0), -10000.0);
    EXPECT_EQ(BmiCompute(5.0, 20.0), 0.0);
    EXPECT_EQ(BmiPercentile(1, 60.0, 1.9), -1.0);
    EXPECT_EQ(BmiPercentile(1, 60.0, 16.2), 72.8);
}

// Only the low byte of a boolean slot counts.
TEST(WorksheetEntryPoints, BooleanSlotIsReadByItsLowByte) {
    const double male = BmiPercentile(1, 60.0, 16.2);
    const double female = BmiPercentile(0, 60.0, 16.2);
    // If both sexes gave the same value, the comparisons below would prove nothing.
    ASSERT_NE(male, female);
    EXPECT_EQ(BmiPercentile(256, 60.0, 16.2), female);
    // 255 is not 1, but its low byte is not zero, and that is enough for true.
    EXPECT_EQ(BmiPercentile(255, 60.0, 16.2), male);
    EXPECT_EQ(BmiPercentile(0x101, 60.0, 16.2), male);
}

TEST(WorksheetEntryPoints, BpzTakesSexFirstAndSystolicFourth) {
    const GrowthCalculator calculator;
    double seen[2][2];
    for (HostBool isMale : {0u, 1u}) {
        for (HostBool isSystolic : {0u, 1u}) {
            // The flags are only 0 or 1 here, so they also serve as indices: sex first, systolic
            // second.
            seen[isMale][isSystolic] = BPZ(isMale, 120.0, 140.0, isSystolic, 100.0);
            EXPECT_EQ(Bits(seen[isMale][isSystolic]), Bits(calculator.BPZ(isMale, 120.0, 140.0, isSystolic, 100.0)));
        }
    }
    // Swapping the two flags would exchange exactly these two results, so they must differ for a
    // swap to show.
    EXPECT_NE(seen[1][0], seen[0][1]);
    EXPECT_NE(seen[1][1], seen[0][0]);
    // With the sex held fixed, the fourth argument alone must change the result.
    EXPECT_NE(seen[1][0], seen[1][1]);
    // 256 has the low byte 0 and 257 the low byte 1, so this is the call with flags 0 and 1.
    EXPECT_EQ(Bits(BPZ(256, 120.0, 140.0, 257, 100.0)), Bits(seen[0][1]));
}

}  // namespace
}  // namespace somatrix::test
