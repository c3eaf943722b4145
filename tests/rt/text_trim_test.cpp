#include "rt/text_trim.h"

#include <gtest/gtest.h>

namespace {

TEST(Alltrim, TrimsTrailingBlanksThenLeadingWhiteSpace) {
    struct Case {
        std::string_view text;
        std::string_view trimmed;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        // nothing to trim
        {"", ""},
        {"Roma", "Roma"},
        {"\x80  20,000,-", "\x80  20,000,-"}, // inner blanks stay
        // leading blanks, tabs, line feeds and carriage returns go
        {"  \t\nvalue", "value"},
        {"\r\n\t complete", "complete"},
        // only trailing blanks go: a tab, CR or LF at the end stays, and so does all before it
        {"value   ", "value"},
        {"value \t", "value \t"},
        {"value\r\n", "value\r\n"},
        {"value\t  ", "value\t"},
        // a value of nothing but white space becomes the empty text
        {" \t\r\n ", ""},
        {"   ", ""},
        {"\t", ""},
        // other bytes are not white space here
        {"\v\fx\v", "\v\fx\v"},
        {"\0x\0"sv, "\0x\0"sv},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::ALLTRIM(c.text), c.trimmed) << testing::PrintToString(std::string(c.text));
}

} // namespace
