#include "rt/text_replace.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

struct Case {
    std::string text;
    std::string key;
    std::string value;
    std::string replaced;
};

const Case CASES[] = {
    // every occurrence, anywhere, with no regard to word boundaries
    {"[date] and [date]", "[date]", "29-07-2021", "29-07-2021 and 29-07-2021"},
    {"x[date]y[date]", "[date]", "", "xy"},
    {"[date]", "[date]", "29-07-2021", "29-07-2021"},
    // byte for byte and case-sensitive
    {"[Date] [DATE] [date ]", "[date]", "1", "[Date] [DATE] [date ]"},
    {"\x80 [total]\0"s, "[total]", "\x80  20,000,-", "\x80 \x80  20,000,-\0"s},
    // occurrences never overlap; the scan goes on after each replacement
    {"aaa", "aa", "b", "ba"},
    {"aaaa", "aa", "b", "bb"},
    {"abababa", "aba", "X", "XbX"},
    // the inserted value is not scanned again for the key
    {"[a]", "[a]", "x[a]y", "x[a]y"},
    {"[a][a]", "[a]", "[a][a]", "[a][a][a][a]"},
    {"[[a]]", "[a]", "a", "[a]"},
    // a key that occurs nowhere, or an empty key, changes nothing
    {"no keys here", "[date]", "1", "no keys here"},
    {"text", "", "value", "text"},
    {"", "", "value", ""},
    {"", "[date]", "1", ""},
    // a key longer than the text, and one cut off at the text's end
    {"[da", "[date]", "1", "[da"},
};

TEST(Strtran, ReplacesEveryOccurrenceLeftToRightWithoutOverlapOrRescan) {
    for (const Case& c : CASES)
        EXPECT_EQ(rt::STRTRAN(c.text, c.key, c.value), c.replaced)
            << testing::PrintToString(c.text) << " / " << c.key;
}

TEST(Strtran, ReplaceAllInPlaceFollowsTheSameRule) {
    std::string scratch = "stale contents";
    for (const Case& c : CASES) {
        std::string text = c.text;
        rt::replaceAll(text, c.key, c.value, scratch);
        EXPECT_EQ(text, c.replaced) << testing::PrintToString(c.text) << " / " << c.key;
    }
}

TEST(Strtran, ReplaceAllReusesItsTwoBuffersAcrossPasses) {
    // After the first passes have grown both buffers, a loop over many keys allocates nothing:
    // the two buffers only change places.
    std::string page;
    for (int block = 0; block < 1000; ++block)
        page += "<td>[a]</td><td>[bb]</td>";
    std::string scratch;
    rt::replaceAll(page, "[a]", "[a]", scratch);
    rt::replaceAll(page, "[a]", "[a]", scratch);
    const std::string expected = page;

    const char* const buffers[] = {page.data(), scratch.data()};
    for (int pass = 0; pass < 17; ++pass) {
        rt::replaceAll(page, pass % 2 ? "[a]" : "[bb]", pass % 2 ? "[a]" : "[bb]", scratch);
        EXPECT_TRUE(page.data() == buffers[0] || page.data() == buffers[1]);
        EXPECT_TRUE(scratch.data() == buffers[0] || scratch.data() == buffers[1]);
    }
    EXPECT_EQ(page, expected);

    // A key that occurs nowhere leaves the page where it is.
    const char* const before = page.data();
    rt::replaceAll(page, "[none]", "x", scratch);
    EXPECT_EQ(page.data(), before);
}

} // namespace
