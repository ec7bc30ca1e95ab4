// parse_line_test.cpp - the formula grammar: accepted calls and their argument values, blank lines, faults.
#include "formula.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace somatrix {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One expected argument: a number for a 'B' argument, a slot for an 'A' argument.
struct Expected {
    // Chooses the field the test compares: flag when true, number when false. The other one is
    // filler.
    bool isFlag;
    double number;
    // Compared exactly with the parsed flag, so an input of 256 or -1 has to arrive as 1 and not
    // merely as something nonzero.
    HostBool flag;
};
// The flag of 0 is a filler that the test does not read, since isFlag is false.
Expected Num(double number) { return {false, number, 0}; }
Expected Flag(HostBool flag) { return {true, 0.0, flag}; }

// A line to parse and what ParseLine must make of it.
struct CallCase {
    std::string line;
    // The name as the function table spells it, so a line that begins with "bpz" or
    // "BMIPERCENTILE" still expects "BPZ" or "BmiPercentile" here.
    const char* function;
    // One entry for each argument, in the order of the call. The test requires the size to equal
    // the function's argumentCount.
    std::vector<Expected> args;
};

// Same double to the bit, so -0 differs from 0; any NaN matches a NaN of the same sign.
void ExpectSameNumber(double expected, double actual, const std::string& where) {
    // NaNs are handled apart because their payload bits may differ while both are NaN; the sign is
    // the one other thing compared, which keeps "nan" and "-nan" distinct.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << where;
        EXPECT_EQ(std::signbit(expected), std::signbit(actual)) << where;
    } else {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(expected), std::bit_cast<std::uint64_t>(actual))
            << where << ": expected " << expected << ", got " << actual;
    }
}

TEST(ParseLine, ReadsCallsInEveryAcceptedForm) {
    const CallCase cases[] = {
        {"BmiPercentile(TRUE, 60, 16.2)", "BmiPercentile", {Flag(1), Num(60), Num(16.2)}},
        {"=BmiPercentile(TRUE,60,16.2)", "BmiPercentile", {Flag(1), Num(60), Num(16.2)}},
        {"  =  bmipercentile ( true , 60 , 16.2 )  ", "BmiPercentile", {Flag(1), Num(60), Num(16.2)}},
        {"BMIPERCENTILE(False,60,16.2)\r", "BmiPercentile", {Flag(0), Num(60), Num(16.2)}},
        {"\tHtZ(\t1\t,24,86)\t", "HtZ", {Flag(1), Num(24), Num(86)}},
        {"\xEF\xBB\xBFPctFromZ(1)", "PctFromZ", {Num(1)}},
        // Number forms.
        {"PctFromZ(-0.5)", "PctFromZ", {Num(-0.5)}},
        {"PctFromZ(.5)", "PctFromZ", {Num(0.5)}},
        {"PctFromZ(-.5)", "PctFromZ", {Num(-0.5)}},
        {"PctFromZ(5.)", "PctFromZ", {Num(5)}},
        {"PctFromZ(+1)", "PctFromZ", {Num(1)}},
        {"PctFromZ(007)", "PctFromZ", {Num(7)}},
        {"PctFromZ(1e-3)", "PctFromZ", {Num(0.001)}},
        {"PctFromZ(1E+2)", "PctFromZ", {Num(100)}},
        {"PctFromZ(2.5e-1)", "PctFromZ", {Num(0.25)}},
        {"PctFromZ(-0)", "PctFromZ", {Num(-0.0)}},
        {"PctFromZ(0.1)", "PctFromZ", {Num(0.1)}},
        {"PctFromZ(55.00000000000001)", "PctFromZ", {Num(550 / 1000.0 * 100)}},
        {"PctFromZ(123456789012345678901234567890)", "PctFromZ", {Num(1.2345678901234568e29)}},
        {"PctFromZ(5e-324)", "PctFromZ", {Num(std::numeric_limits<double>::denorm_min())}},
        {"PctFromZ(1.7976931348623157e308)", "PctFromZ", {Num(std::numeric_limits<double>::max())}},
        {"PctFromZ(inf)", "PctFromZ", {Num(kInf)}},
        {"PctFromZ(+INF)", "PctFromZ", {Num(kInf)}},
        {"PctFromZ(-inf)", "PctFromZ", {Num(-kInf)}},
        {"PctFromZ(nan)", "PctFromZ", {Num(kNaN)}},
        {"PctFromZ(NaN)", "PctFromZ", {Num(kNaN)}},
        {"PctFromZ(-nan)", "PctFromZ", {Num(-kNaN)}},
        // TRUE and FALSE where a number is expected: 1 and 0, as the host coerces them.
        {"PctFromZ(TRUE)", "PctFromZ", {Num(1)}},
        {"PctFromZ(false)", "PctFromZ", {Num(0)}},
        // A number where a boolean is expected is converted as the host converts it: nonzero is 1.
        {"BmiPercentile(256, 60, 16.2)", "BmiPercentile", {Flag(1), Num(60), Num(16.2)}},
        {"BmiPercentile(255, 60, 16.2)", "BmiPercentile", {Flag(1), Num(60), Num(16.2)}},
        {"BmiPercentile(2, 60, 16.2)", "BmiPercentile", {Flag(1), Num(60), Num(16.2)}},
        {"BmiPercentile(0.5, 60, 16.2)", "BmiPercentile", {Flag(1), Num(60), Num(16.2)}},
        {"BmiPercentile(-1, 60, 16.2)", "BmiPercentile", {Flag(1), Num(60), Num(16.2)}},
        {"BmiPercentile(4294967296, 60, 16.2)", "BmiPercentile", {Flag(1), Num(60), Num(16.2)}},
        {"BmiPercentile(5e-324, 60, 16.2)", "BmiPercentile", {Flag(1), Num(60), Num(16.2)}},
        {"BmiPercentile(-inf, 60, 16.2)", "BmiPercentile", {Flag(1), Num(60), Num(16.2)}},
        {"BmiPercentile(1e2, 60, 16.2)", "BmiPercentile", {Flag(1), Num(60), Num(16.2)}},
        {"BmiPercentile(0, 60, 16.2)", "BmiPercentile", {Flag(0), Num(60), Num(16.2)}},
        {"BmiPercentile(-0, 60, 16.2)", "BmiPercentile", {Flag(0), Num(60), Num(16.2)}},
        {"BmiPercentile(0.0e5, 60, 16.2)", "BmiPercentile", {Flag(0), Num(60), Num(16.2)}},
        // The two booleans of BPZ sit first and fourth.
        {"BPZ(TRUE, 120, 138.6, FALSE, 61)", "BPZ", {Flag(1), Num(120), Num(138.6), Flag(0), Num(61)}},
        {"bpz(0,120,138.6,7,61)", "BPZ", {Flag(0), Num(120), Num(138.6), Flag(1), Num(61)}},
        {"ZFromVLMS(12, -0.01, 10, 0.1)", "ZFromVLMS", {Num(12), Num(-0.01), Num(10), Num(0.1)}},
    };
    for (const CallCase& c : cases) {
        ParsedLine parsed = ParseLine(c.line);
        // Assertions, not expectations, stand here and on the function pointer, because the lines
        // below dereference parsed.function and read parsed.args, which hold a call's values only
        // when the kind is Call.
        ASSERT_EQ(parsed.kind, LineKind::Call) << c.line << ": " << parsed.error;
        ASSERT_NE(parsed.function, nullptr) << c.line;
        EXPECT_STREQ(parsed.function->name, c.function) << c.line;
        EXPECT_TRUE(parsed.error.empty()) << c.line;
        // Without this check a case listing too few arguments would pass with the rest unchecked,
        // and one listing too many would index past the parsed arguments.
        ASSERT_EQ(c.args.size(), static_cast<std::size_t>(parsed.function->argumentCount)) << c.line;
        for (std::size_t i = 0; i < c.args.size(); ++i) {
            // Arguments are numbered from 1, as in the parser's own messages such as "argument 1
            // (z)".
            std::string where = c.line + ", argument " + std::to_string(i + 1);
            if (c.args[i].isFlag) {
                EXPECT_EQ(parsed.args[i].flag, c.args[i].flag) << where;
            } else {
                ExpectSameNumber(c.args[i].number, parsed.args[i].number, where);
            }
        }
    }
}

// A blank line is a result of its own and not a fault: it must come back with neither a function
// nor a message.
TEST(ParseLine, BlankAndCommentLinesAreBlank) {
    // A '#' makes a comment when it is the first thing after an optional byte order mark and
    // leading spaces, even if a valid call follows it. After a call it does not: "PctFromZ(1) #
    // note" is among the faults of the next test.
    const std::string lines[] = {"", "   ", "\t", "\r", "  \t \r", "#", "# BMI of a boy", "   # indented",
                                 "#BmiZ(TRUE, 60, 16)", "\xEF\xBB\xBF", "\xEF\xBB\xBF# comment"};
    for (const std::string& line : lines) {
        ParsedLine parsed = ParseLine(line);
        EXPECT_EQ(parsed.kind, LineKind::Blank) << '"' << line << '"';
        EXPECT_EQ(parsed.function, nullptr) << line;
        EXPECT_TRUE(parsed.error.empty()) << line;
    }
}

// A line that must be refused, with text its message must contain.
struct ErrorCase {
    std::string line;
    std::string message;  // the whole message, or a part of it
};

// Messages go to a terminal: they must hold no raw control or non-ASCII byte of the input.
bool IsPrintableAscii(const std::string& text) {
    for (char ch : text) {
        // The cast puts bytes from 0x80 up at 128 to 255, above 0x7E, whether or not char is
        // signed. Tab and newline lie below 0x20, so a message must also stay on one line.
        if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) > 0x7E) return false;
    }
    return true;
}

// Each line must give an error whose text contains the expected part, is printable and stays
// short. The wording is part of what is tested, so a change to a message in the parser needs the
// same change here.
TEST(ParseLine, NamesEachFault) {
    using namespace std::string_literals;
    // The s suffix matters where a line holds a zero byte: "PctFromZ(1\0)"s keeps all of it, while
    // a plain literal would end at the zero. Quoted input is escaped, so the apostrophe in 1'000
    // appears as \' and cannot be taken for the closing quote. One '\r' at the end belongs to the
    // line ending; of two, the first is reported as \x0D. Input of more than 40 characters is cut
    // there and followed by "...", with the dots outside the quotes.
    const ErrorCase cases[] = {
        {"Foo(1)", "unknown function 'Foo' (somatrix functions lists them)"},
        {"BmiPercentil(TRUE, 60, 16.2)", "unknown function 'BmiPercentil'"},
        {"72.8", "expected a formula such as BmiPercentile(TRUE, 60, 16.2), found '72.8'"},
        {"=", "expected a formula such as BmiPercentile(TRUE, 60, 16.2), found ''"},
        {"(1)", "found '(1)'"},
        {"PctFromZ", "expected '(' after PctFromZ"},
        {"PctFromZ 1", "expected '(' after PctFromZ"},
        {"BmiPercentile(TRUE, 60, 16.2", "missing ')'"},
        {"PctFromZ(", "missing ')'"},
        {"BmiPercentile(TRUE, 60)", "BmiPercentile takes 3 arguments (isMale, ageMonths, bmi), got 2"},
        {"BPZ(TRUE, 60, 110, TRUE)",
         "BPZ takes 5 arguments (isMale, ageMonths, heightCm, isSystolic, bpMmHg), got 4"},
        {"BmiPercentile(TRUE, 60, 16.2, 1)", "got 4 (the decimal point is '.')"},
        {"PctFromZ(1,5)", "PctFromZ takes 1 argument (z), got 2 (the decimal point is '.')"},
        {"PctFromZ(1,2,3,4,5,6,7,8)", "got 8"},
        {"PctFromZ()", "PctFromZ takes 1 argument (z), got 0"},
        {"PctFromZ(  )", "got 0"},
        {"BmiCompute(,)", "argument 1 (heightCm) is empty"},
        {"BmiZ(TRUE,,16)", "argument 2 (ageMonths) is empty"},
        {"PctFromZ(abc)", "argument 1 (z): 'abc' is not a number"},
        {"PctFromZ(1 2)", "'1 2' is not a number"},
        {"PctFromZ(1e)", "'1e' is not a number"},
        {"PctFromZ(1e+)", "'1e+' is not a number"},
        {"PctFromZ(.)", "'.' is not a number"},
        {"PctFromZ(e5)", "'e5' is not a number"},
        {"PctFromZ(0x10)", "'0x10' is not a number"},
        {"PctFromZ(1.5.2)", "'1.5.2' is not a number"},
        {"PctFromZ(--1)", "'--1' is not a number"},
        {"PctFromZ(+-1)", "'+-1' is not a number"},
        {"PctFromZ(-)", "'-' is not a number"},
        {"PctFromZ(infinity)", "'infinity' is not a number"},
        {"PctFromZ(1'000)", "'1\\'000' is not a number"},
        {"PctFromZ(\"1\")", "'\"1\"' is not a number"},
        {"PctFromZ(1e400)", "argument 1 (z): '1e400' is beyond the range of a double"},
        {"PctFromZ(-1e400)", "'-1e400' is beyond the range of a double"},
        {"PctFromZ(1e-400)", "'1e-400' is beyond the range of a double"},
        {"BmiZ(nan, 60, 16)", "argument 1 (isMale): 'nan' is not TRUE, FALSE or a number"},
        {"BmiZ(-NaN, 60, 16)", "'-NaN' is not TRUE, FALSE or a number"},
        {"BmiZ(yes, 60, 16)", "'yes' is not TRUE, FALSE or a number"},
        {"BmiZ(0x1, 60, 16)", "'0x1' is not TRUE, FALSE or a number"},
        {"BmiZ(1e400, 60, 16)", "'1e400' is beyond the range of a double"},
        {"BPZ(TRUE, 60, 110, nan, 100)", "argument 4 (isSystolic): 'nan' is not TRUE, FALSE or a number"},
        {"PctFromZ(CmFromIn(1))",
         "argument 1 (z): a formula inside a formula is not supported; give a number, TRUE or FALSE"},
        {"PctFromZ(1) 2", "unexpected text after ')': '2'"},
        {"PctFromZ(1))", "unexpected text after ')': ')'"},
        {"PctFromZ(1) # note", "unexpected text after ')': '# note'"},
        {"PctFromZ(1)\r\r", "unexpected text after ')': '\\x0D'"},
        // Bytes that are not text are shown escaped.
        {"PctFromZ(\x01\xff)", "argument 1 (z): '\\x01\\xFF' is not a number"},
        {"PctFromZ(1\0)"s, "argument 1 (z): '1\\x00' is not a number"},
        {"\0\0"s, "found '\\x00\\x00'"},
        {"\x1b[31mPctFromZ(1)", "found '\\x1B[31mPctFromZ(1)'"},
        {"BmiCompute(\t, 1)", "argument 1 (heightCm) is empty"},
        // Long input is cut short in the message.
        {"PctFromZ("s + std::string(1000, '7') + "x)", "'"s + std::string(40, '7') + "'... is not a number"},
        {std::string(100, 'Q') + "(1)", "unknown function '"s + std::string(40, 'Q') + "'..."},
        {std::string(kMaxLineBytes + 1, ' '), "the line is longer than 65536 bytes"},
        {"PctFromZ(1)"s + std::string(kMaxLineBytes, ' ') + "\r", "the line is longer than 65536 bytes"},
    };
    for (const ErrorCase& c : cases) {
        ParsedLine parsed = ParseLine(c.line);
        // Keeps a failure readable, since some of these lines are longer than 65536 bytes.
        std::string shown = c.line.substr(0, 60);
        ASSERT_EQ(parsed.kind, LineKind::Error) << shown;
        // A search rather than an equality, because many cases give just the telling part of the
        // message.
        EXPECT_NE(parsed.error.find(c.message), std::string::npos)
            << shown << "\n  expected: " << c.message << "\n  got:      " << parsed.error;
        EXPECT_TRUE(IsPrintableAscii(parsed.error)) << parsed.error;
        // The bound shows that the input was cut: quoting the case of 1000 sevens in full would
        // far exceed 200 characters.
        EXPECT_LT(parsed.error.size(), 200u) << shown;
    }
}

// The limit is inclusive, and one final '\r' does not count towards it.
TEST(ParseLine, TakesALineOfExactlyTheLongestLength) {
    std::string line = "PctFromZ(1)";
    // "PctFromZ(1)" has 11 bytes, so with a limit of 65536 this adds 65525 spaces and the line
    // ends exactly on the limit.
    line += std::string(kMaxLineBytes - line.size(), ' ');
    EXPECT_EQ(ParseLine(line).kind, LineKind::Call);
    EXPECT_EQ(ParseLine(line + "\r").kind, LineKind::Call);
    // One more space gives the same byte count as the '\r' above, but it belongs to the line and
    // puts it over the limit.
    EXPECT_EQ(ParseLine(line + " ").kind, LineKind::Error);
}

// The calls are built from the function table itself, so a row added there is covered without a
// change here.
TEST(ParseLine, FindsEveryFunctionByItsNameInAnyCase) {
    // Taken by reference because the address of the row is compared below; a copy would have
    // another address.
    for (const WorksheetFunction& function : WorksheetFunctionTable) {
        std::string upper;
        for (const char* p = function.name; *p != '\0'; ++p) {
            // Letters are raised by ASCII arithmetic, which does not depend on the locale; other
            // characters are kept.
            upper += static_cast<char>((*p >= 'a' && *p <= 'z') ? *p - 'a' + 'A' : *p);
        }
        std::string args;
        // "1" suits both kinds of argument, as the number 1 or as TRUE, so the kinds need not be
        // looked up. Three arguments give "1, 1, 1".
        for (int i = 0; i < function.argumentCount; ++i) args += i == 0 ? "1" : ", 1";
        for (const std::string& name : {std::string(function.name), upper}) {
            ParsedLine parsed = ParseLine(name + "(" + args + ")");
            ASSERT_EQ(parsed.kind, LineKind::Call) << name << ": " << parsed.error;
            // The very row is required and not just an equal name. Two rows whose names differed
            // in case alone would fail here, as a lookup that ignores case can return just one of
            // them.
            EXPECT_EQ(parsed.function, &function);
        }
    }
}

}  // namespace
}  // namespace somatrix
