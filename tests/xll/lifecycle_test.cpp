// lifecycle_test.cpp - opening (registration), the add-in manager's name and closing, against a fake host.
#include "lifecycle.h"

#include "fake_host.h"
#include "host_call.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace somatrix::test {
namespace {

struct ExpectedRow {
    const char* procedure;
    const char* typeText;
};

// The registrations the host must see, in order; every other column is the same for all rows.
constexpr std::array<ExpectedRow, 17> kExpectedRows{{
    {"CmFromIn", "B!B"},       {"KgFromLb", "B!B"},      {"PctFromZ", "B!B"},
    {"BmiCompute", "B!BB"},    {"BmiPercentile", "B!ABB"}, {"LenPercentile", "B!ABB"},
    {"HtPercentile", "B!ABB"}, {"WtPercentile", "B!ABB"}, {"OFCPercentile", "B!ABB"},
    {"BmiZ", "B!ABB"},         {"HtZ", "B!ABB"},          {"BPZ", "B!ABBAB"},
    {"HRZ", "B!BB"},           {"RRZ", "B!BB"},           {"BPI", "B!ABBB"},
    {"VFromZLMS", "B!BBBB"},   {"ZFromVLMS", "B!BBBB"},
}};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHost();
        ResetPool();
    }
};

void ExpectRegistrationOf(const HostCallSeen& call, const ExpectedRow& row, const XLOPER* moduleName) {
    SCOPED_TRACE(row.procedure);
    EXPECT_EQ(call.result, nullptr);
    ASSERT_EQ(call.count, 9);
    EXPECT_EQ(call.opers[0].address, moduleName);
    EXPECT_EQ(call.opers[0].text, kModuleName);
    const std::vector<std::string> columns = {row.procedure, row.typeText, row.procedure, "", "1", "Somatrix", "", ""};
    for (std::size_t column = 0; column < columns.size(); ++column) {
        EXPECT_EQ(call.opers[column + 1].xltype, xltypeStr) << "column " << column;
        EXPECT_EQ(call.opers[column + 1].text, columns[column]) << "column " << column;
    }
}

TEST_F(LifecycleTest, OpenAsksForTheNameRegistersEveryRowInOrderAndFreesTheName) {
    EXPECT_EQ(xlAutoOpen(), 1);
    const std::vector<HostCallSeen>& calls = Host().calls;
    ASSERT_EQ(calls.size(), 1u + kExpectedRows.size() + 1u);
    EXPECT_EQ(calls.front().xlfn, xlGetName);
    EXPECT_EQ(calls.front().count, 0);
    const XLOPER* moduleName = calls.front().result;
    ASSERT_NE(moduleName, nullptr);
    for (std::size_t row = 0; row < kExpectedRows.size(); ++row) {
        ASSERT_EQ(calls[row + 1].xlfn, xlfRegister);
        ExpectRegistrationOf(calls[row + 1], kExpectedRows[row], moduleName);
    }
    EXPECT_EQ(calls.back().xlfn, xlFree);
    EXPECT_EQ(calls.back().result, nullptr);
    ASSERT_EQ(calls.back().count, 1);
    EXPECT_EQ(calls.back().opers[0].address, moduleName);
    EXPECT_TRUE(Host().messages.empty());
    EXPECT_EQ(tempPool.fillOffset, 0);
}

TEST_F(LifecycleTest, RefusedRowIsReportedOnceAndTheRestAreStillRegistered) {
    int registration = 0;
    Host().returnCode = [&](const HostCallSeen& call) {
        return call.xlfn == xlfRegister && registration++ == 4 ? xlretFailed : xlretSuccess;
    };
    EXPECT_EQ(xlAutoOpen(), 1);
    EXPECT_EQ(Host().messages, std::vector<std::string>{"xlfRegister for function 4, err = 32"});
    const std::vector<HostCallSeen> registrations = Host().CallsOf(xlfRegister);
    ASSERT_EQ(registrations.size(), kExpectedRows.size());
    for (std::size_t row = 5; row < kExpectedRows.size(); ++row) {
        EXPECT_EQ(registrations[row].opers[1].text, kExpectedRows[row].procedure);
    }
    EXPECT_EQ(Host().CallsOf(xlFree).size(), 1u);
}

TEST_F(LifecycleTest, EveryRefusalIsReportedWithItsRowAndCode) {
    int registration = 0;
    Host().returnCode = [&](const HostCallSeen& call) { return call.xlfn == xlfRegister ? 100 + registration++ : 0; };
    EXPECT_EQ(xlAutoOpen(), 1);
    ASSERT_EQ(Host().messages.size(), kExpectedRows.size());
    EXPECT_EQ(Host().messages.front(), "xlfRegister for function 0, err = 100");
    EXPECT_EQ(Host().messages.back(), "xlfRegister for function 16, err = 116");
}

TEST_F(LifecycleTest, OpeningTwiceRegistersTwice) {
    EXPECT_EQ(xlAutoOpen(), 1);
    EXPECT_EQ(xlAutoOpen(), 1);
    const std::vector<HostCallSeen> registrations = Host().CallsOf(xlfRegister);
    ASSERT_EQ(registrations.size(), 2 * kExpectedRows.size());
    EXPECT_EQ(registrations[kExpectedRows.size()].opers[1].text, kExpectedRows[0].procedure);
    EXPECT_EQ(Host().CallsOf(xlFree).size(), 2u);
}

// The host handed nothing out: there is no name to register under and nothing to free.
TEST_F(LifecycleTest, OpenWithoutAModuleNameRegistersNothingAndFreesNothing) {
    Host().returnCode = [](const HostCallSeen& call) { return call.xlfn == xlGetName ? xlretFailed : xlretSuccess; };
    EXPECT_EQ(xlAutoOpen(), 1);
    ASSERT_EQ(Host().calls.size(), 1u);
    EXPECT_EQ(Host().calls[0].xlfn, xlGetName);
    EXPECT_TRUE(Host().messages.empty());
}

XLOPER NumberRecord(double value) {
    XLOPER record{};
    record.xltype = xltypeNum;
    record.val.num = value;
    return record;
}

TEST_F(LifecycleTest, AddInManagerActionOneIsAnsweredWithTheName) {
    XLOPER action = NumberRecord(1.0);
    const XLOPER* reply = xlAddInManagerInfo(&action);
    ASSERT_NE(reply, nullptr);
    ASSERT_EQ(reply->xltype, xltypeStr);
    EXPECT_EQ(reply->val.str[0], 8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply->val.str) + 1, 8), "Somatrix");

    ASSERT_EQ(Host().calls.size(), 1u);
    const HostCallSeen& coercion = Host().calls[0];
    EXPECT_EQ(coercion.xlfn, xlCoerce);
    ASSERT_EQ(coercion.count, 2);
    EXPECT_EQ(coercion.opers[0].address, &action);
    EXPECT_EQ(coercion.opers[1].xltype, xltypeInt);
    EXPECT_EQ(coercion.opers[1].w, static_cast<std::int16_t>(xltypeInt));
}

// The host reads the reply after the call returns: the name must still be there, in the pool.
TEST_F(LifecycleTest, AddInManagerNameStaysIntactUntilTheNextCarve) {
    XLOPER action = NumberRecord(1.0);
    const XLOPER* reply = xlAddInManagerInfo(&action);
    ASSERT_EQ(reply->xltype, xltypeStr);
    EXPECT_GT(tempPool.fillOffset, 0);
    EXPECT_EQ(reply->val.str, tempPool.bytes + sizeof(XLOPER));
}

TEST_F(LifecycleTest, AddInManagerOtherActionsGetValueErrorInTheSameRecord) {
    XLOPER one = NumberRecord(1.0);
    const XLOPER* named = xlAddInManagerInfo(&one);
    for (double code : {2.0, 0.0}) {
        XLOPER action = NumberRecord(code);
        const XLOPER* reply = xlAddInManagerInfo(&action);
        EXPECT_EQ(reply, named) << code;
        EXPECT_EQ(reply->xltype, xltypeErr) << code;
        EXPECT_EQ(reply->val.err, xlerrValue) << code;
    }
}

TEST_F(LifecycleTest, CloseEmptiesThePoolWithoutCallingTheHost) {
    ASSERT_NE(PoolString("left over"), nullptr);
    EXPECT_EQ(xlAutoClose(), 1);
    EXPECT_EQ(tempPool.fillOffset, 0);
    EXPECT_TRUE(Host().calls.empty());
}

}  // namespace
}  // namespace somatrix::test
