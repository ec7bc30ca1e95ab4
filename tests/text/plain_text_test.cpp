// plain_text_test.cpp - trimming, the byte-order mark, and UTF-16 told from UTF-8.
#include "plain_text.h"
#include "quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace somatrix {
namespace {

TEST(TrimSpaces, RemovesSpacesAndTabsAroundOnly) {
    EXPECT_EQ(TrimSpaces("  12.5\t"), "12.5");
    EXPECT_EQ(TrimSpaces(" 1 2 "), "1 2");
    EXPECT_EQ(TrimSpaces(" \t "), "");
}

TEST(WithoutByteOrderMark, RemovesOnlyALeadingMark) {
    EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBFid,age"), "id,age");
    EXPECT_EQ(WithoutByteOrderMark("id,\xEF\xBB\xBF"), "id,\xEF\xBB\xBF");
}

TEST(LooksLikeUtf16, ByItsMarkOrItsNulBytes) {
    using namespace std::string_literals;
    EXPECT_TRUE(LooksLikeUtf16("\xFF\xFEi\0d\0"s));
    EXPECT_TRUE(LooksLikeUtf16("\xFE\xFF\0i\0d"s));
    EXPECT_TRUE(LooksLikeUtf16("i\0d\0,\0a\0g\0e\0\r\0\n\0"s));
    EXPECT_TRUE(LooksLikeUtf16("\0i\0d\0,\0a\0g\0e"s));
    EXPECT_FALSE(LooksLikeUtf16("\xEF\xBB\xBFid,age\n"));
    EXPECT_FALSE(LooksLikeUtf16("id,age\n1,2\n"));
    EXPECT_FALSE(LooksLikeUtf16(""));
}

// No byte of the input reaches a terminal raw: an escape sequence shows as \x1B.
TEST(Quoted, EscapesEveryByteThatIsNotPrintable) {
    EXPECT_EQ(Quoted("/x\x1B[31m"), "'/x\\x1B[31m'");
    EXPECT_EQ(Quoted("a'b\\c\td"), "'a\\'b\\\\c\\td'");
    EXPECT_EQ(Quoted(std::string(50, 'x'), 3), "'xxx'...");
}

}  // namespace
}  // namespace somatrix
