/*
 * Checks the process-wide number display. FWNUMFORMAT and XBRNUMFORMAT set a style letter, a
 * thousands flag and, if one is given, a currency; numberFormat reads them back, and numberToText
 * writes values through whatever style is current. The fixture restores style 'A', no grouping and
 * "$" after each case. A last test checks that SETGETCOLORFOCUS turns focus colouring on without
 * touching its colour.
 */
#include "kit/kit_settings.h"

#include <gtest/gtest.h>

namespace {

// Puts the start's number display back after each test.
class NumberFormatTest : public testing::Test {
protected:
    // The currency is passed explicitly because a style chosen without one brings its own (see the
    // test that picks 'b').
    void TearDown() override { kit::FWNUMFORMAT('A', false, "$"); }
};

TEST_F(NumberFormatTest, TheEuropeanStyleTakesTheEuroSignAndSeparatesThousandsWithPoints) {
    const kit::NumberFormat start = kit::numberFormat();
    EXPECT_EQ(start.style, 'A');
    EXPECT_FALSE(start.thousands);
    EXPECT_EQ(start.currency, "$");

    // No currency is given, so the European style supplies its own; the next checks read that back
    // along with the style and the flag.
    kit::XBRNUMFORMAT('E', true);
    const kit::NumberFormat european = kit::numberFormat();
    EXPECT_EQ(european.style, 'E');
    EXPECT_TRUE(european.thousands);
    EXPECT_EQ(european.currency, "\x80");
    // 1234567.891 at 2 decimals rounds to …89, a comma comes before the decimals, and a point
    // comes after every third digit.
    EXPECT_EQ(kit::numberToText(1234567.891, 2), "1.234.567,89");
}

TEST_F(NumberFormatTest, NumbersAreWrittenThroughTheStyle) {
    struct Case {
        char style;
        bool thousands;
        double value;
        int decimals;
        std::string text;
    };
    // 999 checks that no separator appears below a thousand, and 0.126 that rounding to 2 places
    // gives 0,13. For the Indian case 123456789, the last three digits 789 come first, then the
    // pairs 56, 34 and 12.
    const Case cases[] = {
        // the start's display
        {'A', false, 1234567.891, 2, "1234567.89"},
        {'A', true, 1234567.891, 2, "1,234,567.89"},
        {'B', true, 1234.5, 1, "1,234.5"},
        // European: decimal comma, points between thousands
        {'E', true, 20000, 0, "20.000"},
        {'E', true, -1234.5, 2, "-1.234,50"},
        {'E', false, 1234.5, 2, "1234,50"},
        {'E', true, 999, 2, "999,00"},
        {'E', true, 0.126, 2, "0,13"},
        // Indian: three digits, then groups of two
        {'I', true, 123456789, 0, "12,34,56,789"},
        {'I', true, 1000, 0, "1,000"},
        // a lower-case letter is taken in upper case
        {'e', true, 1234567, 0, "1.234.567"},
    };
    for (const Case& c : cases) {
        // Each case sets its own style and flag before writing, since the style stays in force
        // between cases; TearDown restores it once at the end.
        kit::FWNUMFORMAT(c.style, c.thousands);
        EXPECT_EQ(kit::numberToText(c.value, c.decimals), c.text) << c.style << " " << c.value;
    }
}

TEST_F(NumberFormatTest, EachStyleBringsItsOwnCurrencyUnlessOneIsGiven) {
    // The lower-case 'b' is taken as style B, which chooses its own currency.
    kit::FWNUMFORMAT('b', false);
    EXPECT_EQ(kit::numberFormat().currency, "\xA3");
    kit::FWNUMFORMAT('E', false, "EUR");
    EXPECT_EQ(kit::numberFormat().currency, "EUR");

    // a letter that names no style changes nothing
    kit::FWNUMFORMAT('X', true, "?");
    // 'X' names no style, so the call is dropped whole: neither its thousands flag nor its
    // currency is applied.
    EXPECT_EQ(kit::numberFormat().style, 'E');
    EXPECT_FALSE(kit::numberFormat().thousands);
    EXPECT_EQ(kit::numberFormat().currency, "EUR");
}

TEST(FocusColouring, TurningItOnKeepsTheColour) {
    // Checking the colour before and after shows that the call only switches the flag on.
    EXPECT_FALSE(kit::focusColouring().on);
    EXPECT_EQ(kit::focusColouring().colour, QColor(235, 235, 145));
    kit::SETGETCOLORFOCUS();
    EXPECT_TRUE(kit::focusColouring().on);
    EXPECT_EQ(kit::focusColouring().colour, QColor(235, 235, 145));
}

} // namespace
