// record_splitter_test.cpp - record ends found without reading fields: quoting, every line end, bytes that
// arrive a few at a time.
#include "record_splitter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace somatrix {
namespace {

// Checks the record splitter against a table of texts with known ends, then against itself on
// random texts whose bytes arrive a few at a time. AllEnds and EndsInSteps each run a new splitter
// over one text and gather its answers in Ends, so two runs compare as plain vectors. Each call
// continues from the position the last one reached, with the same splitter.
struct Ends {
    std::vector<std::size_t> offsets;  // after each record's line end
    std::vector<std::uint64_t> lines;  // lines of the records ended so far, at each end
};

// Every record end of text, the bytes given whole.
Ends AllEnds(const std::string& text, char delimiter) {
    Ends ends;
    RecordSplitter splitter(delimiter);
    std::size_t pos = 0;
    for (;;) {
        const std::size_t end = splitter.NextRecordEnd(text, pos);
        if (end == RecordSplitter::kNoEnd) break;
        ends.offsets.push_back(end);
        // The count is a running total, so it is read before the next call can end another record.
        ends.lines.push_back(splitter.LinesOfEndedRecords());
        pos = end;
    }
    return ends;
}

// The same, the bytes arriving step at a time.
Ends EndsInSteps(const std::string& text, char delimiter, std::size_t step) {
    Ends ends;
    RecordSplitter splitter(delimiter);
    std::size_t pos = 0;
    // No step in the loop header: available grows only once the bytes so far hold no further end,
    // as one piece may end several records. It starts at 0, so an empty view is tried too.
    for (std::size_t available = 0; available <= text.size();) {
        const std::string_view bytes(text.data(), available);
        const std::size_t end = splitter.NextRecordEnd(bytes, pos);
        if (end == RecordSplitter::kNoEnd) {
            // These bytes are not offered again, so the splitter itself must remember an open
            // quote or a last CR. For "a\rb" in steps of 1, pos is already 2 when the b shows that
            // the record ended at 2.
            pos = available;
            if (available == text.size()) break;
            available = std::min(text.size(), available + step);
            continue;
        }
        ends.offsets.push_back(end);
        ends.lines.push_back(splitter.LinesOfEndedRecords());
        pos = end;
    }
    return ends;
}

TEST(RecordSplitter, FindsRecordEndsAsTheScannerReadsThem) {
    struct Case {
        const char* name;
        std::string text;
        char delimiter;
        std::vector<std::size_t> offsets;
        std::vector<std::uint64_t> lines;
    };
    // Lines count those inside quotes too: in "LF inside quotes" the first record ends after 8
    // bytes and spans 2 lines, so the next, ending at 10, brings the total to 3.
    const std::vector<Case> cases = {
        {"LF", "a,b\nc,d\n", ',', {4, 8}, {1, 2}},
        {"CRLF is one line end", "a\r\nb\r\n", ',', {3, 6}, {1, 2}},
        {"CR alone ends a line", "a\rb\rc\n", ',', {2, 4, 6}, {1, 2, 3}},
        {"blank lines are records", "\n\r\n\n", ',', {1, 3, 4}, {1, 2, 3}},
        {"an unterminated last record has no end", "a\nb", ',', {2}, {1}},
        {"LF inside quotes", "\"a\nb\",c\nd\n", ',', {8, 10}, {2, 3}},
        {"CRLF and CR inside quotes", "\"a\r\nb\rc\"\nd\n", ',', {9, 11}, {3, 4}},
        {"doubled quotes stay inside", "\"a\"\"\n\"\nb\n", ',', {7, 9}, {2, 3}},
        {"a quote inside an unquoted field is text", "ab\"c\nd\"\n", ',', {5, 8}, {1, 2}},
        {"a quote after the delimiter opens a field", "a,\"b\nc\"\n", ',', {8}, {2}},
        {"text after a closing quote, then the line end", "\"a\"b\nc\n", ',', {5, 7}, {1, 2}},
        {"a quote after a semicolon opens a field only with that delimiter", "a;\"b\nc\"\n", ';', {8}, {2}},
        {"with a comma delimiter that quote is text", "a;\"b\nc\"\n", ',', {5, 8}, {1, 2}},
        {"a tab delimiter", "a\t\"b\nc\"\n", '\t', {8}, {2}},
        {"a quote left open takes every line after it", "\"a\nb\nc\n", ',', {}, {}},
        {"a CR as the last byte is not yet an end", "a\r", ',', {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ends ends = AllEnds(c.text, c.delimiter);
        EXPECT_EQ(ends.offsets, c.offsets);
        EXPECT_EQ(ends.lines, c.lines);
    }
}

TEST(RecordSplitter, BytesArrivingInPiecesGiveTheSameEnds) {
    // The quote stands twice to be drawn twice as often, 2 times in 9.
    const char alphabet[] = {'a', '1', ',', ';', '"', '"', '\n', '\r', ' '};
    std::mt19937 random(16);
    for (int trial = 0; trial < 2000; ++trial) {
        std::string text;
        const std::size_t length = random() % 60;
        for (std::size_t i = 0; i < length; ++i) text.push_back(alphabet[random() % sizeof alphabet]);
        const Ends whole = AllEnds(text, ',');
        // Step 1 parts every CR from the LF after it.
        for (std::size_t step : {1, 2, 3, 7}) {
            const Ends pieces = EndsInSteps(text, ',', step);
            ASSERT_EQ(pieces.offsets, whole.offsets) << "step " << step << " on " << testing::PrintToString(text);
            ASSERT_EQ(pieces.lines, whole.lines);
        }
    }
}

}  // namespace
}  // namespace somatrix
