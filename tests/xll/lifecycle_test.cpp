// lifecycle_test.cpp - opening (registration), the add-in manager's name and closing, against a fake host.
#include "lifecycle.h"

#include "fake_host.h"
#include "host_call.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace somatrix::test {
namespace {

struct ExpectedRow {
    std::string procedure;
    std::string typeText;
    std::string argumentText;
};

// The registrations the host must see, in order; the macro type, category, shortcut and help topic are
// the same for all rows. The seventeen as they have always been registered, then each later row of the
// function table with its argument names joined by commas.
const std::array<ExpectedRow, kFirstFunctionCount> kFirstRows{{
    {"CmFromIn", "B!B", "inches"},
    {"KgFromLb", "B!B", "pounds"},
    {"PctFromZ", "B!B", "z"},
    {"BmiCompute", "B!BB", "heightCm,weightKg"},
    {"BmiPercentile", "B!ABB", "isMale,ageMonths,bmi"},
    {"LenPercentile", "B!ABB", "isMale,ageMonths,lengthCm"},
    {"HtPercentile", "B!ABB", "isMale,ageMonths,heightCm"},
    {"WtPercentile", "B!ABB", "isMale,ageMonths,weightKg"},
    {"OFCPercentile", "B!ABB", "isMale,ageMonths,ofcCm"},
    {"BmiZ", "B!ABB", "isMale,ageMonths,bmi"},
    {"HtZ", "B!ABB", "isMale,ageMonths,heightCm"},
    {"BPZ", "B!ABBAB", "isMale,ageMonths,heightCm,isSystolic,bpMmHg"},
    {"HRZ", "B!BB", "ageMonths,heartRate"},
    {"RRZ", "B!BB", "ageMonths,respRate"},
    {"BPI", "B!ABBB", "isMale,ageMonths,heightCm,bpMmHg"},
    {"VFromZLMS", "B!BBBB", "Z,L,M,S"},
    {"ZFromVLMS", "B!BBBB", "value,L,M,S"},
}};

const std::vector<ExpectedRow> kExpectedRows = [] {
    std::vector<ExpectedRow> rows(kFirstRows.begin(), kFirstRows.end());
    for (std::size_t row = kFirstRows.size(); row < WorksheetFunctionTable.size(); ++row) {
        const WorksheetFunction& function = WorksheetFunctionTable[row];
        std::string names;
        for (int argument = 0; argument < function.argumentCount; ++argument) {
            if (argument > 0) names += ',';
            names += function.arguments[argument].name;
        }
        rows.push_back({function.name, function.typeText, names});
    }
    return rows;
}();

// The host's own limit on a text it shows in its dialogs.
constexpr std::size_t kHostTextLimit = 255;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHost();
        ResetPool();
    }
};

// The module name, the eight columns, the function help, one help text per argument and the empty one
// that keeps the host's dialog from cutting the last.
void ExpectRegistrationOf(const HostCallSeen& call, const ExpectedRow& row, const XLOPER* moduleName) {
    SCOPED_TRACE(row.procedure);
    const WorksheetFunction* function = FindWorksheetFunction(row.procedure.data(), row.procedure.size());
    ASSERT_NE(function, nullptr);
    EXPECT_NE(call.result, nullptr);
    EXPECT_NE(call.result, moduleName);
    ASSERT_EQ(call.count, 1 + 9 + function->argumentCount + 1);
    EXPECT_EQ(call.opers[0].address, moduleName);
    EXPECT_EQ(call.opers[0].text, kModuleName);
    std::vector<std::string> texts = {row.procedure, row.typeText, row.procedure, row.argumentText, "1",
                                      "Somatrix", "", "", function->help};
    for (int argument = 0; argument < function->argumentCount; ++argument) {
        texts.push_back(function->arguments[argument].help);
    }
    texts.push_back("");
    for (std::size_t text = 0; text < texts.size(); ++text) {
        EXPECT_EQ(call.opers[text + 1].xltype, xltypeStr) << "text " << text;
        EXPECT_EQ(call.opers[text + 1].text, texts[text]) << "text " << text;
    }
}

// The host hands the registration's result to the add-in, which must hand it back.
void ExpectResultFreed(const HostCallSeen& registration, const HostCallSeen& free) {
    ASSERT_EQ(free.xlfn, xlFree);
    EXPECT_EQ(free.result, nullptr);
    ASSERT_EQ(free.count, 1);
    EXPECT_EQ(free.opers[0].address, registration.result);
}

TEST_F(LifecycleTest, OpenAsksForTheNameRegistersEveryRowInOrderFreesEachResultAndTheName) {
    EXPECT_EQ(xlAutoOpen(), 1);
    const std::vector<HostCallSeen>& calls = Host().calls;
    ASSERT_EQ(calls.size(), 1u + 2 * kExpectedRows.size() + 1u);
    EXPECT_EQ(calls.front().xlfn, xlGetName);
    EXPECT_EQ(calls.front().count, 0);
    const XLOPER* moduleName = calls.front().result;
    ASSERT_NE(moduleName, nullptr);
    for (std::size_t row = 0; row < kExpectedRows.size(); ++row) {
        const HostCallSeen& registration = calls[1 + 2 * row];
        ASSERT_EQ(registration.xlfn, xlfRegister);
        ExpectRegistrationOf(registration, kExpectedRows[row], moduleName);
        ExpectResultFreed(registration, calls[2 + 2 * row]);
        EXPECT_EQ(calls[2 + 2 * row].opers[0].xltype, xltypeNum);
        EXPECT_EQ(calls[2 + 2 * row].opers[0].num, static_cast<double>(row + 1));
    }
    EXPECT_EQ(calls.back().xlfn, xlFree);
    EXPECT_EQ(calls.back().result, nullptr);
    ASSERT_EQ(calls.back().count, 1);
    EXPECT_EQ(calls.back().opers[0].address, moduleName);
    EXPECT_TRUE(Host().messages.empty());
    EXPECT_EQ(tempPool.fillOffset, 0);
}

// A text the pool cannot hold would reach the host as a null pointer; the host shows at most 255
// characters. The pool empties before each registration, so one row's temporaries must fit it.
TEST_F(LifecycleTest, EveryRegistrationTextFitsThePoolAndTheHostsLimit) {
    for (const RegistrationRow& row : RegistrationTable) {
        SCOPED_TRACE(row.texts[kProcedure]);
        std::int32_t carved = 0;
        for (int text = 0; text < row.textCount; ++text) {
            const std::size_t length = std::strlen(row.texts[text]);
            EXPECT_LE(length, static_cast<std::size_t>(kMaxPoolStringLength)) << row.texts[text];
            EXPECT_LE(length, kHostTextLimit) << row.texts[text];
            carved += static_cast<std::int32_t>(sizeof(XLOPER) + (length + 2 + 1) / 2 * 2);
        }
        EXPECT_LE(carved, kPoolBytes);
    }
}

TEST_F(LifecycleTest, EveryFunctionAndArgumentHasAHelpText) {
    for (const RegistrationRow& row : RegistrationTable) {
        SCOPED_TRACE(row.texts[kProcedure]);
        for (int text = kFunctionHelp; text < row.textCount - 1; ++text) EXPECT_GT(std::strlen(row.texts[text]), 0u);
        EXPECT_STREQ(row.texts[row.textCount - 1], "");
    }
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
    // The refused call wrote no result, so there is one fewer to hand back; the name is still freed.
    EXPECT_EQ(Host().CallsOf(xlFree).size(), kExpectedRows.size() - 1 + 1);
}

// The host runs the call and answers #VALUE!: the return code alone would hide the refusal.
TEST_F(LifecycleTest, RegistrationAnsweredWithAnErrorValueIsReportedWithItsCode) {
    int registration = 0;
    Host().registrationResult = [&](const HostCallSeen&) {
        XLOPER result{};
        result.xltype = registration++ == 4 ? xltypeErr : xltypeNum;
        if (result.xltype == xltypeErr) result.val.err = xlerrValue;
        return result;
    };
    EXPECT_EQ(xlAutoOpen(), 1);
    EXPECT_EQ(Host().messages, std::vector<std::string>{"xlfRegister for function 4, err = 15"});
    const std::vector<HostCallSeen>& calls = Host().calls;
    ASSERT_EQ(calls.size(), 1u + 2 * kExpectedRows.size() + 1u);
    ExpectResultFreed(calls[1 + 2 * 4], calls[2 + 2 * 4]);
    EXPECT_EQ(calls[2 + 2 * 4].opers[0].xltype, xltypeErr);
    EXPECT_EQ(calls[2 + 2 * 4].opers[0].err, xlerrValue);
}

// #NULL! has the code 0: the result's type, not its code, says the registration was refused.
TEST_F(LifecycleTest, ErrorValueWithCodeZeroIsStillARefusal) {
    Host().registrationResult = [](const HostCallSeen&) {
        XLOPER result{};
        result.xltype = xltypeErr;
        result.val.err = 0;
        return result;
    };
    EXPECT_EQ(xlAutoOpen(), 1);
    ASSERT_EQ(Host().messages.size(), kExpectedRows.size());
    EXPECT_EQ(Host().messages.front(), "xlfRegister for function 0, err = 0");
}

TEST_F(LifecycleTest, EveryRefusalIsReportedWithItsRowAndCode) {
    int registration = 0;
    Host().returnCode = [&](const HostCallSeen& call) { return call.xlfn == xlfRegister ? 100 + registration++ : 0; };
    EXPECT_EQ(xlAutoOpen(), 1);
    ASSERT_EQ(Host().messages.size(), kExpectedRows.size());
    EXPECT_EQ(Host().messages.front(), "xlfRegister for function 0, err = 100");
    const std::size_t last = kExpectedRows.size() - 1;
    EXPECT_EQ(Host().messages.back(),
              "xlfRegister for function " + std::to_string(last) + ", err = " + std::to_string(100 + last));
    EXPECT_EQ(Host().CallsOf(xlFree).size(), 1u);
}

TEST_F(LifecycleTest, OpeningTwiceRegistersTwice) {
    EXPECT_EQ(xlAutoOpen(), 1);
    EXPECT_EQ(xlAutoOpen(), 1);
    const std::vector<HostCallSeen> registrations = Host().CallsOf(xlfRegister);
    ASSERT_EQ(registrations.size(), 2 * kExpectedRows.size());
    EXPECT_EQ(registrations[kExpectedRows.size()].opers[1].text, kExpectedRows[0].procedure);
    EXPECT_EQ(Host().CallsOf(xlFree).size(), 2 * (kExpectedRows.size() + 1));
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
