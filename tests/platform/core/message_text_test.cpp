// Outside text quoted in messages stays on its line and stays short, and readable text stays as it was.
#include "platform/core/message_text.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageTextTest, QuotedEscapesWhatWouldBreakTheLineAndKeepsTheRest) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    const Case cases[] = {
        {"Main", "\"Main\""},
        {"two\nlines", "\"two\\nlines\""},
        {"tab\tand\rreturn", "\"tab\\tand\\rreturn\""},
        {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
        {"\x1b[31mred", "\"\\x1B[31mred\""},
        {std::string("nul\0byte", 8), "\"nul\\x00byte\""},
        {"caf\xc3\xa9 \xe2\x82\xac", "\"caf\xc3\xa9 \xe2\x82\xac\""},  // UTF-8 as it is
        {"bad \xff\xfe", "\"bad \\xFF\\xFE\""},                          // not UTF-8
        {"\xc0\xaf", "\"\\xC0\\xAF\""},                                  // an overlong form
        {"\xed\xa0\x80", "\"\\xED\\xA0\\x80\""},                         // a surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(platform::Quoted(c.text), c.quoted) << c.quoted;
}

TEST(MessageTextTest, LongValuesAreCutWithTheirLengthAndNeverInsideACharacter) {
    EXPECT_EQ(platform::Quoted(std::string(100, 'x'), 10), "\"xxxxxxxxxx...\" (100 bytes)");
    EXPECT_EQ(platform::Quoted(std::string(10, 'x'), 10), "\"xxxxxxxxxx\"");
    // Four two-byte characters; a cut at 5 bytes keeps two of them whole.
    EXPECT_EQ(platform::Quoted("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 5), "\"\xc3\xa9\xc3\xa9...\" (8 bytes)");
    // The cut counts bytes of the value: "a", the newline, "b" and seven more.
    EXPECT_EQ(platform::OneLine("a\nb" + std::string(50, 'c'), 10), "a\\nbccccccc... (53 bytes)");
}

}  // namespace
