// csv_scanner_test.cpp - the streaming reader: record ends, quoting, captured text, bytes passed through.
#include "csv_scanner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace somatrix {
namespace {

// Copies what one call of Next reported, so tests can look at earlier records after the scan has
// moved on. The entry captured[i] belongs to the i-th column asked for, not to column i of the
// file. The five members after it repeat values from end to keep assertions short.
struct ScannedRecord {
    std::vector<std::string> captured;
    RecordTerminator terminator;
    std::size_t fieldCount;
    std::uint64_t startLine;
    bool blank;
    bool unclosedQuote;
    CsvRecordEnd end;
};

struct ScanResult {
    std::vector<ScannedRecord> records;
    std::string passedThrough;  // what the scanner wrote, one '|' where each record ended
    // Read once after the last record, so it is the scanner's line count for the whole input.
    std::uint64_t lines = 0;
};

// Scans text, keeping the given columns of every record.
ScanResult Scan(const std::string& text, const std::vector<int>& keptColumns, char delimiter = ',') {
    ScanResult result;
    // The const_cast is only there because fmemopen takes a non-const pointer; in mode "rb" the
    // text is read and not written.
    std::FILE* input = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    char* written = nullptr;
    std::size_t writtenSize = 0;
    std::FILE* sink = open_memstream(&written, &writtenSize);
    {
        // The inner scope ends the lives of scanner and output before the two streams they use are
        // closed below.
        OutputBuffer output;
        output.Attach(sink);
        CsvScanner scanner(input, output);
        scanner.SetDelimiter(delimiter);
        // Inverts keptColumns into the map CaptureColumns takes: the index is a column of the
        // file, the value its capture slot, and -1 marks a column not kept. For {0, 2} the map
        // becomes {0, -1, 1}, so column 2 lands in slot 1.
        std::vector<int> slots;
        for (std::size_t slot = 0; slot < keptColumns.size(); ++slot) {
            const std::size_t column = static_cast<std::size_t>(keptColumns[slot]);
            if (slots.size() <= column) slots.resize(column + 1, -1);
            slots[column] = static_cast<int>(slot);
        }
        scanner.CaptureColumns(slots, keptColumns.size());
        CsvRecordEnd end;
        // Next returns false once no record is left. A last record without a line end still comes
        // back as a record first.
        while (scanner.Next(end)) {
            ScannedRecord record{{}, end.terminator, end.fieldCount, end.startLine, end.blank, end.unclosedQuote, end};
            for (std::size_t slot = 0; slot < keptColumns.size(); ++slot) {
                record.captured.emplace_back(scanner.Captured(slot).text);
            }
            result.records.push_back(record);
            // Goes into the same buffer the scanner writes to, so the mark stands exactly where
            // the record's bytes stopped. A line end that leaked through would show up just before
            // it.
            output.Put('|');
        }
        // Moves the bytes still held in output to sink; this has to come before the fclose that
        // completes the memory stream.
        output.Flush();
        result.lines = scanner.Lines();
    }
    // open_memstream brings written and writtenSize up to date only on a flush or close, so both
    // are read after this call. The buffer then belongs to the caller, hence the free below.
    std::fclose(sink);
    std::fclose(input);
    result.passedThrough.assign(written, writtenSize);
    std::free(written);
    return result;
}

TEST(CsvScanner, SplitsPlainFieldsAndDropsOnlyTheTerminator) {
    const ScanResult result = Scan("a,b,c\n1,2,3\n", {0, 2});
    ASSERT_EQ(result.records.size(), 2u);
    EXPECT_EQ(result.records[0].captured, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(result.records[1].captured, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(result.records[1].fieldCount, 3u);
    EXPECT_EQ(result.records[1].terminator, RecordTerminator::Lf);
    EXPECT_EQ(result.passedThrough, "a,b,c|1,2,3|");
}

// One input record without its line end; the test appends the "\n". Fields are counted from 0, so
// capturedField1 is the second field.
struct QuotingCase {
    const char* name;
    std::string input;
    std::string capturedField1;  // of the first record
    std::size_t fieldCount;
};

class CsvScannerQuoting : public testing::TestWithParam<QuotingCase> {};

TEST_P(CsvScannerQuoting, UnquotesTheFieldAndPassesTheBytesUnchanged) {
    const QuotingCase& c = GetParam();
    // Only column 1 is kept, so its text sits in captured[0].
    const ScanResult result = Scan(c.input + "\n", {1});
    ASSERT_EQ(result.records.size(), 1u);
    EXPECT_EQ(result.records[0].captured[0], c.capturedField1);
    EXPECT_EQ(result.records[0].fieldCount, c.fieldCount);
    // Unquoting affects the captured text alone: the output still has the outer quotes, the
    // doubled quotes and the line ends inside quotes.
    EXPECT_EQ(result.passedThrough, c.input + "|");
}

// In TextAfterClosingQuote, the c after the closing quote is joined to the field, giving abc, and
// the next comma ends it as usual. In QuoteInsidePlainField the field did not start with a quote,
// so the one inside it is kept as text. The names become part of the test names, where gtest
// accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, CsvScannerQuoting,
    testing::Values(QuotingCase{"EmbeddedComma", "x,\"1,5\",y", "1,5", 3},
                    QuotingCase{"DoubledQuotes", "x,\"say \"\"hi\"\"\",y", "say \"hi\"", 3},
                    QuotingCase{"EmbeddedLf", "x,\"two\nlines\",y", "two\nlines", 3},
                    QuotingCase{"EmbeddedCrLf", "x,\"two\r\nlines\",y", "two\r\nlines", 3},
                    QuotingCase{"EmptyQuoted", "x,\"\",y", "", 3},
                    QuotingCase{"QuoteInsidePlainField", "x,ab\"c,y", "ab\"c", 3},
                    QuotingCase{"TextAfterClosingQuote", "x,\"ab\"c,y", "abc", 3},
                    QuotingCase{"CrInQuotesIsText", "x,\"a\rb\",y", "a\rb", 3},
                    QuotingCase{"SpacesKept", "x, 12 ,y", " 12 ", 3},
                    QuotingCase{"TrailingEmptyField", "x,", "", 2}),
    [](const testing::TestParamInfo<QuotingCase>& info) { return info.param.name; });

TEST(CsvScanner, KeepsEachRecordsOwnLineEnding) {
    // The endings are mixed on purpose: each must be reported per record, not settled once from
    // the header. The last record stops at the end of input and gets None.
    const ScanResult result = Scan("h1,h2\r\n1,2\n3,4\r\n5,6", {0});
    ASSERT_EQ(result.records.size(), 4u);
    EXPECT_EQ(result.records[0].terminator, RecordTerminator::CrLf);
    EXPECT_EQ(result.records[1].terminator, RecordTerminator::Lf);
    EXPECT_EQ(result.records[2].terminator, RecordTerminator::CrLf);
    EXPECT_EQ(result.records[3].terminator, RecordTerminator::None);
    EXPECT_EQ(result.records[3].captured[0], "5");
    EXPECT_EQ(result.passedThrough, "h1,h2|1,2|3,4|5,6|");
}

TEST(CsvScanner, NumbersRecordsByThePhysicalLineTheyStartOn) {
    const ScanResult result = Scan("h\n\"a\nb\nc\"\n\nd\n", {0});
    ASSERT_EQ(result.records.size(), 4u);
    EXPECT_EQ(result.records[0].startLine, 1u);
    EXPECT_EQ(result.records[1].startLine, 2u);
    EXPECT_EQ(result.records[2].startLine, 5u);
    EXPECT_TRUE(result.records[2].blank);
    EXPECT_EQ(result.records[3].startLine, 6u);
    EXPECT_EQ(result.records[3].captured[0], "d");
}

TEST(CsvScanner, BlankLinesAreBlankRecordsButEmptyQuotesAreNot) {
    const ScanResult result = Scan("\r\n\n\"\"\n", {0});
    ASSERT_EQ(result.records.size(), 3u);
    EXPECT_TRUE(result.records[0].blank);
    EXPECT_EQ(result.records[0].terminator, RecordTerminator::CrLf);
    EXPECT_TRUE(result.records[1].blank);
    // The field is empty here too, but the two quote characters are bytes on the line, so the
    // record is not blank.
    EXPECT_FALSE(result.records[2].blank);
    EXPECT_EQ(result.passedThrough, "||\"\"|");
}

TEST(CsvScanner, ReportsAQuoteLeftOpenAtTheEnd) {
    // The quote opened before the 2 is never closed, so everything after it, the final line feed
    // included, is field text. That is why the terminator is None and the line feed stays in the
    // passed-through bytes.
    const ScanResult result = Scan("a,b\n1,\"2\n3,4\n", {1});
    ASSERT_EQ(result.records.size(), 2u);
    EXPECT_TRUE(result.records[1].unclosedQuote);
    EXPECT_EQ(result.records[1].terminator, RecordTerminator::None);
    EXPECT_EQ(result.passedThrough, "a,b|1,\"2\n3,4\n|");
    // It ends on the last line, whether or not a line end follows.
    EXPECT_EQ(result.records[1].end.endLine, 3u);
    EXPECT_EQ(Scan("a,b\n1,\"2\n3,4", {1}).records[1].end.endLine, 3u);
}

TEST(CsvScanner, EmptyInputHasNoRecord) { EXPECT_TRUE(Scan("", {0}).records.empty()); }

TEST(CsvScanner, ColumnsMissingFromAShortRecordAreEmpty) {
    // The second record has no column 2. Its slot must read as empty and not still hold the 3
    // captured from the record before.
    const ScanResult result = Scan("1,2,3\n4\n", {2});
    ASSERT_EQ(result.records.size(), 2u);
    EXPECT_EQ(result.records[1].fieldCount, 1u);
    EXPECT_EQ(result.records[1].captured[0], "");
}

// The read block is 64 KiB: a carriage return as its last byte, its line feed in the next block.
TEST(CsvScanner, LineEndingSplitAcrossReadBlocks) {
    // One byte short of a block, so the CR appended below is the block's last byte and the LF the
    // first byte of the next. Treating the CR as a complete line end would report Cr and add a
    // blank record.
    std::string first(CsvScanner::kReadBlockBytes - 1, 'x');
    // These two bytes turn the filler into a short field 7 followed by one very long field, which
    // gives column 0 a value that is easy to check.
    first[0] = '7';
    first[1] = ',';
    const std::string text = first + "\r\n8,y\r\n";
    const ScanResult result = Scan(text, {0});
    ASSERT_EQ(result.records.size(), 2u);
    EXPECT_EQ(result.records[0].terminator, RecordTerminator::CrLf);
    EXPECT_EQ(result.records[0].captured[0], "7");
    EXPECT_EQ(result.records[1].captured[0], "8");
    EXPECT_EQ(result.passedThrough, first + "|8,y|");
}

TEST(CsvScanner, CutsAndMarksVeryLongFields) {
    const std::string longField(1000, '9');
    std::FILE* input = fmemopen(const_cast<char*>(longField.data()), longField.size(), "rb");
    // No stream is attached, so the scanned bytes stay in the buffer and HeldBytes can count them.
    OutputBuffer output;
    CsvScanner scanner(input, output);
    scanner.CaptureColumns({0}, 1);
    CsvRecordEnd end;
    ASSERT_TRUE(scanner.Next(end));
    EXPECT_EQ(scanner.Captured(0).text.size(), CapturedField::kMaxCapturedBytes);
    EXPECT_TRUE(scanner.Captured(0).truncated);
    // The cut applies to the captured copy only: all 1000 bytes of the field are in the output.
    EXPECT_EQ(output.HeldBytes(), longField.size());
    std::fclose(input);
}

TEST(CsvScanner, HeaderCapturesEveryColumnAndStopsAtTheByteLimit) {
    const std::string text = "sex,\"age\",,height\n" + std::string(5000, 'z');
    std::FILE* input = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    OutputBuffer output;
    CsvScanner scanner(input, output);
    // No slot map is given here, so the capture index is the column itself: 0 is sex, 1 age, 2 the
    // empty name and 3 height.
    scanner.CaptureAllColumns();
    CsvRecordEnd end;
    ASSERT_TRUE(scanner.Next(end));
    ASSERT_EQ(scanner.CapturedCount(), 4u);
    EXPECT_EQ(scanner.Captured(1).text, "age");
    EXPECT_EQ(scanner.Captured(2).text, "");
    EXPECT_EQ(scanner.Captured(3).text, "height");
    std::fclose(input);

    // The quote before sex never closes, so the header would run on through the 131072 filler
    // bytes, which is two read blocks, if no limit stopped it.
    const std::string open = "\"sex,age\n" + std::string(1 << 17, 'z');
    input = fmemopen(const_cast<char*>(open.data()), open.size(), "rb");
    OutputBuffer held;
    CsvScanner limited(input, held);
    limited.CaptureAllColumns();
    limited.LimitRecordBytes(1000);
    // Going over the limit still returns true; the caller has to look at tooLong to notice it.
    ASSERT_TRUE(limited.Next(end));
    EXPECT_TRUE(end.tooLong);
    // The bound is one read block and not the 1000 bytes set above: what matters is that scanning
    // stops without taking in the rest of the input.
    EXPECT_LE(held.HeldBytes(), CsvScanner::kReadBlockBytes);
    std::fclose(input);
}

// Old Mac files end their lines in CR alone; a CR before LF is still one line end, also across blocks.
TEST(CsvScanner, ReadsCrOnlyLineEnds) {
    // Counted by line: the header is 1, then 2, the quoted record is 3 and 4 because its inner CR
    // counts as a line, the blank record is 5, 5,6 is on 6 and 7,8 on 7.
    const ScanResult result = Scan("h1,h2\r1,2\r3,\"a\rb\"\r\r5,6\r\n7,8\r", {1});
    ASSERT_EQ(result.records.size(), 6u);
    for (std::size_t i : {0, 1, 2, 3, 5}) EXPECT_EQ(result.records[i].terminator, RecordTerminator::Cr) << i;
    EXPECT_EQ(result.records[4].terminator, RecordTerminator::CrLf);
    EXPECT_EQ(result.records[1].captured[0], "2");
    EXPECT_EQ(result.records[2].captured[0], "a\rb");
    EXPECT_TRUE(result.records[3].blank);
    EXPECT_EQ(result.records[4].startLine, 6u);
    EXPECT_EQ(result.records[5].captured[0], "8");
    EXPECT_EQ(result.passedThrough, "h1,h2|1,2|3,\"a\rb\"||5,6|7,8|");
    EXPECT_EQ(result.lines, 7u);

    // The CR is again the last byte of a block, but now an 8 follows instead of an LF. The scanner
    // must look into the next block to decide on Cr, and must keep that 8 as the start of the next
    // record.
    std::string first(CsvScanner::kReadBlockBytes - 1, 'x');
    first[1] = ',';
    const ScanResult split = Scan(first + "\r8,y\r", {0});
    ASSERT_EQ(split.records.size(), 2u);
    EXPECT_EQ(split.records[0].terminator, RecordTerminator::Cr);
    EXPECT_EQ(split.records[1].captured[0], "8");
}

TEST(CsvScanner, SemicolonAndTabDelimiters) {
    // With another delimiter set, a comma is ordinary text, so 16,2 stays one field, while a
    // semicolon inside quotes does not split.
    const ScanResult semicolons = Scan("a;b;c\n1;\"x;y\";16,2\n", {1, 2}, ';');
    ASSERT_EQ(semicolons.records.size(), 2u);
    EXPECT_EQ(semicolons.records[1].fieldCount, 3u);
    EXPECT_EQ(semicolons.records[1].captured[0], "x;y");
    EXPECT_EQ(semicolons.records[1].captured[1], "16,2");
    const ScanResult tabs = Scan("a\tb\n1,5\t2\n", {0}, '\t');
    EXPECT_EQ(tabs.records[1].fieldCount, 2u);
    EXPECT_EQ(tabs.records[1].captured[0], "1,5");
}

// A stray quote at the start of a field takes the lines after it into one field until the next quote:
// the record says where that field opened and closed, and the lines are still counted one by one.
TEST(CsvScanner, AQuotedFieldOverManyLinesSaysWhereItOpenedAndClosed) {
    std::string text = "id,note\n1,\"ok\nfine\"\n2,\"stray\n";
    for (int i = 3; i <= 9; ++i) text += std::to_string(i) + ",x\n";
    text += "10,\"quoted\"\n11,y\n";
    const ScanResult result = Scan(text, {0});
    ASSERT_EQ(result.records.size(), 4u);
    EXPECT_EQ(result.records[1].end.quoteOpenLine, 0u);  // two lines: an ordinary quoted field
    EXPECT_EQ(result.records[2].startLine, 4u);
    EXPECT_EQ(result.records[2].end.quoteOpenLine, 4u);
    EXPECT_EQ(result.records[2].end.quoteCloseLine, 12u);
    EXPECT_EQ(result.records[2].end.endLine, 12u);
    EXPECT_EQ(result.records[3].startLine, 13u);
    EXPECT_EQ(result.lines, 13u);
    // A quote inside an unquoted field is a character, not an opening.
    const ScanResult inside = Scan("h,w\n5'10\",x\"y\n2,3\n", {0});
    // Had either quote in the second line opened a field, the line after it would have been
    // swallowed and there would be fewer than three records.
    ASSERT_EQ(inside.records.size(), 3u);
    EXPECT_EQ(inside.records[1].captured[0], "5'10\"");
}

// With --replace the fields of the replaced columns are left out and their places noted.
TEST(CsvScanner, ReplacedColumnsLeaveTheirPlaces) {
    const std::string text = "a,b,c\n1,old,3\n4,\"o,ld\",6\n";
    std::FILE* input = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    OutputBuffer output;
    CsvScanner scanner(input, output);
    scanner.CaptureAllColumns();
    CsvRecordEnd end;
    ASSERT_TRUE(scanner.Next(end));
    // The header's bytes are dropped so that Held and the output offsets below start at the first
    // data record.
    output.Clear();
    // The two calls use different shapes: a slot number or -1 per column for capturing, and a flag
    // per column for replacing. Column 0 is captured, column 1 is replaced.
    scanner.CaptureColumns({0, -1, -1}, 1);
    scanner.ReplaceColumns({false, true, false});
    for (const char* expected : {"1,,3", "4,,6"}) {
        ASSERT_TRUE(scanner.Next(end));
        EXPECT_EQ(output.Held(), expected);
        ASSERT_EQ(scanner.Replaced().size(), 1u);
        EXPECT_EQ(scanner.Replaced()[0].column, 1u);
        // Offset 2 is just after "1,": the old field is gone but both delimiters remain, so a new
        // value can be inserted there. The list holds this record's places only, as its size is 1
        // again for the second record.
        EXPECT_EQ(scanner.Replaced()[0].outputOffset, 2u);
        output.Clear();
    }
    std::fclose(input);
}

}  // namespace
}  // namespace somatrix
