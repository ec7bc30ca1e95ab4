// reference_examples_test.cpp - the published worked examples of every worksheet function, run through
// `somatrix eval` in one go and compared as printed.
#include "run_somatrix.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace somatrix::test {
namespace {

enum class Match {
    Exact,   // the printed text itself
    Digits,  // the printed number rounded to as many decimals as the expected text shows
};

struct Example {
    const char* formula;
    const char* expected;
    Match match;
};

constexpr Match E = Match::Exact;
constexpr Match D = Match::Digits;

// Percentiles print as the table method gives them: k/1000 * 100, so 67.1 is 67.10000000000001 and 29.6
// is 29.599999999999998. Values known only to some digits are compared at those digits; where a
// result is known to be 0 or 1 only "within rounding" (a median given to eight decimals), at six.
const Example kExamples[] = {
    // Z-score to percentile.
    {"PctFromZ(0)", "50", E},
    {"PctFromZ(-0.0)", "50", E},
    {"PctFromZ(0.0005)", "50", E},
    {"PctFromZ(0.5)", "69.1", E},
    {"PctFromZ(-0.5)", "30.9", E},
    {"PctFromZ(1)", "84.1", E},
    {"PctFromZ(-1)", "15.9", E},
    {"PctFromZ(1.645)", "95", E},
    {"PctFromZ(1.96)", "97.5", E},
    {"PctFromZ(-1.96)", "2.5", E},
    {"PctFromZ(2)", "97.7", E},
    {"PctFromZ(-2)", "2.3", E},
    {"PctFromZ(3.28)", "99.9", E},
    {"PctFromZ(3.29)", "100", E},
    {"PctFromZ(-3.29)", "0.1", E},
    {"PctFromZ(-3.2901)", "0", E},
    {"PctFromZ(4.09)", "100", E},
    {"PctFromZ(10)", "100", E},
    {"PctFromZ(-10)", "0", E},
    {"PctFromZ(1e12)", "100", E},
    {"PctFromZ(-1e12)", "0", E},
    {"PctFromZ(0.125)", "55.00000000000001", E},
    {"PctFromZ(-0.125)", "45", E},
    {"PctFromZ(1.35633)", "91.2", E},
    {"PctFromZ(-1.35633)", "8.799999999999999", E},
    // LMS transforms.
    {"ZFromVLMS(10, 1.7, 10, 0.05)", "0", E},
    {"ZFromVLMS(12, 0.5, 10, 0.1)", "1.9089023002", D},
    {"ZFromVLMS(12, 0, 10, 0.1)", "1.8232155679", D},
    {"ZFromVLMS(12, 0.009, 10, 0.1)", "1.8232155679", D},
    {"ZFromVLMS(12, -0.0099, 10, 0.1)", "1.8232155679", D},
    {"ZFromVLMS(12, 0.01, 10, 0.1)", "1.8248786360", D},
    {"ZFromVLMS(12, -0.01, 10, 0.1)", "1.8215545201", D},
    {"ZFromVLMS(0, 1, 10, 0.1)", "-10", E},
    {"ZFromVLMS(0, 0, 10, 0.1)", "-inf", E},
    {"ZFromVLMS(0, -1, 10, 0.1)", "-inf", E},
    {"ZFromVLMS(-5, 1, 10, 0.1)", "-15", E},
    {"ZFromVLMS(-5, 0.5, 10, 0.1)", "nan", E},
    {"ZFromVLMS(5, -1, 0, 0.1)", "10", E},
    {"ZFromVLMS(5, 1, 0, 0.1)", "inf", E},
    {"VFromZLMS(0, -1.5, 10, 0.1)", "10", E},
    {"VFromZLMS(2, 0, 10, 0.1)", "12.2140275816", D},
    {"VFromZLMS(2, 0.005, 10, 0.1)", "12.2140275816", D},
    {"VFromZLMS(2, 0.01, 10, 0.1)", "12.2115882719", D},
    {"VFromZLMS(1.9089023002066, 0.5, 10, 0.1)", "12.0000000000", D},
    {"VFromZLMS(-10, -1, 10, 0.1)", "5", E},
    {"VFromZLMS(10, -1, 10, 0.1)", "inf", E},
    {"VFromZLMS(-20, 1, 10, 0.1)", "-10", E},
    {"VFromZLMS(-30, 0.5, 10, 0.1)", "2.5", E},
    {"VFromZLMS(-40, 0.3, 10, 0.1)", "nan", E},
    // Chart lookup, through the functions that use each chart.
    {"LenPercentile(TRUE, 36, 100)", "87.7", E},
    {"HtZ(TRUE, 300, 176.8492322)", "0", E},
    {"BmiZ(TRUE, 60, 16.2)", "0.6081674", D},
    {"WtPercentile(FALSE, 10.5, 8.5)", "28.4", E},
    {"HtZ(TRUE, 24, 0)", "-26.3409624", D},
    {"HtPercentile(TRUE, 24, 0)", "0", E},
    {"LenPercentile(TRUE, 36.01, 95)", "-1", E},
    {"LenPercentile(TRUE, -0.1, 50)", "-1", E},
    {"LenPercentile(TRUE, 1, -0.5)", "-1", E},
    // Growth measurements.
    // The median scores zero; on a chart with L below 0 the power form divides 0 by L x S < 0: -0.
    {"BmiZ(TRUE, 24, 16.57502768)", "-0", E},
    {"BmiPercentile(TRUE, 24, 16.57502768)", "50", E},
    {"BmiZ(TRUE, 24, 2)", "-427.71", D},
    {"BmiPercentile(TRUE, 24, 2)", "0", E},
    {"BmiZ(TRUE, 24, 200)", "6.1284", D},
    {"BmiPercentile(TRUE, 24, 200)", "100", E},
    {"BmiZ(TRUE, 24, 1.999)", "-10000", E},
    {"BmiZ(TRUE, 24, 200.001)", "-10000", E},
    {"BmiPercentile(TRUE, 24, 1.999)", "-1", E},
    {"BmiPercentile(TRUE, 24, 200.001)", "-1", E},
    {"BmiZ(TRUE, 23.999, 16.5)", "-10000", E},
    {"HtZ(TRUE, 23.9, 86)", "-10000", E},
    {"BmiPercentile(TRUE, 23.999, 16.5)", "-1", E},
    {"HtPercentile(TRUE, 23.9, 86)", "-1", E},
    {"HtZ(TRUE, 24, 86.45220101)", "0", E},
    {"HtPercentile(TRUE, 24, 86.45220101)", "50", E},
    {"BmiPercentile(TRUE, 60, 16.2)", "72.8", E},
    {"BmiPercentile(FALSE, 60, 16.2)", "76.2", E},
    {"BmiZ(FALSE, 60, 16.2)", "0.7125", D},
    {"HtZ(TRUE, 1000, 180)", "0.4420", D},
    {"HtZ(TRUE, 240, 180)", "0.4420", D},
    {"HtPercentile(TRUE, 1000, 180)", "67.10000000000001", E},
    {"HtPercentile(TRUE, 240, 180)", "67.10000000000001", E},
    {"HtZ(TRUE, 60, -1)", "-10000", E},
    {"HtPercentile(TRUE, 60, -1)", "-1", E},
    {"LenPercentile(TRUE, -0.01, 50)", "-1", E},
    {"LenPercentile(TRUE, 36.01, 95)", "-1", E},
    {"OFCPercentile(TRUE, -0.01, 35)", "-1", E},
    {"OFCPercentile(TRUE, 36.01, 49)", "-1", E},
    {"LenPercentile(TRUE, 0, 49.98888408)", "50", E},
    {"OFCPercentile(FALSE, 0, 34.7115617)", "50", E},
    {"WtPercentile(TRUE, -0.01, 3.5)", "-1", E},
    {"WtPercentile(TRUE, 0, 3.530203168)", "50", E},
    {"WtPercentile(TRUE, 36, 13.51)", "29.599999999999998", E},
    {"WtPercentile(TRUE, 36.0001, 13.51)", "29.5", E},
    {"WtPercentile(TRUE, 24, 12)", "30.7", E},
    {"BmiCompute(100, 10)", "10", E},
    {"BmiCompute(170, 70)", "24.221453", D},
    {"BmiCompute(70, 170)", "346.93878", D},
    {"BmiCompute(5, 20)", "0", E},
    {"BmiCompute(170, 0)", "0", E},
    {"BmiCompute(170, -70)", "0", E},
    {"BmiCompute(5.0001, 20)", "7999.68", D},
    {"CmFromIn(10)", "25.4", E},
    {"CmFromIn(-1)", "-2.54", E},
    {"KgFromLb(2.2)", "1", E},
    {"KgFromLb(100)", "45.45454545454545", E},
    {"KgFromLb(-1)", "-0.45454545454545453", E},
    // Blood pressure: a boy and a girl of 120 months at the stature median, then other children.
    {"BPZ(TRUE, 120, 138.61884085, TRUE, 102.19768)", "0.000000", D},
    {"BPZ(TRUE, 120, 138.61884085, TRUE, 112.91048)", "1.000000", D},
    {"BPZ(TRUE, 120, 138.61884085, FALSE, 61.01217)", "0.000000", D},
    {"BPI(TRUE, 120, 138.61884085, 119.8186679353256)", "1.000000", D},
    {"BPI(TRUE, 120, 138.61884085, 100)", "0.834594", D},
    {"BPZ(FALSE, 120, 137.99014455, TRUE, 102.01027)", "0.000000", D},
    {"BPZ(FALSE, 120, 137.99014455, FALSE, 60.5051)", "0.000000", D},
    {"BPI(FALSE, 120, 137.99014455, 119.2573827059085)", "1.000000", D},
    {"BPZ(FALSE, 72, 115, FALSE, 65)", "0.813970", D},
    {"BPZ(TRUE, 24, 86, TRUE, 100)", "1.06190", D},
    {"BPI(TRUE, 24, 86, 100)", "0.941220", D},
    {"BPZ(TRUE, 35.9, 95, TRUE, 100)", "0.758954", D},
    {"BPZ(TRUE, 36, 95, TRUE, 100)", "0.782082", D},
    {"BPZ(TRUE, 0, 49, TRUE, 70)", "-0.984511", D},
    {"BPZ(TRUE, 240, 176, TRUE, 120)", "-0.175285", D},
    {"BPZ(TRUE, 300, 176, TRUE, 120)", "2.05002", D},
    {"BPI(FALSE, 150, 150, 120)", "0.977587", D},
    {"BPZ(TRUE, -0.000001, 138.61884085, TRUE, 100)", "-10000", E},
    {"BPI(TRUE, -0.000001, 138.61884085, 100)", "-10000", E},
    {"BPI(TRUE, 120, 138.61884085, 0)", "-10000", E},
    {"BPZ(TRUE, 120, 138.61884085, TRUE, 0)", "-9.53977", D},
    {"BPI(TRUE, 120, 0, 100)", "-10000", E},
    // Heart rate.
    {"HRZ(47.9, 100)", "-10000", E},
    {"HRZ(120, 0)", "-10000", E},
    {"HRZ(120, -5)", "-10000", E},
    {"HRZ(48, 100)", "-0.241270", D},
    {"HRZ(54, 100)", "-0.241270", D},
    {"HRZ(59.99, 100)", "-0.241270", D},
    {"HRZ(60, 110)", "1.15716", D},
    {"HRZ(120, 100)", "1.42439", D},
    {"HRZ(120, 80)", "-0.0771617", D},
    {"HRZ(120, 80.9226)", "0.00000", D},
    {"HRZ(192, 70)", "-0.0653576", D},
    {"HRZ(240, 70)", "-0.0653576", D},
    {"HRZ(300, 70)", "-0.0653576", D},
    // Respiratory rate.
    {"RRZ(-1, 30)", "-10000", E},
    {"RRZ(12, 0)", "-10000", E},
    {"RRZ(12, -3)", "-10000", E},
    {"RRZ(0, 40)", "-0.908287", D},
    {"RRZ(12, 35)", "-0.156614", D},
    {"RRZ(36, 30)", "0.729697", D},
    {"RRZ(40, 30)", "0.729697", D},
    {"RRZ(47.9, 30)", "0.729697", D},
    {"RRZ(47.9, 25)", "-0.394455", D},
    {"RRZ(48, 25)", "1.53065", D},
    {"RRZ(54, 22)", "0.149892", D},
    {"RRZ(120, 18)", "0.0268171", D},
    {"RRZ(192, 15)", "0.563970", D},
    {"RRZ(240, 15)", "0.563970", D},
};

int DecimalsShown(const std::string& text) {
    std::size_t point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// The printed number at the given decimals; a zero that only rounding made negative loses its sign.
std::string RoundedTo(const std::string& printed, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::strtod(printed.c_str(), nullptr));
    std::string text = buffer;
    if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);
    return text;
}

TEST(ReferenceExamples, PrintAsPublished) {
    std::string input;
    for (const Example& example : kExamples) input += std::string(example.formula) + "\n";
    RunResult run = RunSomatrix({"eval"}, input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines = SplitLines(run.out);
    ASSERT_EQ(lines.size(), std::size(kExamples));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Example& example = kExamples[i];
        std::string expected = example.expected;
        std::string shown =
            example.match == Match::Exact ? lines[i] : RoundedTo(lines[i], DecimalsShown(expected));
        EXPECT_EQ(shown, expected) << example.formula << " printed " << lines[i];
    }
}

}  // namespace
}  // namespace somatrix::test
