// host_call_test.cpp - the pool's carving and HostCall's forwarding, coercion rules and reset.
#include "host_call.h"

#include "fake_host.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

namespace somatrix::test {
namespace {

// Checks how argument records are carved from one fixed pool and how HostCall hands them to the
// host. PoolString and PoolInteger move tempPool.fillOffset forward; HostCall passes the record
// pointers on, returns a code and empties the pool. The fake host copies each record during the
// call, so the tests compare contents from those copies and use pool pointers afterwards only as
// addresses. Pool and host are globals, which the fixture clears before each test.
constexpr std::int32_t kRecord = sizeof(XLOPER);

class HostCallTest : public ::testing::Test {
protected:
    // The expected offsets count from zero, and Host().calls[0] must be this test's own call, so
    // nothing may remain from the test before.
    void SetUp() override {
        ResetHost();
        ResetPool();
    }
};

std::ptrdiff_t OffsetInPool(const void* address) {
    return static_cast<const unsigned char*>(address) - tempPool.bytes;
}

TEST_F(HostCallTest, EmptyTextCarvesRecordLengthByteAndZero) {
    XLOPER* record = PoolString("");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->xltype, xltypeStr);
    EXPECT_EQ(record->val.str[0], 0);
    EXPECT_EQ(record->val.str[1], 0);
    EXPECT_EQ(tempPool.fillOffset, kRecord + 2);
}

// Length byte, one character and closing zero make 3 bytes, rounded up to 4.
TEST_F(HostCallTest, OneCharacterTextLeavesTheOffsetEven) {
    XLOPER* record = PoolString("1");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(OffsetInPool(record), 0);
    EXPECT_EQ(OffsetInPool(record->val.str), kRecord);
    EXPECT_EQ(record->val.str[0], 1);
    EXPECT_EQ(record->val.str[1], '1');
    EXPECT_EQ(record->val.str[2], 0);
    EXPECT_EQ(tempPool.fillOffset, kRecord + 4);
}

// 253 characters take 1 + 253 + 1 = 255 bytes, rounded up to 256.
TEST_F(HostCallTest, TextOf253CharactersIsTheLongestAccepted) {
    const std::string longest(kMaxPoolStringLength, 'x');
    XLOPER* record = PoolString(longest.c_str());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->val.str[0], 253);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record->val.str) + 1), longest);
    EXPECT_EQ(tempPool.fillOffset, kRecord + 256);
}

// A refused text does not give its record back: the caller gets null, yet the offset stays at
// kRecord.
TEST_F(HostCallTest, TextOf254CharactersFailsAndLeavesItsRecordCarved) {
    const std::string tooLong(254, 'x');
    EXPECT_EQ(PoolString(tooLong.c_str()), nullptr);
    EXPECT_EQ(tempPool.fillOffset, kRecord);
}

TEST_F(HostCallTest, PoolHoldsExactlyItsSizeInIntegerRecords) {
    for (std::int32_t i = 0; i < kPoolBytes / kRecord; ++i) ASSERT_NE(PoolInteger(1), nullptr) << i;
    EXPECT_EQ(tempPool.fillOffset, kPoolBytes / kRecord * kRecord);
    // The division above drops a remainder smaller than one record, so this carve must fail and
    // leave the offset where it was.
    EXPECT_EQ(PoolInteger(1), nullptr);
    EXPECT_EQ(tempPool.fillOffset, kPoolBytes / kRecord * kRecord);
}

TEST_F(HostCallTest, StringThatDoesNotFitBehindItsRecordFailsWithTheRecordCarved) {
    // Leaves room for exactly one record; the two bytes of the empty text then no longer fit.
    tempPool.fillOffset = kPoolBytes - kRecord;
    EXPECT_EQ(PoolString(""), nullptr);
    EXPECT_EQ(tempPool.fillOffset, kPoolBytes);
}

TEST_F(HostCallTest, IntegerRecordHoldsValueAndType) {
    XLOPER* record = PoolInteger(2048);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->xltype, xltypeInt);
    EXPECT_EQ(record->val.w, 2048);
    EXPECT_EQ(tempPool.fillOffset, kRecord);
}

// A record behind an odd-length string would sit on an even but misaligned offset.
TEST_F(HostCallTest, RecordAfterOddLengthStringIsAligned) {
    ASSERT_NE(PoolString("1"), nullptr);
    XLOPER* record = PoolInteger(7);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(record) % alignof(XLOPER), 0u);
    // A lower bound, because the padding depends on the alignment of XLOPER: the string ends at
    // kRecord + 4 and the record starts at the next aligned offset from there.
    EXPECT_GE(OffsetInPool(record), kRecord + 4);
    EXPECT_EQ(tempPool.fillOffset % 2, 0);
}

TEST_F(HostCallTest, PassesPointersInOrderAndReturnsTheHostsCode) {
    Host().returnCode = [](const HostCallSeen&) { return 32; };
    XLOPER result{};
    XLOPER* first = PoolString("first");
    XLOPER* second = PoolInteger(2);
    EXPECT_EQ(HostCall(xlfRegister, &result, 2, first, second), 32);
    ASSERT_EQ(Host().calls.size(), 1u);
    const HostCallSeen& call = Host().calls[0];
    EXPECT_EQ(call.xlfn, xlfRegister);
    EXPECT_EQ(call.result, &result);
    EXPECT_EQ(call.count, 2);
    // HostCall takes its own arguments variadically but reaches the host through Excel4v, with an
    // array of pointers.
    EXPECT_FALSE(call.variadic);
    EXPECT_EQ(call.opers[0].address, first);
    EXPECT_EQ(call.opers[0].text, "first");
    EXPECT_EQ(call.opers[1].address, second);
    EXPECT_EQ(call.opers[1].w, 2);
}

// hostCode is what the fake host answers if it is asked; it plays no part where HostCall refuses
// by itself. count is what HostCall is told, not the number of pointers passed, which is three in
// every case.
struct ResetCase {
    const char* name;
    int xlfn;
    int count;
    int hostCode;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ResetCase; without it a failure would show the parameter as raw bytes.
void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.name; }

class PoolResetTest : public HostCallTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(PoolResetTest, PoolIsEmptyAfterEveryHostCall) {
    const ResetCase& c = GetParam();
    Host().returnCode = [&](const HostCallSeen&) { return c.hostCode; };
    XLOPER result{};
    XLOPER* value = PoolInteger(1);
    XLOPER* type = PoolInteger(static_cast<std::int16_t>(xltypeInt));
    // Without this check the final zero could simply be the one SetUp left behind.
    ASSERT_GT(tempPool.fillOffset, 0);
    // For kMaxHostArguments + 1 there are still only three pointers in the list, so that case
    // depends on the count being refused before the list is read.
    HostCall(c.xlfn, &result, c.count, value, type, value);
    EXPECT_EQ(tempPool.fillOffset, 0);
}

// The last argument turns each name into the end of the test's name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Calls, PoolResetTest,
    ::testing::Values(ResetCase{"Accepted", xlfRegister, 2, xlretSuccess},
                      ResetCase{"Refused", xlfRegister, 2, xlretFailed},
                      ResetCase{"Coercion", xlCoerce, 2, xlretSuccess},
                      ResetCase{"FailedCoercion", xlCoerce, 2, xlretFailed},
                      ResetCase{"CoercionRefusedUnasked", xlCoerce, 3, xlretSuccess},
                      ResetCase{"CountBeyondTheHostsLimit", xlfRegister, kMaxHostArguments + 1, xlretSuccess}),
    [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

TEST_F(HostCallTest, CoercionOfThreeRecordsGives4WithoutAskingTheHost) {
    XLOPER result{};
    XLOPER* value = PoolInteger(1);
    XLOPER* type = PoolInteger(static_cast<std::int16_t>(xltypeInt));
    EXPECT_EQ(HostCall(xlCoerce, &result, 3, value, type, value), xlretInvCount);
    EXPECT_TRUE(Host().calls.empty());
}

// The count of 2 is right here; it is the type record that is refused, since it must be an
// xltypeInt record, and the code is the same as for a wrong count.
TEST_F(HostCallTest, CoercionToATypeNamedByAStringGives4WithoutAskingTheHost) {
    XLOPER result{};
    XLOPER* value = PoolInteger(1);
    XLOPER* type = PoolString("2048");
    EXPECT_EQ(HostCall(xlCoerce, &result, 2, value, type), xlretInvCount);
    EXPECT_TRUE(Host().calls.empty());
}

TEST_F(HostCallTest, CoercionToANamedTypePassesBothRecords) {
    XLOPER result{};
    XLOPER value{};
    value.xltype = xltypeNum;
    value.val.num = 1.0;
    XLOPER* type = PoolInteger(static_cast<std::int16_t>(xltypeInt));
    EXPECT_EQ(HostCall(xlCoerce, &result, 2, &value, type), xlretSuccess);
    ASSERT_EQ(Host().calls.size(), 1u);
    const HostCallSeen& call = Host().calls[0];
    EXPECT_EQ(call.xlfn, xlCoerce);
    EXPECT_EQ(call.result, &result);
    EXPECT_EQ(call.count, 2);
    EXPECT_EQ(call.opers[0].address, &value);
    EXPECT_EQ(call.opers[1].address, type);
    EXPECT_EQ(call.opers[1].w, static_cast<std::int16_t>(xltypeInt));
    // The result lies on the test's stack, not in the pool, so it can still be read after the call
    // has emptied the pool.
    EXPECT_EQ(result.xltype, xltypeInt);
    EXPECT_EQ(result.val.w, 1);
}

TEST_F(HostCallTest, CoercionOfOneRecordAsksForAnyTypeWithAMissingRecord) {
    XLOPER result{};
    XLOPER* value = PoolInteger(5);
    EXPECT_EQ(HostCall(xlCoerce, &result, 1, value), xlretSuccess);
    ASSERT_EQ(Host().calls.size(), 1u);
    const HostCallSeen& call = Host().calls[0];
    // HostCall was given one record but the host sees two: the second, of type xltypeMissing, is
    // added by HostCall.
    EXPECT_EQ(call.count, 2);
    EXPECT_EQ(call.opers[0].address, value);
    EXPECT_EQ(call.opers[1].xltype, xltypeMissing);
}

}  // namespace
}  // namespace somatrix::test
