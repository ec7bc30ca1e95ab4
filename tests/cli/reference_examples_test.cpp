// reference_examples_test.cpp - the worked examples of every worksheet function (tests/worked_examples.txt,
// which the Wine test also runs through each XLL), run through `somatrix eval` in one go and compared as
// printed.
#include "run_somatrix.h"
#include "worked_examples.h"

#include <gtest/gtest.h>

#include <string>

namespace somatrix::test {
namespace {

TEST(ReferenceExamples, PrintAsPublished) {
    std::string error;
    const auto examples = ReadWorkedExamples(SOMATRIX_WORKED_EXAMPLES, error);
    ASSERT_TRUE(examples) << error;
    ASSERT_FALSE(examples->empty());
    std::string input;
    for (const WorkedExample& example : *examples) input += example.formula + "\n";
    RunResult run = RunSomatrix({"eval"}, input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines = SplitLines(run.out);
    ASSERT_EQ(lines.size(), examples->size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const WorkedExample& example = (*examples)[i];
        EXPECT_EQ(ShownAs(example, lines[i]), example.expected)
            << "line " << example.line << ": " << example.formula << " printed " << lines[i];
    }
}

}  // namespace
}  // namespace somatrix::test
