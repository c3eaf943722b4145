/*
 * Checks that STR pads a whole number with leading spaces to ten characters, counts the minus sign
 * in that width, and never cuts a number that needs more characters.
 */
#include "rt/number_text.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, WholeNumbersStandRightAlignedInTenCharacters) {
    const struct {
        long long number;
        const char* text;
    } cases[] = {
        {0, "         0"},
        {3, "         3"},
        {12, "        12"},
        {-12, "       -12"},
        {1234567890, "1234567890"},
        // wider than ten: as many characters as the number needs
        {12345678901, "12345678901"},
        {-1234567890, "-1234567890"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(rt::STR(test.number), test.text) << test.number;
}

} // namespace
